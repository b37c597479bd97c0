// The pruning pass at the end of the second pass: every written tree page loses the cells,
// rows and arrows of the ancestors it does not have, and its links to the master index
// page take the run's extension.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/tree/template_geometry.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_prune_parts.h"
#include "pages/tree/tree_queries.h"
#include "pages/tree/tree_steps.h"
#include "run/ascii_case.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
using namespace tree_geometry;

constexpr int kMaxArrows = 8;
constexpr std::size_t kLinkLead = 9;  // <A HREF="

std::size_t Back(std::size_t at, std::size_t distance) {
  return at > distance ? at - distance : 0;
}

PageMarks ScanMarks(const std::string& text) {
  PageMarks marks;
  for (std::size_t at = FindExact(text, "ahn", BodyStart(text)); at != std::string::npos;
       at = FindExact(text, "ahn", at + 3)) {
    std::size_t end = at + 3;
    long k = 0;
    while (end < text.size() && end < at + 5 && text[end] >= '0' && text[end] <= '9') {
      k = k * 10 + (text[end++] - '0');
    }
    if (k < 1 || k > kPagePositions) continue;
    const std::string_view rest = std::string_view(text).substr(end);
    if (rest.starts_with("text")) marks.text[k] = true;
    // An anchor is a NAME value; a link to an anchor (a repeated ancestor's link to their
    // first place) does not fill the cell.
    if (rest.starts_with("treeanchor") && at > 0 && text[at - 1] == '"') marks.anchor[k] = true;
    if (rest.starts_with("arhref")) marks.arrow[k] = true;
  }
  return marks;
}

namespace {

// Runs one step of the Classic pruner and ignores its failure (see run/error_policy.h):
// every step only takes away rows, arrows or cells of ancestors the page does not have, so
// a step that fails leaves those parts in place and the page loses no data. An abort raised
// deeper still ends the run.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace

// Both links to the master index page get the run's extension.
void IndexLinks(std::string_view pageExtension, std::string& text) {
  PageText page{std::move(text)};
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = FindNoCase(page.text, "kwvindex.html", BodyStart(page.text));
    if (at != std::string::npos) page.text.replace(at, 13, "kwvindex.htm");
  }
  std::size_t from = BodyStart(page.text);
  const std::string target = MasterIndexPageName(pageExtension);
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = FindNoCase(page.text, "kwvindex.htm", from);
    if (at == std::string::npos) break;
    page.text.replace(at, 12, target);
    from = at + target.size();
  }
  text = std::move(page.text);
}

namespace {

// Classic ---------------------------------------------------------------------------

void ClassicPruner(std::string& text, std::string_view pageExtension, int /*tree*/, long page) {
  const std::size_t body = BodyStart(text);
  const PageMarks marks = ScanMarks(text);
  if (page == 1) {
    Step([&] {
      const std::size_t at = FindExact(text, "ahn1alhref", body);
      if (at != std::string::npos) {
        const std::size_t start = Back(at, kLinkLead);
        text.erase(start, at + 10 + 2 - start);
      }
    });
    Step([&] {
      const std::size_t at = FindExact(text, "al.gif", body);
      if (at != std::string::npos) text.replace(at, 6, "bg.gif");
    });
    Step([&] { RemoveLinkAround(text, "ahn1href", body); });
  }
  Step([&] {
    for (int i = 0; i < kMaxArrows && marks.AnyArrow(); ++i) {
      const std::size_t at = FindExact(text, "arhref", body);
      if (at == std::string::npos) break;
      const std::size_t open = FindExact(text, "<A", Back(at, kClassicArrowLinkReach));
      const std::size_t close = open == std::string::npos ? open : FindExact(text, "/A>", open);
      if (close == std::string::npos) break;
      text.erase(open, close + 3 - open);
    }
  });
  Step([&] {
    for (int k = 2; k <= kPagePositions; ++k) {
      if (!marks.text[k]) continue;
      const std::size_t at = FindExact(text, Ahn(k, "text"), body);
      if (at == std::string::npos) continue;
      const std::size_t row = FindExact(text, "<TR>", Back(at, kClassicRowReach));
      const std::size_t end = row == std::string::npos ? row : FindExact(text, "</TR>", row);
      if (end == std::string::npos) continue;
      text.erase(row, end + 5 - row);
    }
  });
  Step([&] {
    for (int r = 2; r <= 16; r += 2) {
      if (FindExact(text, "--" + std::to_string(r) + "--", body) != std::string::npos) return;
    }
    for (int r = 1; r <= 17; r += 2) {
      const std::size_t comment = FindExact(text, "--" + std::to_string(r) + "--", body);
      if (comment == std::string::npos) continue;
      const std::size_t rowEnd = FindExact(text, "</TR>", comment);
      if (rowEnd == std::string::npos) continue;
      const std::size_t last = FindExact(text, "<TD>", Back(rowEnd, kClassicSpacerReach));
      if (last == std::string::npos) continue;
      const std::size_t cell = FindExact(text, "<TD>", Back(last, kClassicSpacerGap));
      const std::size_t cellEnd = FindExact(text, "</TD>", cell);
      if (cellEnd == std::string::npos) continue;
      text.erase(cell, cellEnd + 5 - cell);
    }
    const std::size_t width = FindExact(text, kClassicTableWidth, body);
    if (width != std::string::npos) {
      text.replace(width, kClassicTableWidth.size(), kClassicNarrowWidth);
    }
  });
  Step([&] { IndexLinks(pageExtension, text); });
}

// Compact ---------------------------------------------------------------------------

}  // namespace

