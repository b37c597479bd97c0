/*
 * Helpers shared by the tests: temporary folders, whole-file reads and writes, zip archives,
 * GEDCOM text and fixtures that set up or carry out a run. RunFixture lays out a program folder
 * with the support files, writes the GEDCOM text into it as family.ged and builds a Run around a
 * recording UI. SmallSite builds that fixture, lets the caller add files, then runs
 * AKinWeaveStart. Afterwards it reads pages, site-check problems and notices from the kwvout
 * folder.
 */
#include "test_support.h"

#include <zip.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/family_states.h"
#include "app/front_end.h"
#include "app/passes.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "check/site_check.h"
#include "gedcom/prescan.h"
#include "run/ascii_case.h"

namespace kinweave::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device random;
  // A random number in the name keeps the folders of separate tests apart.
  path_ = fs::temp_directory_path() / ("kinweave-test-" + std::to_string(random()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // Binary mode writes CR and LF bytes exactly as given, which the line-end tests depend on.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  return whole.str();
}

std::string LowerExtension(const fs::path& file) {
  return LowerAscii(file.extension().string());
}

void WriteZip(const fs::path& file,
              const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : entries) {
    // The final 0 tells libzip not to free the buffer, which still belongs to the entries vector.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);  // reads the buffers, which live until here
}

std::string Gedcom(const std::string& lines, const std::string& lineEnd) {
  std::string text;
  std::istringstream in(lines);
  // getline drops each "\n", so "a\nb" becomes "a\r\nb\r\n" with the default line end, and a last
  // line without "\n" still gets one.
  for (std::string line; std::getline(in, line);) text += line + lineEnd;
  return text;
}

RunFixture::RunFixture(const std::string& gedcomText, RunSettings settings) {
  PrepareProgramFolder(folder.path());
  gedcomFile = folder / "family.ged";
  WriteFile(gedcomFile, gedcomText);
  settings.GedcomFolder = folder.path();
  settings.FileSelected = "family.ged";
  run = std::make_unique<Run>(std::move(settings), folder.path(), ui,
                              RunDate{"Saturday, Dec 12 2026", "12-Dec-26"});
  states = std::make_unique<FamilyStates>();
  run->GedcomPath = gedcomFile;
}

std::size_t CountMatches(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  // Searching again from at + 1 counts overlapping matches, so "aa" is found twice in "aaa".
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

SmallSite::SmallSite(const std::string& lines, RunSettings settings,
                     const std::function<void(RunFixture&)>& prepare)
    : f(Gedcom(lines), std::move(settings)) {
  if (prepare) prepare(f);
  // The run starts only after prepare, so any files it lays down are in place when the run reads
  // the program folder.
  end = AKinWeaveStart(*f.run, *f.states);
}

std::string SmallSite::Page(const std::string& name) const {
  return ReadFile(Out() / name);
}

bool SmallSite::Exists(const std::string& name) const {
  return fs::exists(Out() / name);
}

std::string SmallSite::Problems() const {
  std::string problems;
  for (const std::string& problem : CheckGeneratedSite(Out()).problems) problems += problem + "\n";
  return problems;
}

std::vector<std::string> SmallSite::Notices() const {
  std::vector<std::string> notices;
  for (const auto& [kind, text] : f.ui.messages) {
    if (kind == MessageKind::Notice) notices.push_back(text);
  }
  return notices;
}

void ReadStructure(RunFixture& f) {
  CheckLargeIINFAM(*f.run);
  GenerationPass1(*f.run, *f.states);
}

void ParseRecordText(RunFixture& f, const std::string& recordText) {
  f.run->current.RecordText = recordText;
  // Parsing goes into the fixture's index and privacy state, where the test can inspect the
  // results afterwards.
  ParseNameBirthDeath(*f.run, f.states->index, f.states->privacy);
}

}  // namespace kinweave::testing
