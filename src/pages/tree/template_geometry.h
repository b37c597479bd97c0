#pragma once

// The geometry of the tree templates that the page pruners rely on: how close a cell opens
// before its marker, and the sizes of the blanks that stand in for missing cells.
// support/make_tree_templates.py reads these values from this file and checks that the
// templates it writes keep them, so a change here and a template change go together.
#include <cstddef>
#include <string_view>

namespace kinweave::tree_geometry {

// Classic: a cell's text lies less than this many characters after its row's "<TR>" and
// more than this after the row before.
inline constexpr std::size_t kClassicRowReach = 300;
// Classic: an odd row's last cell, a spacer, opens within this many characters before the
// row's "</TR>", and no other cell opens within kClassicSpacerGap before it.
inline constexpr std::size_t kClassicSpacerReach = 80;
inline constexpr std::size_t kClassicSpacerGap = 60;
// Classic: the link around an arrow opens within this many characters before its marker.
inline constexpr std::size_t kClassicArrowLinkReach = 20;
// Classic: the table's width, and its width once the great-grandparents' spacers are gone
// (the width less the last column's 200).
inline constexpr std::string_view kClassicTableWidth = "910";
inline constexpr std::string_view kClassicNarrowWidth = "710";

// Compact and Vertical: a person cell opens less than this many characters before its
// text, an arrow cell less than kArrowCellReach before its marker.
inline constexpr std::size_t kPersonCellReach = 120;
inline constexpr std::size_t kArrowCellReach = 25;

// Compact: the heights of a row of persons and of a row of lines, and the widths of the
// arrow column, a person's box, a connector column and the joining column.
inline constexpr int kCompactRowHeight = 55;
inline constexpr int kCompactLineHeight = 11;
inline constexpr int kCompactArrowWidth = 70;
inline constexpr int kCompactArrowHeight = 25;
inline constexpr int kCompactBoxWidth = 200;
inline constexpr int kCompactLinkWidth = 100;
inline constexpr int kCompactJoinWidth = 30;
// Compact: the blank that stands for the first great-grandfather's two rows when he is
// missing.
inline constexpr int kCompactTopSpacerWidth = 784;

}  // namespace kinweave::tree_geometry
