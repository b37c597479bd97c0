// Writing the tree pages in the second pass: each individual's own cell, its cell as the
// root of its continuation page with the arrows between the two pages, and the links of
// every cell to the family group pages.
#include "gedcom/tables.h"
#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/search/search_link.h"
#include "pages/tree/tree_cells.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_steps.h"
#include "pages/tree/tree_thumbnails.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr int kClassicTemplate = 25;
constexpr int kVerticalTemplate = 35;
constexpr int kCompactTemplate = 36;

// The eight non-breaking blanks that stand for a missing year.
constexpr std::string_view kNoYearBlanks = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// The first bg.gif after from (and its closing quote) made the image of a map.
std::size_t MapImageAfter(std::string& text, std::size_t from, std::string_view name) {
  const std::size_t at = FindExact(text, "bg.gif", from);
  if (at == std::string::npos) return std::string::npos;
  const std::string image =
      std::string(name) + ".gif\" USEMAP=\"#" + std::string(name) + "\" BORDER=0";
  text.replace(at, std::min<std::size_t>(7, text.size() - at), image);
  return at + image.size();
}

// The adjustments each style makes to a page newly made from its template.
void AdjustClassic(std::string& text) {
  for (const char* map : {"bggen", "bgu"}) {
    ReplaceEvery(text, std::string(map) + ".gif\" USEMAP=\"#" + map + "\" BORDER=0", "bg.gif\"");
  }
  const std::size_t row = FindNoCase(text, "!--17");
  if (row != std::string::npos) {
    const std::size_t first = FindNoCase(text, "bg.gif", row);
    if (first != std::string::npos) {
      const std::size_t next = MapImageAfter(text, first + 6, "bgr1");
      if (next != std::string::npos) MapImageAfter(text, next, "bgr2");
    }
  }
  ReplaceEvery(text, "bggen", "bgr1");
  ReplaceEvery(text, "bgu", "bgr2");
  PageText page{std::move(text)};
  page.ReplaceFirst("130,18,196,35", "70,5,196,35");
  page.ReplaceFirst("60,0,110,15", "0,0,60,15");
  page.ReplaceFirst("1,18,166,38", "0,0,200,30");
  text = std::move(page.text);
}

const std::string& StyleTemplate(Run& run) {
  TreeState& state = *run.trees;
  if (!state.templateRead) {
    const RunSettings& s = run.settings;
    const int number = s.Classic    ? kClassicTemplate
                       : s.Vertical ? kVerticalTemplate
                                    : kCompactTemplate;
    PageText page;
    page.ReadWhole(run.programFolder / SupportFileName(number));
    FillSearchLink(run, page.text);
    if (s.Classic) AdjustClassic(page.text);
    if (s.Compact) {
      page.ReplaceFirst("cur.gif", "crr.gif");
      page.ReplaceFirst("#cur", "#crr");
    }
    if (s.Vertical) {
      page.ReplaceFirst("uur.gif", "urr.gif");
      page.ReplaceFirst("#uur", "#urr");
    }
    // Outside text is encoded, so no page gains a date marker later.
    ReplaceEvery(page.text, "when", run.runDate.mediumForm);
    const std::size_t body = BodyStart(page.text);
    state.titleInHeadOnly = FindNoCase(page.text, ">title<", body) == std::string::npos;
    state.templateText = std::move(page.text);
    state.templateRead = true;
  }
  return state.templateText;
}

// The page title names the first individual whose own cell the page gets. Outside text is
// encoded, so the marker never comes back once replaced; the body before the stamp holds
// cells only, so when the template has the marker in its head only, only the head is read.
void StampTitle(const TreeState& state, std::string& text, const std::string& title) {
  if (!state.titleInHeadOnly) {
    ReplaceEvery(text, ">title<", title);
    return;
  }
  const std::size_t body = BodyStart(text);
  std::string head = text.substr(0, body);
  if (ReplaceEvery(head, ">title<", title) > 0) text.replace(0, body, head);
}

