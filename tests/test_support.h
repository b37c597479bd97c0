#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/family_states.h"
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
  std::unique_ptr<FamilyStates> states;  // the run's handles point here
  std::filesystem::path gedcomFile;
};

// The pre-scan and the first pass over the fixture's file.
void ReadStructure(Run& run);

// Sets RecordText and runs the second-pass name, birth and death parsing on it.
void ParseRecordText(Run& run, const std::string& recordText);

}  // namespace kinweave::testing