void BlankCell(std::string& text, std::size_t at, const BlankSize& size,
               std::string_view failureCode) {
  const std::size_t end = at == std::string::npos ? at : FindExact(text, "</TD>", at);
  if (end == std::string::npos) throw RunAbort(AbortText(kErrInvalidArgument, failureCode));
  std::string blank = "<TD";
  if (size.span != 1) blank += " COLSPAN=" + std::to_string(size.span);
  blank += "><IMG SRC =\"bg.gif\" WIDTH=" + std::to_string(size.width) +
           " HEIGHT=" + std::to_string(size.height) + " ALT=\"\">";
  text.replace(at, end - at, blank);
}

namespace {

// Replaces the cell that starts at the marker by a blank image of the given size; the
// template must carry every marker its empty positions ask for.
void BlankCell(std::string& text, std::size_t at, int width, int height, int span) {
  kinweave::BlankCell(text, at, {width, height, span}, codes::kCompactBlankCell);
}

// No one of position k's branch stands on the page: k and its ancestors on the page. A
// branch goes only when all of it is empty.
bool BranchEmpty(const PageMarks& marks, long k) {
  for (long first = k, count = 1; first <= kPagePositions; first *= 2, count *= 2) {
    for (long position = first; position < first + count; ++position) {
      if (marks.anchor[static_cast<std::size_t>(position)]) return false;
    }
  }
  return true;
}

// Replaces the text from the first row marker up to the second (exclusive).
void ReplaceRows(std::string& text, std::string_view from, std::string_view to,
                 std::string_view with) {
  const std::size_t start = FindExact(text, from, BodyStart(text));
  const std::size_t end = start == std::string::npos ? start : FindExact(text, to, start);
  if (end == std::string::npos) return;
  text.replace(start, end - start, with);
}

// Removes the text between the end of the first "</TR>" after from and the row marker.
void RemoveRowsBefore(std::string& text, std::size_t from, std::string_view marker) {
  const std::size_t rowEnd = from == std::string::npos ? from : FindExact(text, "</TR>", from);
  const std::size_t next = rowEnd == std::string::npos ? rowEnd : FindExact(text, marker, rowEnd);
  if (next != std::string::npos) text.erase(rowEnd + 5, next - rowEnd - 5);
}

// The cell markers of the Compact template, in the order they stand on the page.
constexpr const char* kCompactCellMarkers[] = {"<!hc9>", "<!k10>",  "<!hc10>", "<!l10>", "<!hc11>",
                                               "<!a1>",  "<!k12>",  "<!hc12>", "<!l12>", "<!hc13>",
                                               "<!k14>", "<!hc14>", "<!l14>",  "<!hc15>"};

// Erases each cell marker (any letter case) where it first stands after the one before
// it. Every marker begins "<!" and holds it nowhere else, so the markers can only stand
// where "<!" stood before the first erasure: those places are found in one pass, and moved
// back as markers before them go. (An erasure may join a "<" and a "!" into a new "<!",
// but only before the place it leaves, where no later marker is looked for.)
void EraseCellMarkers(std::string& text, std::size_t body) {
  std::vector<std::size_t> starts;
  for (std::size_t at = FindExact(text, "<!", body); at != std::string::npos;
       at = FindExact(text, "<!", at + 2)) {
    starts.push_back(at);
  }
  std::size_t next = 0;  // the first place that may hold the next marker
  for (const std::string_view marker : kCompactCellMarkers) {
    std::size_t found = next;
    while (found < starts.size() &&
           !EqualNoCase(std::string_view(text).substr(starts[found], marker.size()), marker)) {
      ++found;
    }
    if (found == starts.size()) continue;
    text.erase(starts[found], marker.size());
    starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(found));
    for (std::size_t later = found; later < starts.size(); ++later) starts[later] -= marker.size();
    next = found;
  }
}

