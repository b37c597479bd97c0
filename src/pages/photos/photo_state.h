#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "run/checked_column.h"
#include "run/integers.h"
#include "run/reading_tables.h"

namespace kinweave {

// One line of the photo link list: the names an individual is matched by and up to five
// image names as written (a "$" marks the thumbnail and stays in the name).
struct PhotoEntry {
  std::string FirstName, MiddleName, Surname, BirthYear;
  std::array<std::string, 5> Images;    // columns 1..5 at 0..4; the filled ones come first
  bool listed = false;                  // the line had "=" and its images were accepted
  bool matchedPublic = false;           // an individual whose data is published matched it
  bool matchedPrivate = false;          // a private individual matched it
  std::string pageBase;                 // its photo page's name without the extension
  std::vector<std::string> moreImages;  // a person's sixth and later media pictures
  bool fromMedia = false;               // made from a person's media links, matched by no name

  // Its images go into the site unless only private individuals matched it.
  bool Published() const { return listed && !(matchedPrivate && !matchedPublic); }
};

// A picture a media link names: the FILE value, its format (FORM, else ""), and whether
// the link marks it primary (_PRIM Y).
struct MediaFile {
  std::string file, form;
  bool primary = false;
};

// What the photo steps keep through a run.
struct PhotoState {
  // By person row: the person's photo entry (entry number, 0: none) and the column of its
  // thumbnail image (0: none).
  Column<Integer> PhotoRow{PersonTable::kRows};
  Column<Integer> ThumbColumn{PersonTable::kRows};
  // The columns follow the reading tables when a large file grows them.
  void Grow(std::size_t personRows) { GrowColumns(personRows, PhotoRow, ThumbColumn); }
  std::vector<PhotoEntry> entries;  // entry i (1-based) at index i - 1
  std::set<std::string> pageBases;  // photo page names given so far, in lower case
  // Media pictures: the files of each OBJE record, the published name of each picture
  // copied (by where it was found), the image names taken (lower case), and the pictures
  // that could not be found.
  std::map<std::string, std::vector<MediaFile>> mediaRecords;
  std::map<std::string, std::string> publishedMedia;
  std::set<std::string> imageNames;
  std::vector<std::string> missingMedia;
};

}  // namespace kinweave
