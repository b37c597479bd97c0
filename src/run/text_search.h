#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinweave {

// Position of needle in text at or after from, ignoring ASCII letter case; npos if none.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Position of needle in text at or after from, byte for byte; npos if none. The same answer
// as std::string_view::find, found faster in page markup.
std::size_t FindExact(std::string_view text, std::string_view needle, std::size_t from = 0);

// Finds a few markers in a page as a search from the page's start would, while a step edits
// the page from one marker to the next. The first place of every marker is found once, in
// one scan for the markers that begin alike; after an edit, a marker whose first place lay
// before it is still there, and any other is searched for again only from just before the
// earliest edit, since the text before that is as it was.
class MarkerFinder {
 public:
  // Neither the text nor the markers (none empty) may go while the finder is in use.
  MarkerFinder(const std::string& text, std::vector<std::string_view> markers);
  // The first place of marker `index` in the text as it is now; npos when none.
  std::size_t Find(std::size_t index) const;
  // The text was changed from `at` on (replaced or inserted there); earlier text was not.
  void Edited(std::size_t at);

 private:
  void FindFirstPlaces();

  const std::string& text_;
  std::vector<std::string_view> markers_;
  std::vector<std::size_t> first_;                  // in the text before any edit
  std::size_t unchanged_ = std::string_view::npos;  // the text before this is as it was
};

}  // namespace kinweave
