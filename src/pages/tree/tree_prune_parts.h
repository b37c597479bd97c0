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
void IndexLinks(std::string_view pageExtension, std::string& text);

// Finishes one page of a tree in place. A pruner reads nothing but the page and the run's
// page extension, so it may run on the thread that writes the pages.
using PagePruner = void (*)(std::string& text, std::string_view pageExtension, int tree, long page);

// The Vertical style's page pruner, for trees 1 to 4.
void VerticalPruner(std::string& text, std::string_view pageExtension, int tree, long page);

}  // namespace kinweave
