// The Vertical style's page pruner. The tree is drawn upward, so the cells of missing
// ancestors are not removed but replaced by blank images of their size, which keeps the
// columns of the drawing; the connector cells that lead to them go the same way, and the
// connector images of a grandparent couple are swapped so that the lines end where the
// tree ends.
#include <string_view>

#include "pages/page_text.h"
#include "pages/tree/template_geometry.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_prune_parts.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr std::string_view kMissingCell = codes::kVerticalBlankCell;
constexpr std::string_view kBackArrowCell = "<!daa>";
constexpr std::size_t kArrowLead = tree_geometry::kArrowCellReach;
constexpr std::size_t kCellLead = tree_geometry::kPersonCellReach;

constexpr int kLineRow = 15;  // the height of a connector row
constexpr int kBoxRow = 52;   // the height of a row of persons
constexpr int kLineWidth = 90;
constexpr BlankSize kBackArrow{190, 20, 3};
constexpr BlankSize kWideBox{190, kBoxRow, 3};
constexpr BlankSize kNarrowBox{180, kBoxRow, 2};

// The great-grandparents drawn two columns wide; the others take three (their arrows
// one).
bool IsNarrow(long k) {
  return k == 8 || k == 9 || k == 12 || k == 13;
}

BlankSize BoxSize(int tree, long k) {
  // Trees 2 to 4 blank the parents two columns wide as well.
  const bool narrowParent = tree > 1 && (k == 2 || k == 3);
  return IsNarrow(k) || narrowParent ? kNarrowBox : kWideBox;
}

BlankSize ArrowSize(long k) {
  return IsNarrow(k) ? BlankSize{180, 20, 2} : BlankSize{kLineWidth, 20, 1};
}

// Blanks the cell that begins at the first marker of the body.
void BlankAt(std::string& text, std::string_view marker, int height) {
  BlankCell(text, FindExact(text, marker, BodyStart(text)), {kLineWidth, height, 1}, kMissingCell);
}

// The connector comment "<!--" & n & k & "-->".
std::string Connector(int n, long k) {
  return "<!--" + std::to_string(n) + std::to_string(k) + "-->";
}

// Replaces the first `times` occurrences of an image name.
void SwapImage(std::string& text, std::string_view from, std::string_view to, int times = 1) {
  ReplaceFirstExact(text, from, to, BodyStart(text), times);
}

// A grandfather with his wife: their connector cells, numbered after the grandfather, and
// the images of the bar to their child.
struct Couple {
  long father;
  std::string_view join;        // the mother's arm while both are there
  std::string_view fatherless;  // the mother's arm alone
  std::string_view beside;      // the three pieces kept only for the two together
};
constexpr Couple kCouples[] = {{4, "ut4.gif", "ut2.gif", "ut6.gif"},
                               {6, "ut5.gif", "ut3.gif", "ut7.gif"}};
constexpr std::string_view kNoLine = "ut1.gif";
constexpr int kBesidePieces = 3;

// The cells of one couple's connectors, in rows of persons and of lines alternately.
void BlankCouple(std::string& text, const Couple& couple, int first) {
  for (int n = first; n < first + 4; ++n) {
    BlankAt(text, Connector(n, couple.father), n % 2 == 0 ? kBoxRow : kLineRow);
  }
}

// The grandfather is missing: his connector cells go, and the bar to the child starts at
// the grandmother.
void FatherMissing(std::string& text, const Couple& couple) {
  BlankCouple(text, couple, 4);
  SwapImage(text, couple.join, couple.fatherless);
  SwapImage(text, couple.beside, kNoLine, kBesidePieces);
}

// Both grandparents are missing (their remaining connector cells go), or only the
// grandmother (the bar ends at the grandfather).
void MotherMissing(std::string& text, const Couple& couple, bool fatherMissing) {
  if (fatherMissing) {
    BlankCouple(text, couple, 8);
    return;
  }
  SwapImage(text, couple.join, kNoLine);
  SwapImage(text, couple.beside, kNoLine, kBesidePieces);
}

void PruneVerticalPage(std::string& text, int tree, long page) {
  const std::size_t body = BodyStart(text);
  const PageMarks filled = ScanMarks(text);
  if (page == 1) {
    BlankCell(text, FindExact(text, kBackArrowCell, body), kBackArrow, kMissingCell);
    RemoveLinkAround(text, "ahn1href", body);
  }
  // Arrows that lead to no continuation page.
  for (long k = 4; k <= kPagePositions; ++k) {
    if (!filled.arrow[k]) continue;
    const std::size_t at = FindExact(text, Ahn(k, "arhref"), body);
    if (at == std::string::npos) continue;
    BlankCell(text, FindExact(text, "<TD", Back(at, kArrowLead)), ArrowSize(k), kMissingCell);
  }
  // Cells whose individual never came.
  for (long k = 2; k <= kPagePositions; ++k) {
    if (!filled.text[k]) continue;
    const std::size_t at = FindExact(text, Ahn(k, "text"), body);
    if (at == std::string::npos) continue;
    BlankCell(text, FindExact(text, "<TD COLSPAN=", Back(at, kCellLead)), BoxSize(tree, k),
              kMissingCell);
  }
  // From here a position is missing when its anchor went with its cell.
  const PageMarks marks = ScanMarks(text);
  auto missing = [&](long k) { return !marks.anchor[k]; };
  for (const long k : {10, 11}) {
    if (missing(k)) BlankAt(text, Connector(3, k), kLineRow);
  }
  for (const Couple& couple : kCouples) {
    if (missing(couple.father)) FatherMissing(text, couple);
  }
  for (const long k : {10, 14}) {
    if (!missing(k)) continue;
    BlankAt(text, Connector(6, k), kBoxRow);
    BlankAt(text, Connector(7, k), kLineRow);
  }
  for (const long k : {11, 15}) {
    if (!missing(k)) continue;
    BlankAt(text, Connector(9, k), kLineRow);
    BlankAt(text, Connector(10, k), kBoxRow);
  }
  for (const Couple& couple : kCouples) {
    if (missing(couple.father + 1)) MotherMissing(text, couple, missing(couple.father));
  }
  if (missing(2)) BlankAt(text, Connector(13, 1), kLineRow);
  if (missing(3)) BlankAt(text, Connector(13, 3), kLineRow);
}

}  // namespace

void VerticalPruner(std::string& text, std::string_view pageExtension, int tree, long page) {
  Guarded(tree == 1 ? codes::kVerticalPruner1 : codes::kVerticalPruner234, [&] {
    PruneVerticalPage(text, tree, page);
    IndexLinks(pageExtension, text);
    // Every page but the first still carries the back arrow's marker.
    const std::size_t marker = FindNoCase(text, kBackArrowCell, BodyStart(text));
    if (marker != std::string::npos) text.erase(marker, kBackArrowCell.size());
  });
}

}  // namespace kinweave