void CompactPruner(std::string& text, std::string_view pageExtension, int /*tree*/, long page) {
  const std::size_t body = BodyStart(text);
  PageMarks marks = ScanMarks(text);
  if (page == 1) {
    if (FindExact(text, "<!--thumb-->", body) == std::string::npos) {
      BlankCell(text, FindExact(text, "<!a1>", body), kCompactArrowWidth, kCompactRowHeight, 1);
    }
    Step([&] { RemoveLinkAround(text, "ahn1href", body); });
  }
  // The text before an arrow found first and before its cell stays as it was and held no
  // arrow marker (nor can one run into the blank, which begins "<"), so the next is looked
  // for from there.
  std::size_t arrowsFrom = body;
  for (int i = 0; i < kMaxArrows && marks.AnyArrow(); ++i) {
    const std::size_t at = FindExact(text, "arhref", arrowsFrom);
    if (at == std::string::npos) break;
    const std::size_t cell = FindExact(text, "<TD>", Back(at, kArrowCellReach));
    BlankCell(text, cell, kCompactArrowWidth, kCompactArrowHeight, 1);
    arrowsFrom = std::max(body, std::min(at, cell));
  }
  for (int k = 2; k <= kPagePositions; ++k) {
    if (!marks.text[static_cast<std::size_t>(k)]) continue;
    const std::size_t at = FindExact(text, Ahn(k, "text"), body);
    if (at == std::string::npos) continue;
    BlankCell(text, FindExact(text, "<TD", Back(at, kPersonCellReach)), kCompactBoxWidth,
              kCompactRowHeight, k < kFirstGreatGrandparent ? 2 : 1);
  }
  marks = ScanMarks(text);
  if (!marks.anchor[8]) {
    ReplaceRows(
        text, "<TR><!--2-->", "<TR><!--4-->",
        "<TR><TD COLSPAN=8><IMG SRC=\"bg.gif\" WIDTH=" + std::to_string(kCompactTopSpacerWidth) +
            " HEIGHT=" + std::to_string(kCompactRowHeight + kCompactLineHeight) +
            " ALT=\"\"></TD></TR>\r");
  }
  for (int k = 9; k <= kPagePositions; ++k) {
    if (marks.anchor[static_cast<std::size_t>(k)]) continue;
    BlankCell(text, FindExact(text, "<!hc" + std::to_string(k), body), kCompactJoinWidth,
              kCompactRowHeight, 1);
  }
  for (int k : {10, 12, 14}) {
    if (marks.anchor[static_cast<std::size_t>(k)]) continue;
    BlankCell(text, FindExact(text, "<!k" + std::to_string(k), body), kCompactLinkWidth,
              kCompactRowHeight, 1);
    BlankCell(text, FindExact(text, "<!l" + std::to_string(k), body), kCompactLinkWidth,
              kCompactLineHeight, 1);
  }
  if (BranchEmpty(marks, 4)) ReplaceRows(text, "<TR><!--4-->", "<TR><!--6-->", "\r");
  if (BranchEmpty(marks, 6)) ReplaceRows(text, "<TR><!--12-->", "<TR><!--14-->", "\r");
  if (BranchEmpty(marks, 5)) ReplaceRows(text, "<TR><!--7-->", "<TR><!--9-->", "\r");
  if (BranchEmpty(marks, 7)) {
    ReplaceRows(text, "<TR><!--15-->", "<TR><!--16-->", "\r");
    ReplaceRows(text, "<TR><!--16-->", "<TR><!--17-->",
                "<TR><!--16--><TD COLSPAN=2><IMG SRC=\"crr.gif\" WIDTH=170 HEIGHT=55 BORDER=0 "
                "USEMAP=\"#crr\" ALT=\"\"></TD></TR>\r");
  }
  if (BranchEmpty(marks, 2)) RemoveRowsBefore(text, body, "<TR><!--10-->");
  if (BranchEmpty(marks, 3)) {
    RemoveRowsBefore(text, FindExact(text, "<TR><!--10-->", body), "<TR><!--16-->");
  }
  Step([&] { IndexLinks(pageExtension, text); });
  EraseCellMarkers(text, body);
}

}  // namespace

