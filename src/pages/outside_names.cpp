/*
 * Decides whether an image name from outside may be used as a plain file name in the program
 * folder.
 */
#include "pages/outside_names.h"

#include <algorithm>

#include "run/ascii_case.h"
#include "run/run.h"

namespace kinweave {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '$' || c == '-';
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool IsPlainImageName(const Run& run, std::string_view name) {
  // Only letters, digits and "._$-" pass, so no slash, backslash or colon can lead out of the
  // folder; an empty name fails.
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameCharacter)) return false;
  // The extension test uses the lowered copy; the support-name test compares without regard to
  // case.
  const std::string lower = LowerAscii(name);
  if (!EndsWith(lower, ".jpg") && !EndsWith(lower, ".jpeg") && !EndsWith(lower, ".gif") &&
      !EndsWith(lower, ".png")) {
    return false;
  }
  // "." and ".." cannot end in an image extension, so the name stays inside the folder.
  return std::none_of(run.SupportImageName.begin(), run.SupportImageName.end(),
                      [&](const std::string& support) { return EqualNoCase(support, name); });
}

}  // namespace kinweave
