// Writing the tree pages in the second pass: each individual's own cell, its cell as the
// root of its continuation page with the arrows between the two pages, and the links of
// every cell to the family group pages.
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

}  // namespace

const std::string& TreePageTemplate(Run& run, TreeState& trees) {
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

namespace {

// The page title names the person of the page's first cell. Outside text is encoded, so
// the marker never comes back once replaced; when the template has the marker in its head
// only, only the head is read.
void StampTitle(bool titleInHeadOnly, std::string& text, const std::string& title) {
  if (!titleInHeadOnly) {
    ReplaceEvery(text, ">title<", title);
    return;
  }
  constexpr std::string_view kMarker = ">title<";
  std::size_t body = BodyStart(text);
  for (std::size_t at = FindNoCase(std::string_view(text).substr(0, body), kMarker);
       at != std::string::npos;
       at = FindNoCase(std::string_view(text).substr(0, body), kMarker, at + title.size())) {
    text.replace(at, kMarker.size(), title);
    body = body - kMarker.size() + title.size();
  }
}

// The list of changes of a page being filled; the page is started (and the template read)
// on first use. No step writes on a finished page.
std::vector<PageEdit>& OpenPage(Run& run, TreeState& trees, int tree, long page) {
  TreeLayout& layout = LayoutOf(trees, tree);
  EnsurePage(layout, page);
  if (layout.written[page] == kPageFinished) {
    throw RunError(kErrInvalidArgument,
                   "tree page " + TreePageFile(run, tree, page) + " is finished");
  }
  TreePageTemplate(run, trees);
  layout.written[page] = kPageFilling;
  return layout.edits[page];
}

// The family a cell links to: for the tree root its first family; at a person's later
// place the family through which that place was reached when both its spouses stand in
// the tree; else the first family in which both spouses stand in the tree, else the
// family through which the place was reached, else the person's first family.
long CellFamily(Run& run, const TreeState& trees, int tree, long person, long placedBy,
                bool repeat) {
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

// What the cell's group link does: link the family, go (with its text), or stay for the
// pruning of page 1 (the root's link when the root has no family).
struct GroupLinkText {
  enum class Action : char { Link, Remove, Keep } action = Action::Keep;
  std::string address;
};

GroupLinkText CellGroupLink(Run& run, const TreeState& trees, int tree, const CellPlace& cell) {
  const long person = run.current.CurrentPerson;
  const long family = CellFamily(run, trees, tree, person, cell.placedBy, cell.repeat);
  if (family != 0) return {GroupLinkText::Action::Link, GroupPageLink(family, run.PageExtension)};
  if (cell.position != 1 || person != TreeRootOf(trees, tree))
    return {GroupLinkText::Action::Remove, ""};
  return {};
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

// The name line; none when it cannot be made (a conversion flag is counted, the marker
// stays for the pruning).
std::optional<std::string> NameText(Run& run) {
  try {
    return EncodeText(NameLine(run.current, Limits(run).name));
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception&) {
    ++run.ConversionFlagCount;
  }
  return std::nullopt;
}

// A birth or death line: empty with neither year nor place; a blank follows the prefix.
// The line is measured and shortened as it stands without that blank.
std::string EventText(const Run& run, bool birth) {
  const CurrentRecord& c = run.current;
  const EventParts parts = birth ? BirthParts(c) : DeathParts(c);
  if (parts.year.empty() && parts.place.empty()) return "";
  const std::string_view prefix = birth ? BirthPrefix(c) : "d.";
  std::string line = EventLine(prefix, parts, Limits(run).event);
  ReplaceFirstExact(line, "cccc", kNoYearBlanks);
  if (line.size() > prefix.size() && line[prefix.size()] != ' ') line.insert(prefix.size(), " ");
  return line;
}

// The codes a failure of a cell's group link or event line ends the run with, whether it
// is worked out or put on the page.
std::string_view GroupLinkCode(int tree) {
  return tree == 1 ? codes::kTreeGroupLink1 : codes::kTreeGroupLink234;
}
std::string_view EventCode(bool birth) {
  return birth ? codes::kTreeBirthLine : codes::kTreeDeathLine;
}

// Everything a cell shows, worked out while its person has their turn.
struct CellText {
  int tree = 1;
  long position = 0;
  std::optional<std::string> name;
  std::optional<Thumbnail> thumbnail;
  GroupLinkText link;
  std::string birth;
  std::string death;
};

// The current individual's lines, worked out at their first cell of the turn.
const CellLines& LinesOf(Run& run, TreeState& trees) {
  const long person = run.current.CurrentPerson;
  if (trees.lines.person == person) {
    if (!trees.lines.nameMade) ++run.ConversionFlagCount;  // as if each cell tried again
    return trees.lines;
  }
  CellLines made;
  std::optional<std::string> name = NameText(run);
  made.nameMade = name.has_value();
  if (name) made.name = std::move(*name);
  made.birth = Guarded(EventCode(true), [&] { return EventText(run, true); });
  made.death = Guarded(EventCode(false), [&] { return EventText(run, false); });
  made.person = person;
  trees.lines = std::move(made);
  return trees.lines;
}

CellText MakeCellText(Run& run, TreeState& trees, const PhotoState& photos, int tree,
                      const CellPlace& cell, bool withThumbnail) {
  const CellLines& lines = LinesOf(run, trees);
  CellText t;
  t.tree = tree;
  t.position = cell.position;
  if (lines.nameMade) t.name = lines.name;
  if (withThumbnail) t.thumbnail = CellThumbnail(run, trees, photos, tree, cell.position);
  t.link = Guarded(GroupLinkCode(tree), [&] { return CellGroupLink(run, trees, tree, cell); });
  t.birth = lines.birth;
  t.death = lines.death;
  return t;
}

// Writes the name line; returns where the cell's markers begin (the body's start when
// the cell has no name marker).
std::size_t PutName(std::string& text, const CellText& cell) {
  const std::size_t body = BodyStart(text);
  const std::string marker = Ahn(cell.position, "text1");
  const std::size_t at = FindExact(text, marker, body);
  if (at == std::string::npos) return body;
  if (cell.name) text.replace(at, marker.size(), *cell.name);
  return at;
}

void PutGroupLink(std::string& text, const CellText& cell, std::size_t from) {
  const std::string marker = Ahn(cell.position, "href");
  if (cell.link.action == GroupLinkText::Action::Remove) RemoveLinkAround(text, marker, from);
  if (cell.link.action == GroupLinkText::Action::Link) {
    ReplaceFirstExact(text, marker, cell.link.address, from);
  }
}

// Outside text is encoded and earlier lines have had theirs replaced, so the marker found
// is the cell's own.
void PutEvent(std::string& text, std::string_view marker, const std::string& line,
              std::size_t from) {
  const std::size_t at = FindExact(text, marker, from);
  if (at != std::string::npos) text.replace(at, marker.size(), line);
}

// The cell on the page: name line, thumbnail, group link, birth line, death line.
void PutCell(std::string& text, const CellText& cell) {
  const std::size_t from = PutName(text, cell);
  if (cell.thumbnail) PutThumbnail(text, cell.position, *cell.thumbnail);
  Guarded(GroupLinkCode(cell.tree), [&] { PutGroupLink(text, cell, from); });
  Guarded(EventCode(true), [&] { PutEvent(text, Ahn(cell.position, "text2"), cell.birth, from); });
  Guarded(EventCode(false), [&] { PutEvent(text, Ahn(cell.position, "text3"), cell.death, from); });
}

// The cell of the current individual at a position.
void FillCell(Run& run, TreeState& trees, const PhotoState& photos, std::vector<PageEdit>& edits,
              int tree, const CellPlace& cell, bool withThumbnail) {
  edits.push_back([t = MakeCellText(run, trees, photos, tree, cell, withThumbnail)](
                      std::string& text) { PutCell(text, t); });
}

// The page title and heading name the person of the page's first cell.
void StampPage(Run& run, const TreeState& trees, std::vector<PageEdit>& edits) {
  const CurrentRecord& c = run.current;
  std::string title = ">" + EncodeText(c.DisplayName) + ", b: " + EncodeText(c.BirthYear) + " - " +
                      EncodeText(c.BirthPlaceShort) + "<";
  edits.push_back([headOnly = trees.titleInHeadOnly, title = std::move(title)](std::string& text) {
    StampTitle(headOnly, text, title);
  });
}

void EndRewrite(std::vector<PageEdit>& edits) {
  edits.push_back([](std::string& text) { PageStore::EndRewrite(text); });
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
void LinkToFirstPlace(Run& run, const TreeState& trees, std::vector<PageEdit>& edits, int tree,
                      long position) {
  const long person = run.current.CurrentPerson;
  const long family = run.persons().ParentFamily[person];
  const FamilyTable& f = run.families();
  if (family == 0 || (f.Husband[family] == 0 && f.Wife[family] == 0)) return;
  const long page = TreePageOf(trees, person, tree);
  std::string target =
      TreePageFile(run, tree, page) + "#" + Ahn(TreePositionOf(trees, person, tree), "treeanchor");
  std::string seePage = "see page " + std::to_string(page);
  std::string name = run.current.DisplayName;
  name.erase(name.find_last_not_of(' ') + 1);
  std::string ancestors = "Ancestors of " + EncodeText(name);
  std::string title = ancestors + ": " + seePage;
  if (position >= kFirstGreatGrandparent) {
    edits.push_back(
        [position, target = std::move(target), title = std::move(title)](std::string& text) {
          const std::string marker = Ahn(position, "arhref");
          const std::size_t at = FindExact(text, marker, BodyStart(text));
          if (at == std::string::npos) return;
          text.replace(at, marker.size(), target);
          SetLinkTitle(text, at, title);
        });
    return;
  }
  edits.push_back([father = 2 * position,
                   link = "<A HREF=\"" + target + "\" TITLE=\"" + title + "\">" + seePage + "</A>",
                   ancestors = std::move(ancestors)](std::string& text) {
    const std::size_t body = BodyStart(text);
    ReplaceFirstExact(text, Ahn(father, "text1"), link, body);
    ReplaceFirstExact(text, Ahn(father, "text2"), ancestors, body);
    ReplaceFirstExact(text, Ahn(father, "text3"), "", body);
    RemoveLink(text, Ahn(father, "href"), body);
  });
}

// Writes the current individual's cell at one place of a tree.
void WriteCell(Run& run, TreeState& trees, const PhotoState& photos, int tree,
               const CellPlace& cell) {
  std::vector<PageEdit>& edits = OpenPage(run, trees, tree, cell.page);
  if (cell.position == 1) StampPage(run, trees, edits);
  if (cell.repeat) LinkToFirstPlace(run, trees, edits, tree, cell.position);
  FillCell(run, trees, photos, edits, tree, cell, true);
  EndRewrite(edits);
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
  ForEachRepeatPlace(layout, person, [&](const RepeatPlace& place) {
    WriteCell(run, trees, photos, tree,
              {place.page, place.position, PlacedBy(layout, place.page, place.position), true});
  });
  ReportLoop(run, trees, tree);
}

// The arrows both ways between page p (position k) and its continuation page q.
void Arrows(Run& run, TreeState& trees, const PhotoState& photos, int tree,
            std::vector<PageEdit>& continuation, long p, long k, long q) {
  const std::string_view code = tree == 1 ? codes::kTreeArrows1 : codes::kTreeArrows234;
  Guarded(code, [&] {
    continuation.push_back(
        [code, back = TreePageFile(run, tree, p) + "#" + Ahn(k, "aranchor"),
         thumbnail = CellThumbnail(run, trees, photos, tree, 1)](std::string& text) {
          Guarded(code, [&] {
            ReplaceFirstExact(text, "ahn1alhref", back, BodyStart(text));
            if (thumbnail) PutThumbnail(text, 1, *thumbnail);
            PageStore::EndRewrite(text);
          });
        });
    OpenPage(run, trees, tree, p)
        .push_back([code, arrow = Ahn(k, "arhref"),
                    up = TreePageFile(run, tree, q) + "#ahn1treeanchor"](std::string& text) {
          Guarded(code, [&] {
            if (!ReplaceFirstExact(text, arrow, up, BodyStart(text))) {
              throw RunError(kErrInvalidArgument, "no arrow marker on the page");
            }
            PageStore::EndRewrite(text);
          });
        });
  });
}

// The great-grandparent's first place continues on the page that belongs to that cell.
void ContinuationCell(Run& run, TreeState& trees, const PhotoState& photos, int tree) {
  const long person = run.current.CurrentPerson;
  const long p = TreePageOf(trees, person, tree);
  const long k = TreePositionOf(trees, person, tree);
  const TreeLayout& layout = LayoutOf(trees, tree);
  const long q = ContinuationPageOf(layout, p, k);
  if (q == 0) return;
  // A family without spouses keeps its page number, but no page is made for it.
  const auto& above = layout.cells[static_cast<std::size_t>(q)];
  if (above[2] == 0 && above[3] == 0) return;
  std::vector<PageEdit>& edits = OpenPage(run, trees, tree, q);
  StampPage(run, trees, edits);
  // Placed at position 1 through the family of its cell on the page before.
  FillCell(run, trees, photos, edits, tree, {q, 1, PlacedBy(layout, p, k)}, false);
  Arrows(run, trees, photos, tree, edits, p, k, q);
}

}  // namespace

void ResetTreeIndividualCount(TreeState& trees) {
  trees.TreeIndividualCount = 0;
  trees.lines = {};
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