// The page's text to edit where it lies; made from the template on first use.
std::string& OpenPage(Run& run, int tree, long page) {
  TreeLayout& layout = LayoutOf(run, tree);
  EnsurePage(layout, page);
  const std::string name = TreePageFile(run, tree, page);
  if (layout.written[page] == 1) return run.pages.Edit(name);
  std::string& text = run.pages.Create(name);
  text = StyleTemplate(run);
  layout.written[page] = 1;
  return text;
}

// The family a cell links to: for the tree root its first family; for anyone else the
// first family in which both spouses stand in the tree, else the family through which it
// was placed, else its first family.
long CellFamily(Run& run, int tree, long person) {
  const auto& families = run.persons().SpouseFamily[person];
  const FamilyTable& f = run.families();
  auto isSpouse = [&](long family) {
    return family != 0 && (f.Husband[family] == person || f.Wife[family] == person);
  };
  if (person == TreeRootOf(run, tree)) return isSpouse(families[1]) ? families[1] : 0;
  long first = 0;
  for (long slot = 1; slot <= families.LastSlot(); ++slot) {
    const long family = families[slot];
    if (family == 0) break;
    if (!isSpouse(family)) continue;
    if (first == 0) first = family;
    const long husband = f.Husband[family], wife = f.Wife[family];
    if (husband != 0 && wife != 0 && TreePositionOf(*run.personTable, husband, tree) != 0 &&
        TreePositionOf(*run.personTable, wife, tree) != 0) {
      return family;
    }
  }
  const long placedBy = LayoutOf(run, tree).placedBy[person];
  for (long slot = 1; slot <= families.LastSlot(); ++slot) {
    if (families[slot] == placedBy && isSpouse(placedBy)) return placedBy;
  }
  return first;
}

void GroupHref(Run& run, std::string& text, int tree, long person, long position,
               std::size_t from) {
  Guarded(tree == 1 ? "TGH" : "T234GH", [&] {
    const std::string marker = Ahn(position, "href");
    const long family = CellFamily(run, tree, person);
    if (family == 0) {
      // The root's link is taken out by the pruning of page 1.
      if (position != 1 || person != TreeRootOf(run, tree)) RemoveLinkAround(text, marker, from);
      return;
    }
    ReplaceFirstExact(text, marker, GroupPageLink(family, run.PageExtension), from);
  });
}

EventParts BirthParts(const CurrentRecord& c) {
  return {c.BirthYear, c.BirthPlace, c.BirthTown, c.BirthRegion};
}
EventParts DeathParts(const CurrentRecord& c) {
  return {c.DeathYear, c.DeathPlace, c.DeathTown, c.DeathRegion};
}

CellLimits Limits(const Run& run) {
  return run.settings.Vertical ? kVerticalLimits : kBoxLimits;
}

// Writes the name line; returns where the cell's markers begin (the body's start when
// the cell has no name marker).
std::size_t NameCell(Run& run, std::string& text, long position) {
  std::size_t at = BodyStart(text);
  try {
    const std::size_t marker = FindExact(text, Ahn(position, "text1"), at);
    if (marker == std::string::npos) return at;
    at = marker;
    text.replace(marker, Ahn(position, "text1").size(),
                 EncodeText(NameLine(run.current, Limits(run).name)));
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception&) {
    ++run.ConversionFlagCount;
  }
  return at;
}

// Outside text is encoded and earlier lines have had theirs replaced, so the page's first
// "cccc" is the one in the line just built: it is replaced there.
void EventCell(Run& run, std::string& text, long position, bool birth, std::size_t from) {
  Guarded(birth ? "TB" : "TD", [&] {
    const std::string marker = Ahn(position, birth ? "text2" : "text3");
    const std::size_t at = FindExact(text, marker, from);
    if (at == std::string::npos) return;
    const CurrentRecord& c = run.current;
    std::string line = birth ? EventLine(BirthPrefix(c), BirthParts(c), Limits(run).event)
                             : EventLine("d.", DeathParts(c), Limits(run).event);
    ReplaceFirstExact(line, "cccc", kNoYearBlanks);
    text.replace(at, marker.size(), line);
  });
}

