#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pages/tree/tree_queries.h"
#include "pages/tree/tree_state.h"

namespace kinweave {

struct Run;

// Where the individuals of a tree stand, read from and written to the person table.
TreeLayout& LayoutOf(TreeState& trees, int tree);

// The individual at a page and position of a tree, 0 when the cell is empty.
long TreeCellOf(TreeState& trees, int tree, long page, int position);

// Calls visit(place) for each of the person's later places in the layout (RepeatPlace).
template <class Visit>
void ForEachRepeatPlace(const TreeLayout& layout, long person, Visit visit) {
  if (layout.repeatOf.empty()) return;
  for (long i = layout.repeatOf[static_cast<std::size_t>(person)]; i != 0;) {
    const RepeatPlace& place = layout.repeats[static_cast<std::size_t>(i - 1)];
    visit(place);
    i = place.next;
  }
}

// The page that continues above a great-grandparent's cell (position 8 to 15) of a page;
// 0 for any other position, or when that cell's parents are not drawn.
long ContinuationPageOf(const TreeLayout& layout, long page, long position);

// Pages are written while they are only a little past the last one allocated; the page
// tables grow to hold page.
void EnsurePage(TreeLayout& layout, long page);

// The style's page template with its style adjustments and the run date, read once.
const std::string& TreePageTemplate(Run& run, TreeState& trees);

// Where a page's cells begin: the markers stand in the body, so searches start there.
std::size_t BodyStart(const std::string& text);

// "ahn" & position & field, the markers of a cell.
std::string Ahn(long position, std::string_view field);

// Takes out the link around a group link marker at or after from, keeping the link's text.
void RemoveLinkAround(std::string& text, std::string_view marker, std::size_t from);

// tp<p><ext> for tree 1, t<t>p<p><ext> for trees 2 to 4.
std::string TreePageFile(const Run& run, int tree, long page);

}  // namespace kinweave
