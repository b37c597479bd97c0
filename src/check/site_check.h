#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "run/marker_matcher.h"

namespace kinweave {

// What CheckSite found in a site folder.
struct SiteCheckReport {
  std::size_t pagesChecked = 0;
  std::vector<std::string> problems;  // "PAGE: problem", pages in name order

  bool Clean() const { return problems.empty(); }
  // "Checked N pages: M problems found." (or "no problems found").
  std::string Summary() const;
};

// Pages larger than this are reported, not read.
inline constexpr std::uintmax_t kLargestCheckedPage = 64u * 1024 * 1024;

// Reads every page (.htm, .html) of the folder and its sub-folders once and reports: local
// links to pages or anchors that do not exist, images (SRC, BACKGROUND) that are not
// there, links that leave the folder, placeholders left outside HTML comments, markup that
// runs script, and pages with more than one <BODY> or </BODY>. Symbolic links are never
// followed out of the folder. The placeholders are the words no finished page may hold.
SiteCheckReport CheckSite(const std::filesystem::path& folder, const MarkerMatcher& placeholders);

}  // namespace kinweave
