#pragma once

#include <string>

namespace kinweave {

struct Run;

// The links of the site frame. The link to the search page that stands beside the index link in the frame of every
// page kind: " &middot; " and the link, or nothing when the run makes no search page.
std::string SearchLink(const Run& run);
// Replaces every "--search--" of a template by SearchLink.
void FillSearchLink(const Run& run, std::string& text);

}  // namespace kinweave
