#pragma once

#include <string>

namespace kinweave {

struct Run;
struct TreeState;
struct PhotoState;

// Compact pages with thumbnails: while the cell of the current individual at a position
// is written (position 1 on a continuation page), its thumbnail, linked to its photo
// page, takes the place of a connector or of half the back arrow. The first thumbnail of
// a page widens the page by 20 and the great-grandparents' connectors to 50.
void CompactThumbnail(Run& run, TreeState& trees, const PhotoState& photos, std::string& text,
                      int tree, long position);

}  // namespace kinweave
