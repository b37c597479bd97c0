#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/family_states.h"
#include "app/run_driver.h"
#include "run/run.h"
#include "run/ui_port.h"

namespace kinweave::testing {

// A fresh folder under the system temp folder, removed again at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& file, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& file);
// The file's extension in lower case (".ged").
std::string LowerExtension(const std::filesystem::path& file);

// Writes a zip archive of the given entries (name, bytes), in that order.
void WriteZip(const std::filesystem::path& file,
              const std::vector<std::pair<std::string, std::string>>& entries);

// GEDCOM text from lines written with "\n": the lines joined with the given line end.
std::string Gedcom(const std::string& lines, const std::string& lineEnd = "\r\n");

// A run over a GEDCOM text in its own program folder laid out with the built-in support
// files, with a recording UI port.
struct RunFixture {
  explicit RunFixture(const std::string& gedcomText, RunSettings settings = {});
  TempFolder folder;
  RecordingUi ui;
  std::unique_ptr<Run> run;
  std::unique_ptr<FamilyStates> states;  // what app/ hands the steps
  std::filesystem::path gedcomFile;
};

// The number of places where `word` starts in `text`, overlapping ones included.
std::size_t CountMatches(const std::string& text, const std::string& word);

// A whole run over a small GEDCOM text (lines joined by Gedcom()) and the site it writes.
// `prepare` lays files into the program folder before the run starts.
struct SmallSite {
  explicit SmallSite(const std::string& lines, RunSettings settings = {},
                     const std::function<void(RunFixture&)>& prepare = {});
  std::filesystem::path Out() const { return f.folder / "kwvout"; }
  std::string Page(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // What the site check finds anywhere on the site, one problem a line.
  std::string Problems() const;
  // The texts of the notices the run showed, in order.
  std::vector<std::string> Notices() const;
  RunFixture f;
  RunEnd end = RunEnd::Aborted;
};

// The pre-scan and the first pass over the fixture's file.
void ReadStructure(RunFixture& f);

// Sets RecordText and runs the second-pass name, birth and death parsing on it.
void ParseRecordText(RunFixture& f, const std::string& recordText);

}  // namespace kinweave::testing
