#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pages/photos/photo_state.h"
#include "run/integers.h"

namespace kinweave {

// Reads the photo link list. Line i (ended by a line feed, a carriage return before it
// dropped) fills entry i; a line without "=" leaves its entry empty; reading stops at the
// first line without a line feed. A line "John Henry /Smith/ (1867) = a.jpg, $b.jpg" gives
// the first name, one middle name, the surname between slashes, the birth year in
// parentheses and up to five image names, blanks removed, empty names left out.
std::vector<PhotoEntry> ParsePhotoList(std::string_view text);

// The name of an image's file: the stored name without its first "$".
std::string ImageFileName(std::string_view stored);

// Gives every listed entry the base name of its photo page: the page name its first image
// makes, unless an earlier entry has that name (letter case ignored, as some file systems
// do), in which case "~2", "~3" ... is added; "~" is never part of an image name. taken
// holds the names given so far, in lower case.
void NamePhotoPages(std::vector<PhotoEntry>& entries, std::set<std::string>& taken);
void NamePhotoPage(PhotoEntry& entry, std::set<std::string>& taken);

struct PhotoState;
// The person's photo entry, or nullptr.
const PhotoEntry* PhotoEntryOf(const PhotoState& photos, Integer person);

}  // namespace kinweave
