#pragma once

// What the page pruners of the three tree styles share: the marks of a page, the blank
// cell, the root's group link, the index links and the pass over all written pages.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "pages/tree/tree_state.h"

namespace kinweave {

struct Run;

// The position distance characters before at, or the start of the text.
std::size_t Back(std::size_t at, std::size_t distance);

// Which cells of a page still hold their markers, found in one scan of the body.
struct PageMarks {
  std::array<bool, kPagePositions + 1> text{}, anchor{}, arrow{};
  bool AnyArrow() const {
    for (bool a : arrow) {
      if (a) return true;
    }
    return false;
  }
};
PageMarks ScanMarks(const std::string& text);

// Replaces the cell that starts at `at`, up to its "</TD>", by a blank image of the size;
// a missing start (at is npos) or end ends the run with the failure code.
struct BlankSize {
  int width;
  int height;
  int span;
};
void BlankCell(std::string& text, std::size_t at, const BlankSize& size,
               std::string_view failureCode);

// Both links to the master index page get the run's extension.
void IndexLinks(const Run& run, std::string& text);

// Finishes one page of a tree in place.
using PagePruner = void (*)(Run& run, std::string& text, int tree, long page);
// Runs the pruner on every written page of tree 1, then of trees 2 to 4, in page order.
void PrunePages(Run& run, TreeState& trees, PagePruner pruner);

// The Vertical style's page pruner, for trees 1 to 4.
void VerticalPruner(Run& run, std::string& text, int tree, long page);

}  // namespace kinweave
