/*
 * Readies and vets the program folder that holds the support files and page templates.
 * PrepareProgramFolder first lets first-run copies replace their templates, then writes each
 * built-in support file that is missing. CheckProgramFolder runs later, before a run writes
 * anything. It refuses links in the place of files the run writes, then reads every template the
 * run may use and checks the markers of the ones it fills pages from. Each refusal is thrown as
 * ProgramFolderRefused, with a message that names the file and ends with the restore hint.
 */
#include "app/support_files.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "app/builtin_support.h"
#include "app/run_driver.h"
#include "app/support_images.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "run/program_file.h"
#include "run/run.h"
#include "run/text_search.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRootNamesFile = "rootindiv.txt";
constexpr const char* kRestoreHint =
    " Delete the file and the next run lays out the built-in one (or put back the file "
    "you saved).";

// A file counts as there when it, or what its link points to, exists.
bool IsThere(const fs::path& file) {
  // A broken link or a folder that cannot be searched counts as not there; the error is dropped
  // rather than reported.
  std::error_code ignored;
  return fs::exists(file, ignored);
}

// The markers a template must carry for the steps that read it to run.
std::vector<std::string_view> NeededMarkers(int number) {
  switch (number) {
    case 27:
      return {".iiii"};
    case 28:
      return {"--indi--"};
    default:
      return {};
  }
}

// The templates this run fills pages from, beyond the ones it rewrites.
std::vector<int> TemplatesRead(const RunSettings& s, bool treePages) {
  // Templates 27 and 28 are always read, plus 61 or 26 depending on CheckDescTree. With tree pages
  // on, each chosen style adds its template, and 36 is also added when neither Classic nor
  // Vertical is set, so some tree template is always read. Example: only Classic, tree pages on
  // and no maps gives {27, 28, 26, 25}.
  std::vector<int> read = {27, 28, s.CheckDescTree ? 61 : 26};
  if (treePages) {
    if (s.Classic) read.push_back(25);
    if (s.Vertical) read.push_back(35);
    if (s.Compact || !(s.Classic || s.Vertical)) read.push_back(36);
  }
  if (s.MapUSA) read.push_back(108);
  if (s.MapEuro) read.push_back(114);
  return read;
}

void Refuse(const std::string& message) {
  throw ProgramFolderRefused(message);
}

// The template's text; refused when it is not a readable file.
std::string ReadableTemplate(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    Refuse("The template " + file.string() + " is missing or not a file." + kRestoreHint);
  }
  PageText text;
  try {
    text.ReadWhole(file);
  } catch (const RunError&) {
    Refuse("The template " + file.string() + " cannot be read." + kRestoreHint);
  }
  return std::move(text.text);
}

void CheckMarkers(const fs::path& file, std::string_view text, int number) {
  // Only 27 and 28 have markers, and the search ignores case. The first missing marker ends the
  // check with a refusal.
  for (const std::string_view marker : NeededMarkers(number)) {
    if (FindNoCase(text, marker) == std::string_view::npos) {
      Refuse("The template " + file.string() + " lacks the marker \"" + std::string(marker) +
             "\" that its pages need." + kRestoreHint);
    }
  }
}

void RefuseLinks(const fs::path& programFolder) {
  // Covers every name the run writes into the program folder: the root names file, each template
  // the first-run install rewrites and each background preview.
  std::vector<std::string> written = {kRootNamesFile};
  for (int n : kFirstRunTemplates) written.push_back(SupportFileName(n));
  for (std::string& name : TreeBackgroundPreviewNames()) written.push_back(std::move(name));
  for (const std::string& name : written) {
    if (std::string refusal = LinkRefusal(programFolder / name); !refusal.empty()) Refuse(refusal);
  }
}

}  // namespace

bool IsFirstRunTemplate(int number) {
  for (int n : kFirstRunTemplates) {
    if (n == number) return true;
  }
  return false;
}

void FirstRunInstall(const fs::path& programFolder) {
  // Copy 25 is the sign of a first start. Without it nothing is read or deleted, even if other
  // copies lie in the folder.
  if (!IsThere(programFolder / FirstRunCopyName(25))) return;
  for (int n : kFirstRunTemplates) {
    const fs::path copy = programFolder / FirstRunCopyName(n);
    PageText fresh;
    try {
      fresh.ReadWhole(copy);
    } catch (const RunError&) {
      continue;  // no first-run copy of this one
    }
    // The copy is removed only after its template is written, so a write that throws leaves the
    // copy in place for the next start. A failed removal is ignored.
    WriteProgramFile(programFolder / SupportFileName(n), fresh.text);
    std::error_code ignored;
    fs::remove(copy, ignored);
  }
}

void LayOutMissingSupportFiles(const fs::path& programFolder) {
  std::vector<ProgramFileWrite> missing;
  for (const BuiltinSupportFile& file : BuiltinSupportFiles()) {
    const fs::path target = programFolder / SupportFileName(file.number);
    // Existing files are never overwritten, so edited templates survive. The missing ones are
    // gathered and handed to WriteProgramFiles in one call.
    if (!IsThere(target)) missing.push_back({target, file.bytes});
  }
  WriteProgramFiles(missing);
}

void PrepareProgramFolder(const fs::path& programFolder) {
  FirstRunInstall(programFolder);
  LayOutMissingSupportFiles(programFolder);
}

void CheckProgramFolder(const fs::path& programFolder, const RunSettings& settings) {
  RefuseLinks(programFolder);
  const std::vector<int> read =
      TemplatesRead(settings, !TreePagesSwitchedOff(settings.FirstNameText));
  // Every first-run template must be readable even when this run does not read it. Numbers found
  // in both lists, such as 27 and 28, are read twice. Markers are checked only on the templates in
  // read.
  std::vector<int> used(std::begin(kFirstRunTemplates), std::end(kFirstRunTemplates));
  used.insert(used.end(), read.begin(), read.end());
  for (int n : used) {
    const fs::path file = programFolder / SupportFileName(n);
    const std::string text = ReadableTemplate(file);
    if (std::find(read.begin(), read.end(), n) != read.end()) CheckMarkers(file, text, n);
  }
}

}  // namespace kinweave
