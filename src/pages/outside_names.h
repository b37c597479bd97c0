#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;

// An image name from outside (a background or banner picture, a photo) names a plain file
// in the program folder: only letters, digits and "._$-", ending in ".jpg", ".jpeg",
// ".gif" or ".png" in any case, and never the name of a support image the run installs.
bool IsPlainImageName(const Run& run, std::string_view name);

}  // namespace kinweave
