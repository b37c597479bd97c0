/*
 * Builds the file names of every page the site writes, and of the program's support files, from
 * fixed bases, a number and the run's extension. PhotoPageBase uses IsProgramPageBase, which
 * recognises those same names in any letter case, to keep a photo page from taking one of them.
 */
#include "pages/output_names.h"

#include <algorithm>

#include "run/ascii_case.h"

namespace kinweave {
namespace {

std::string Named(std::string_view prefix, long number, std::string_view ext) {
  return std::string(prefix) + std::to_string(number) + std::string(ext);
}

std::string Named(std::string_view name, std::string_view ext) {
  return std::string(name) + std::string(ext);
}

// Empty text is not digits, so a bare prefix such as "gp" is not a program name.
bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a page name without its extension is one the program writes under the names
// above (any letter case, as a site may be served from a case-blind file system).
bool IsProgramPageBase(std::string_view base) {
  const std::string name = LowerAscii(base);
  for (const char* fixed :
       {"kwvindex", "kwvsearch", "surnfreq", "srncount", "gedstats", "statsmap", "euromap"}) {
    if (name == fixed) return true;
  }
  // Any three-character name starting with "ip" matches, which covers every letter page whatever
  // its letter.
  if (name.size() == 3 && name.rfind("ip", 0) == 0) return true;
  for (const char* prefix : {"gp", "tp", "np", "sp", "t2p", "t3p", "t4p"}) {
    const std::string_view p = prefix;
    // For "GP12" the lowered name "gp12" has prefix "gp" and digits "12", so it matches; "tp1x"
    // does not.
    if (name.rfind(p, 0) == 0 && IsDigits(std::string_view(name).substr(p.size()))) return true;
  }
  return false;
}

}  // namespace

std::string PageExtensionFor(bool htmlExt) {
  return htmlExt ? ".html" : ".htm";
}

std::string MasterIndexPageName(std::string_view ext) {
  return Named("kwvindex", ext);
}

std::string LetterPageName(char letter, std::string_view ext) {
  return "ip" + std::string(1, letter) + std::string(ext);
}

std::string GroupPageName(long family, std::string_view ext) {
  return Named("gp", family, ext);
}

// Five families share one file: family 17 goes to "gp15", and GroupPageLink adds "#head2" to reach
// its part.
std::string GroupBlockFileName(long family, std::string_view ext) {
  return Named("gp", family - family % 5, ext);
}

std::string GroupPageLink(long family, std::string_view ext) {
  return GroupBlockFileName(family, ext) + "#head" + std::to_string(family % 5);
}

// Tree 1 uses "tp"; tree 3, page 7 gives "t3p7" before the extension.
std::string TreePageName(int tree, long page, std::string_view ext) {
  return Named(tree == 1 ? std::string("tp") : "t" + std::to_string(tree) + "p", page, ext);
}

std::string NotePageName(long page, std::string_view ext) {
  return Named("np", page, ext);
}
std::string SourcePageName(long page, std::string_view ext) {
  return Named("sp", page, ext);
}

std::string PhotoPageBase(std::string_view firstImage) {
  std::string base(firstImage);
  for (const std::string_view part : {".jpg", ".gif", ".png", "$"}) {
    const std::size_t at = base.find(part);
    if (at != std::string::npos) base.erase(at, part.size());
  }
  // The test runs after the parts are removed, so "kwvindex.jpg" becomes "photo~kwvindex".
  return IsProgramPageBase(base) ? "photo~" + base : base;
}

std::string SurnameFrequencyPageName(std::string_view ext) {
  return Named("surnfreq", ext);
}
std::string SurnameCountPageName(std::string_view ext) {
  return Named("srncount", ext);
}
std::string StatisticsPageName(std::string_view ext) {
  return Named("gedstats", ext);
}
std::string UsaMapPageName(std::string_view ext) {
  return Named("statsmap", ext);
}
std::string EuropeMapPageName(std::string_view ext) {
  return Named("euromap", ext);
}

std::string SupportFileName(int number) {
  return Named("kinwvr", number, ".kwd");
}
std::string FirstRunCopyName(int number) {
  return Named("kinwvr", number, ".kwc");
}

}  // namespace kinweave
