#pragma once

#include <array>
#include <string>
#include <vector>

namespace kinweave {

// One line of the photo link list: the names an individual is matched by and up to five
// image names as written (a "$" marks the thumbnail and stays in the name).
struct PhotoEntry {
  std::string FirstName, MiddleName, Surname, BirthYear;
  std::array<std::string, 5> Images;  // columns 1..5 at 0..4; the filled ones come first
  bool listed = false;                // the line had "=" and its images were accepted
  bool matchedPublic = false;         // an individual whose data is published matched it
  bool matchedPrivate = false;        // a private individual matched it
  std::string pageBase;               // its photo page's name without the extension

  // Its images go into the site unless only private individuals matched it.
  bool Published() const { return listed && !(matchedPrivate && !matchedPublic); }
};

// What the photo steps keep through a run.
struct PhotoState {
  std::vector<PhotoEntry> entries;  // entry i (1-based) at index i - 1
};

}  // namespace kinweave