// The cell of the current individual at a position: name line, thumbnail, group link,
// birth line, death line.
void FillCell(Run& run, std::string& text, int tree, long position, bool withThumbnail) {
  const long person = run.current.CurrentPerson;
  const std::size_t cell = NameCell(run, text, position);
  if (withThumbnail) CompactThumbnail(run, text, tree, position);
  GroupHref(run, text, tree, person, position, cell);
  EventCell(run, text, position, true, cell);
  EventCell(run, text, position, false, cell);
}

void OwnCell(Run& run, int tree) {
  const long person = run.current.CurrentPerson;
  const long page = TreePageOf(*run.personTable, person, tree);
  if (page == 0) return;
  ++run.trees->TreeIndividualCount;
  std::string& text = OpenPage(run, tree, page);
  TreeLayout& layout = LayoutOf(run, tree);
  if (layout.stamped[page] == 0) {
    const CurrentRecord& c = run.current;
    StampTitle(*run.trees, text,
               ">" + EncodeText(c.DisplayName) + ", b: " + EncodeText(c.BirthYear) + " - " +
                   EncodeText(c.BirthPlaceShort) + "<");
    layout.stamped[page] = 1;
  }
  FillCell(run, text, tree, TreePositionOf(*run.personTable, person, tree), true);
  run.pages.EndRewrite(text);
}

// The arrows both ways between page p (position k) and its continuation page q.
void Arrows(Run& run, int tree, std::string& continuation, long p, long k, long q) {
  Guarded(tree == 1 ? "TH" : "T234H", [&] {
    ReplaceFirstExact(continuation, "ahn1alhref",
                      TreePageFile(run, tree, p) + "#" + Ahn(k, "aranchor"),
                      BodyStart(continuation));
    CompactThumbnail(run, continuation, tree, 1);
    run.pages.EndRewrite(continuation);
    std::string& from = run.pages.Edit(TreePageFile(run, tree, p));
    if (!ReplaceFirstExact(from, Ahn(k, "arhref"), TreePageFile(run, tree, q) + "#ahn1treeanchor",
                           BodyStart(from))) {
      throw RunError(kErrInvalidArgument, "no arrow marker on the page");
    }
    run.pages.EndRewrite(from);
  });
}

void ContinuationCell(Run& run, int tree) {
  const long person = run.current.CurrentPerson;
  const long p = TreePageOf(*run.personTable, person, tree);
  const long k = TreePositionOf(*run.personTable, person, tree);
  const long family = run.persons().ParentFamily[person];
  if (p == 0 || family == 0 || k < kFirstGreatGrandparent || k > kPagePositions) return;
  const FamilyTable& f = run.families();
  const long parent = f.Husband[family] != 0 ? f.Husband[family] : f.Wife[family];
  if (parent == 0) return;
  const long parentPosition = TreePositionOf(*run.personTable, parent, tree);
  if (parentPosition != 2 && parentPosition != 3) return;
  const long q = TreePageOf(*run.personTable, parent, tree);
  if (q == 0) return;
  std::string& text = OpenPage(run, tree, q);
  FillCell(run, text, tree, 1, false);
  Arrows(run, tree, text, p, k, q);
}

}  // namespace

void ResetTreeIndividualCount(Run& run) {
  run.trees->TreeIndividualCount = 0;
}

void AncesTreeGen(Run& run) {
  Guarded("ATG", [&] { OwnCell(run, 1); });
}

void AncesTreeGen2(Run& run) {
  Guarded("ATG2", [&] { ContinuationCell(run, 1); });
}

void AncesTree234Gen(Run& run, int tree) {
  if (LayoutOf(run, tree).lastPage == 0) return;
  Guarded("AT234G", [&] { OwnCell(run, tree); });
}

void AncesTree234Gen2(Run& run, int tree) {
  if (LayoutOf(run, tree).lastPage == 0) return;
  Guarded("AT234G2", [&] { ContinuationCell(run, tree); });
}

}  // namespace kinweave