namespace {

// A style's pruner and the code its failures end the run with.
struct StylePruner {
  PagePruner pruner;
  std::string_view code;
};

// The pruners of the run's style, in the order they are applied to a page.
std::vector<StylePruner> StylePruners(const RunSettings& s) {
  std::vector<StylePruner> pruners;
  if (s.Classic) pruners.push_back({ClassicPruner, codes::kTreePrune});
  if (s.Compact) pruners.push_back({CompactPruner, codes::kCompactPrune});
  if (s.Vertical) pruners.push_back({VerticalPruner, codes::kVerticalPrune});
  return pruners;
}

// A page that no later step writes on is finished: made from the template, changed as its
// cells asked and pruned, on the thread that writes the pages (the changes and the pruners
// need nothing but the page and the template, which stays through the run), and written to
// the output folder.
void FinishPage(Run& run, TreeState& trees, int tree, long page) {
  TreeLayout& layout = LayoutOf(trees, tree);
  if (layout.written[page] != kPageFilling) return;
  run.ui.ProcessEvents();
  const std::string name = TreePageFile(run, tree, page);
  const std::string& model = TreePageTemplate(run, trees);
  run.pages.WriteOutNew(
      name,
      [&model, edits = std::exchange(layout.edits[page], {}), pruners = StylePruners(run.settings),
       extension = run.PageExtension, tree, page](std::string& text) {
        text = model;
        for (const PageEdit& edit : edits) edit(text);
        for (const StylePruner& style : pruners) {
          Guarded(style.code, [&] { style.pruner(text, extension, tree, page); });
          PageStore::EndRewrite(text);
        }
      },
      model.size());
  layout.written[page] = kPageFinished;
}

// One place on a page has had its person's turn; the page is finished after its last.
void PlaceDone(Run& run, TreeState& trees, int tree, long page) {
  TreeLayout& layout = LayoutOf(trees, tree);
  if (page < 1 || page >= static_cast<long>(layout.placesLeft.size())) return;
  if (--layout.placesLeft[page] == 0) FinishPage(run, trees, tree, page);
}

}  // namespace

void FinishTreePlaces(Run& run, TreeState& trees) {
  if (!TreePagesOn(trees)) return;
  const long person = run.current.CurrentPerson;
  for (int tree = 1; tree <= kTreeCount; ++tree) {
    const long page = TreePageOf(trees, person, tree);
    if (page == 0) continue;
    const TreeLayout& layout = LayoutOf(trees, tree);
    PlaceDone(run, trees, tree, page);
    ForEachRepeatPlace(layout, person,
                       [&](const RepeatPlace& place) { PlaceDone(run, trees, tree, place.page); });
    // The first cell of the page that continues above a great-grandparent's first place.
    PlaceDone(run, trees, tree,
              ContinuationPageOf(layout, page, TreePositionOf(trees, person, tree)));
  }
}

void PruneTreePages(Run& run, TreeState& trees) {
  for (int tree = 1; tree <= kTreeCount; ++tree) {
    const TreeLayout& layout = LayoutOf(trees, tree);
    for (long page = 1; page < static_cast<long>(layout.written.size()); ++page) {
      FinishPage(run, trees, tree, page);
    }
  }
}

}  // namespace kinweave
