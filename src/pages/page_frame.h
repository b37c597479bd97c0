#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;

// The frame that the pages built from fixed texts (note, source, surname count and
// frequency, statistics pages) share with the template pages: doctype, language, viewport,
// the site's type and colours in a centred column, and a quiet footer.

// From the doctype to the opening of the page's column: the title, the shared style with
// the page's own rules after it, and the body tag with the default group background (the
// caller applies the run's group background to it).
std::string FrameHead(std::string_view title, std::string_view pageStyle);
// The index and search links, as the frame's navigation line shows them.
std::string FrameLinks(const Run& run);
// Closes the page's column and adds the footer: the links (unless the page ends with its
// own) and the run date.
std::string FrameFoot(const Run& run, bool withLinks = true);

}  // namespace kinweave
