#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kinweave {

struct Run;
struct TreeState;
struct PhotoState;

// Compact pages with thumbnails: while the cell of the current individual at a position
// is written (position 1 on a continuation page), its thumbnail, linked to its photo
// page, takes the place of a connector or of half the back arrow. The first thumbnail of
// a page widens the page by 20 and the great-grandparents' connectors to 50.
//
// The thumbnail is worked out when the individual has their turn (CellThumbnail) and put
// on the page when the page is made (PutThumbnail).
struct Thumbnail {
  std::string link;  // the linked image, open at its end
  bool atRoot;       // the tree root's own cell on page 1
  std::string_view failureCode;
};
// The current individual's thumbnail at a position; none without a picture, or when the
// page style shows none.
std::optional<Thumbnail> CellThumbnail(Run& run, const TreeState& trees, const PhotoState& photos,
                                       int tree, long position);
void PutThumbnail(std::string& text, long position, const Thumbnail& thumbnail);

}  // namespace kinweave
