// Writing the tree pages in the second pass: each individual's own cell, its cell as the
// root of its continuation page with the arrows between the two pages, and the links of
// every cell to the family group pages.
#include <algorithm>

#include "gedcom/tables.h"
#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/site_links.h"
#include "pages/tree/tree_cells.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_queries.h"
#include "pages/tree/tree_steps.h"
#include "pages/tree/tree_thumbnails.h"
#include "run/error_policy.h"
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

const std::string& StyleTemplate(Run& run, TreeState& trees) {
  TreeState& state = trees;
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

// The page title names the person of the page's first cell. Outside text is encoded, so
// the marker never comes back once replaced; when the template has the marker in its head
// only, only the head is read.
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
std::string& OpenPage(Run& run, TreeState& trees, int tree, long page) {
  TreeLayout& layout = LayoutOf(trees, tree);
  EnsurePage(layout, page);
  const std::string name = TreePageFile(run, tree, page);
  if (layout.written[page] == 1) return run.pages.Edit(name);
  std::string& text = run.pages.Create(name);
  text = StyleTemplate(run, trees);
  layout.written[page] = 1;
  return text;
}

// The family a cell links to: for the tree root its first family; at a person's later
// place the family through which that place was reached when both its spouses stand in
// the tree; else the first family in which both spouses stand in the tree, else the
// family through which the place was reached, else the person's first family.
long CellFamily(Run& run, TreeState& trees, int tree, long person, long placedBy, bool repeat) {
  const auto& families = run.persons().SpouseFamily[person];
  const FamilyTable& f = run.families();
  auto isSpouse = [&](long family) {
    return family != 0 && (f.Husband[family] == person || f.Wife[family] == person);
  };
  if (person == TreeRootOf(trees, tree)) return isSpouse(families[1]) ? families[1] : 0;
  auto inTree = [&](long family) {
    const long husband = f.Husband[family], wife = f.Wife[family];
    return husband != 0 && wife != 0 && TreePositionOf(trees, husband, tree) != 0 &&
           TreePositionOf(trees, wife, tree) != 0;
  };
  if (repeat && isSpouse(placedBy) && inTree(placedBy)) return placedBy;
  long first = 0;
  for (long slot = 1; slot <= families.LastSlot(); ++slot) {
    const long family = families[slot];
    if (family == 0) break;
    if (!isSpouse(family)) continue;
    if (first == 0) first = family;
    if (inTree(family)) return family;
  }
  for (long slot = 1; slot <= families.LastSlot(); ++slot) {
    if (families[slot] == placedBy && isSpouse(placedBy)) return placedBy;
  }
  return first;
}

// A cell of a tree: its page and position, the family through which the person was
// placed there (0 for the tree root), and whether it is a person's later place.
struct CellPlace {
  long page;
  long position;
  long placedBy;
  bool repeat = false;
};

void GroupHref(Run& run, TreeState& trees, std::string& text, int tree, const CellPlace& cell,
               std::size_t from) {
  Guarded(tree == 1 ? codes::kTreeGroupLink1 : codes::kTreeGroupLink234, [&] {
    const long person = run.current.CurrentPerson;
    const long position = cell.position;
    const std::string marker = Ahn(position, "href");
    const long family = CellFamily(run, trees, tree, person, cell.placedBy, cell.repeat);
    if (family == 0) {
      // The root's link is taken out by the pruning of page 1.
      if (position != 1 || person != TreeRootOf(trees, tree)) RemoveLinkAround(text, marker, from);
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
  Guarded(birth ? codes::kTreeBirthLine : codes::kTreeDeathLine, [&] {
    const std::string marker = Ahn(position, birth ? "text2" : "text3");
    const std::size_t at = FindExact(text, marker, from);
    if (at == std::string::npos) return;
    const CurrentRecord& c = run.current;
    const EventParts parts = birth ? BirthParts(c) : DeathParts(c);
    const std::string_view prefix = birth ? BirthPrefix(c) : "d.";
    std::string line;
    // A line with neither year nor place is left out; a blank follows the prefix. The
    // line is measured and shortened as it stands without that blank.
    if (!parts.year.empty() || !parts.place.empty()) {
      line = EventLine(prefix, parts, Limits(run).event);
      ReplaceFirstExact(line, "cccc", kNoYearBlanks);
      if (line.size() > prefix.size() && line[prefix.size()] != ' ') {
        line.insert(prefix.size(), " ");
      }
    }
    text.replace(at, marker.size(), line);
  });
}

// The cell of the current individual at a position: name line, thumbnail, group link,
// birth line, death line.
void FillCell(Run& run, TreeState& trees, const PhotoState& photos, std::string& text, int tree,
              const CellPlace& cell, bool withThumbnail) {
  const std::size_t from = NameCell(run, text, cell.position);
  if (withThumbnail) CompactThumbnail(run, trees, photos, text, tree, cell.position);
  GroupHref(run, trees, text, tree, cell, from);
  EventCell(run, text, cell.position, true, from);
  EventCell(run, text, cell.position, false, from);
}

// The page title and heading name the person of the page's first cell.
void StampPage(Run& run, TreeState& trees, std::string& text) {
  const CurrentRecord& c = run.current;
  StampTitle(trees, text,
             ">" + EncodeText(c.DisplayName) + ", b: " + EncodeText(c.BirthYear) + " - " +
                 EncodeText(c.BirthPlaceShort) + "<");
}

// Gives the link tag that holds `at` the title; adds one when the tag has none.
void SetLinkTitle(std::string& text, std::size_t at, const std::string& title) {
  const std::size_t end = text.find('>', at);
  if (end == std::string::npos) return;
  const std::size_t attribute = text.find(" TITLE=\"", at);
  if (attribute == std::string::npos || attribute > end) {
    text.insert(end, " TITLE=\"" + title + "\"");
    return;
  }
  const std::size_t value = attribute + 8;
  const std::size_t close = text.find('"', value);
  if (close != std::string::npos && close < end) text.replace(value, close - value, title);
}

// Takes out the whole link around a marker (the group link of a cell that shows no one).
void RemoveLink(std::string& text, std::string_view marker, std::size_t from) {
  const std::size_t at = FindExact(text, marker, from);
  const std::size_t open = at == std::string::npos ? at : text.rfind("<A ", at);
  const std::size_t close = open == std::string::npos ? open : FindExact(text, "</A>", at);
  if (close != std::string::npos) text.erase(open, close + 4 - open);
}

// At a person's later place, where their ancestors would begin: a link to their first
// place, where the ancestors are drawn. A great-grandparent's arrow leads there; a nearer
// person's father's cell holds a "see page" link instead of a person.
void LinkToFirstPlace(Run& run, TreeState& trees, std::string& text, int tree, long position) {
  const long person = run.current.CurrentPerson;
  const long family = run.persons().ParentFamily[person];
  const FamilyTable& f = run.families();
  if (family == 0 || (f.Husband[family] == 0 && f.Wife[family] == 0)) return;
  const long page = TreePageOf(trees, person, tree);
  const std::string target =
      TreePageFile(run, tree, page) + "#" + Ahn(TreePositionOf(trees, person, tree), "treeanchor");
  const std::string seePage = "see page " + std::to_string(page);
  std::string name = run.current.DisplayName;
  name.erase(name.find_last_not_of(' ') + 1);
  const std::string ancestors = "Ancestors of " + EncodeText(name);
  const std::string title = ancestors + ": " + seePage;
  const std::size_t body = BodyStart(text);
  if (position >= kFirstGreatGrandparent) {
    const std::string marker = Ahn(position, "arhref");
    const std::size_t at = FindExact(text, marker, body);
    if (at == std::string::npos) return;
    text.replace(at, marker.size(), target);
    SetLinkTitle(text, at, title);
    return;
  }
  const long father = 2 * position;
  ReplaceFirstExact(text, Ahn(father, "text1"),
                    "<A HREF=\"" + target + "\" TITLE=\"" + title + "\">" + seePage + "</A>", body);
  ReplaceFirstExact(text, Ahn(father, "text2"), ancestors, body);
  ReplaceFirstExact(text, Ahn(father, "text3"), "", body);
  RemoveLink(text, Ahn(father, "href"), body);
}

// Writes the current individual's cell at one place of a tree.
void WriteCell(Run& run, TreeState& trees, const PhotoState& photos, int tree,
               const CellPlace& cell) {
  std::string& text = OpenPage(run, trees, tree, cell.page);
  if (cell.position == 1) StampPage(run, trees, text);
  if (cell.repeat) LinkToFirstPlace(run, trees, text, tree, cell.position);
  FillCell(run, trees, photos, text, tree, cell, true);
  run.pages.EndRewrite(text);
}

// One flag and one notice for a person who is among their own ancestors.
void ReportLoop(Run& run, TreeState& trees, int tree) {
  const std::vector<long>& loops = LayoutOf(trees, tree).loops;
  if (!std::binary_search(loops.begin(), loops.end(), run.current.CurrentPerson)) return;
  ++run.ConversionFlagCount;
  run.ui.ShowMessage(MessageKind::Notice,
                     run.current.DisplayName + " (@" + run.reader.RecordId +
                         "@) is among their own ancestors in this file; ancestor tree " +
                         std::to_string(tree) + " ends that line where they come again.");
}

long PlacedBy(const TreeLayout& layout, long page, long position) {
  return layout.families[static_cast<std::size_t>(page)][static_cast<std::size_t>(position)];
}

// The individual's cell at each of its places in the tree.
void OwnCell(Run& run, TreeState& trees, const PhotoState& photos, int tree) {
  const long person = run.current.CurrentPerson;
  const long page = TreePageOf(trees, person, tree);
  if (page == 0) return;
  ++trees.TreeIndividualCount;
  const TreeLayout& layout = LayoutOf(trees, tree);
  const long position = TreePositionOf(trees, person, tree);
  WriteCell(run, trees, photos, tree, {page, position, PlacedBy(layout, page, position)});
  if (!layout.repeatOf.empty()) {
    for (long i = layout.repeatOf[static_cast<std::size_t>(person)]; i != 0;) {
      const RepeatPlace& place = layout.repeats[static_cast<std::size_t>(i - 1)];
      WriteCell(run, trees, photos, tree,
                {place.page, place.position, PlacedBy(layout, place.page, place.position), true});
      i = place.next;
    }
  }
  ReportLoop(run, trees, tree);
}

// The arrows both ways between page p (position k) and its continuation page q.
void Arrows(Run& run, TreeState& trees, const PhotoState& photos, int tree,
            std::string& continuation, long p, long k, long q) {
  Guarded(tree == 1 ? codes::kTreeArrows1 : codes::kTreeArrows234, [&] {
    ReplaceFirstExact(continuation, "ahn1alhref",
                      TreePageFile(run, tree, p) + "#" + Ahn(k, "aranchor"),
                      BodyStart(continuation));
    CompactThumbnail(run, trees, photos, continuation, tree, 1);
    run.pages.EndRewrite(continuation);
    std::string& from = run.pages.Edit(TreePageFile(run, tree, p));
    if (!ReplaceFirstExact(from, Ahn(k, "arhref"), TreePageFile(run, tree, q) + "#ahn1treeanchor",
                           BodyStart(from))) {
      throw RunError(kErrInvalidArgument, "no arrow marker on the page");
    }
    run.pages.EndRewrite(from);
  });
}

// The great-grandparent's first place continues on the page that belongs to that cell.
void ContinuationCell(Run& run, TreeState& trees, const PhotoState& photos, int tree) {
  const long person = run.current.CurrentPerson;
  const long p = TreePageOf(trees, person, tree);
  const long k = TreePositionOf(trees, person, tree);
  if (p == 0 || k < kFirstGreatGrandparent || k > kPagePositions) return;
  const TreeLayout& layout = LayoutOf(trees, tree);
  const long q = layout.continuations[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
  if (q == 0) return;
  // A family without spouses keeps its page number, but no page is made for it.
  const auto& above = layout.cells[static_cast<std::size_t>(q)];
  if (above[2] == 0 && above[3] == 0) return;
  std::string& text = OpenPage(run, trees, tree, q);
  StampPage(run, trees, text);
  // Placed at position 1 through the family of its cell on the page before.
  FillCell(run, trees, photos, text, tree, {q, 1, PlacedBy(layout, p, k)}, false);
  Arrows(run, trees, photos, tree, text, p, k, q);
}

}  // namespace

void ResetTreeIndividualCount(TreeState& trees) {
  trees.TreeIndividualCount = 0;
}

void AncesTreeGen(Run& run, TreeState& trees, const PhotoState& photos) {
  Guarded(codes::kAncesTreeGen, [&] { OwnCell(run, trees, photos, 1); });
}

void AncesTreeGen2(Run& run, TreeState& trees, const PhotoState& photos) {
  Guarded(codes::kAncesTreeGen2, [&] { ContinuationCell(run, trees, photos, 1); });
}

void AncesTree234Gen(Run& run, TreeState& trees, const PhotoState& photos, int tree) {
  if (LayoutOf(trees, tree).lastPage == 0) return;
  Guarded(codes::kAncesTree234Gen, [&] { OwnCell(run, trees, photos, tree); });
}

void AncesTree234Gen2(Run& run, TreeState& trees, const PhotoState& photos, int tree) {
  if (LayoutOf(trees, tree).lastPage == 0) return;
  Guarded(codes::kAncesTree234Gen2, [&] { ContinuationCell(run, trees, photos, tree); });
}

bool TreePagesOn(const TreeState& trees) {
  return trees.TreePagesEnabled == 1;
}

long TreePageOf(const TreeState& state, long person, int tree) {
  return tree == 1 ? state.Tree1Page[person] : state.TreePage[person][tree];
}

long TreePositionOf(const TreeState& state, long person, int tree) {
  return tree == 1 ? state.Tree1Position[person] : state.TreePosition[person][tree];
}

}  // namespace kinweave
