/*
 * Saves and loads the tree root names in rootindiv.txt and the photo link list in Kwvphoto.txt
 * inside the program folder. Saving goes through WriteProgramFile, so a file is replaced whole or
 * kept as it was. Loading reads in binary, so the CR separators arrive unchanged.
 */
#include "run/run_settings.h"

#include <fstream>
#include <sstream>

#include "run/program_file.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr char kCR = '\r';
constexpr const char* kRootFile = "rootindiv.txt";
constexpr const char* kPhotoFile = "Kwvphoto.txt";

// The twelve fields in file order: the tree 1 root's first, middle and last name, then those of
// trees 2, 3 and 4; indexes 0 and 1 of the root arrays are never stored.
std::array<std::string*, 12> RootNameFields(RunSettings& s) {
  return {&s.FirstNameText,     &s.MiddleNameText,   &s.LastNameText,      &s.RootFirstName[2],
          &s.RootMiddleName[2], &s.RootLastName[2],  &s.RootFirstName[3],  &s.RootMiddleName[3],
          &s.RootLastName[3],   &s.RootFirstName[4], &s.RootMiddleName[4], &s.RootLastName[4]};
}

}  // namespace

void SaveRootNames(const RunSettings& settings, const std::filesystem::path& programFolder) {
  // A copy, since RootNameFields takes non-const settings.
  RunSettings copy = settings;
  std::string text;
  for (const std::string* value : RootNameFields(copy)) {
    text += *value;
    text += kCR;
  }
  // After the twelfth CR comes the closing CR LF, so the file ends in CR CR LF.
  text += "\r\n";
  WriteProgramFile(programFolder / kRootFile, text);
}

void LoadRootNames(RunSettings& settings, const std::filesystem::path& programFolder) {
  std::ifstream in(programFolder / kRootFile, std::ios::binary);
  // A missing or unreadable file leaves every name as it was.
  if (!in) return;
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  std::size_t start = 0;
  for (std::string* field : RootNameFields(settings)) {
    // Each field takes the text up to its next CR; once no CR is left, that field and every later
    // one become empty.
    const std::size_t cr = text.find(kCR, start);
    if (cr == std::string::npos) {
      field->clear();
      continue;
    }
    *field = text.substr(start, cr - start);
    start = cr + 1;
  }
}

std::string SavePhotoLinks(const std::string& text, const std::filesystem::path& programFolder) {
  try {
    WriteProgramFile(programFolder / kPhotoFile, text + "\r\n");
  } catch (const RunAbort& failure) {
    // The failure's message goes back to the caller instead of ending the run.
    return failure.what();
  }
  return {};
}

bool RecallPhotoLinks(std::string& text, const std::filesystem::path& programFolder) {
  const std::filesystem::path file = programFolder / kPhotoFile;
  std::error_code error;
  // A path that is not a regular file, or an error while checking it, leaves text unchanged.
  if (!std::filesystem::is_regular_file(file, error)) return false;  // a folder reads as empty
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream whole;
  whole << in.rdbuf();
  // Text is replaced only when reading did not fail.
  if (in.bad()) return false;
  text = whole.str();
  return true;
}

}  // namespace kinweave
