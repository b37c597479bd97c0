// Numbering of the ancestor trees: every ancestor of each root gets a page and a position
// (father of position k at 2k, mother at 2k + 1), fifteen positions to a page; the parents
// of each great-grandparent continue on a page of their own, numbered breadth-first.
#include "gedcom/tables.h"
#include "pages/output_names.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_steps.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

// A tree can never need more pages than there are individuals; a file whose families
// loop back on themselves would otherwise number pages for ever.
constexpr long kMaxPagesPerTree = kMaxIndividual + 1;

struct Placer {
  Run& run;
  int tree;
  TreeLayout& layout;
  bool opened;  // a page has been given out for the page root in this call

  bool Placed(long person) const {
    return person != 0 && TreePageOf(*run.personTable, person, tree) != 0;
  }

  // Gives out the next page number on first use; false when the tree is full.
  bool Open() {
    if (opened) return true;
    if (layout.lastPage >= kMaxPagesPerTree) return false;
    ++layout.lastPage;
    EnsurePage(layout, layout.lastPage);
    layout.allocated[layout.lastPage] = 1;
    opened = true;
    return true;
  }

  void Place(long person, int position, long family) {
    if (person == 0) return;
    PersonTable& p = run.persons();
    const long page = layout.lastPage;
    if (tree == 1) {
      p.Tree1Page[person] = static_cast<Long>(page);
      p.Tree1Position[person] = position;
    } else {
      p.TreePage[person][tree] = static_cast<Long>(page);
      p.TreePosition[person][tree] = position;
    }
    layout.cells[page][position] = static_cast<Long>(person);
    layout.placedBy[person] = static_cast<Long>(family);
  }

  // Places the couple of the family in which child is a child at positions father and
  // father + 1, unless the father stands in the tree already. Returns the wife placed,
  // or -1 when nothing was placed.
  long PlaceParents(long child, int father) {
    const long family = child == 0 ? 0 : run.persons().ParentFamily[child];
    if (family == 0) return -1;
    const long husband = run.families().Husband[family];
    if (Placed(husband) || !Open()) return -1;
    const long wife = run.families().Wife[family];
    Place(husband, father, family);
    Place(wife, father + 1, family);
    return wife;
  }
};

// Places the ancestors of one page root on the page being filled (positions 2 to 15).
void PlaceAncestors(Run& run, int tree, long pageRoot, bool rootPageOpen) {
  Placer placer{run, tree, LayoutOf(run, tree), rootPageOpen};
  const FamilyTable& f = run.families();
  long w3 = 0, w5 = 0, w7 = 0;
  // The paternal line: 2 and 3, 4 and 5, 8 and 9.
  long child = pageRoot;
  for (int i = 1; i <= 3; ++i) {
    const long wife = placer.PlaceParents(child, 1 << i);
    if (wife < 0) break;
    if (i == 1) w3 = wife;
    if (i == 2) w5 = wife;
    child = f.Husband[run.persons().ParentFamily[child]];
  }
  // The line of the page root's mother: 6 and 7, then 12 and 13.
  child = w3;
  for (int i = 1; i <= 2; ++i) {
    const long wife = placer.PlaceParents(child, 6 * i);
    if (wife < 0) break;
    if (i == 1) w7 = wife;
    child = f.Husband[run.persons().ParentFamily[child]];
  }
  placer.PlaceParents(w5, 10);
  placer.PlaceParents(w7, 14);
}

void NumberTree(Run& run, int tree, long root) {
  TreeLayout& layout = LayoutOf(run, tree);
  layout.lastPage = 1;
  EnsurePage(layout, 1);
  layout.allocated[1] = 1;
  PersonTable& p = run.persons();
  if (tree == 1) {
    p.Tree1Page[root] = 1;
    p.Tree1Position[root] = 1;
  } else {
    p.TreePage[root][tree] = 1;
    p.TreePosition[root][tree] = 1;
  }
  const char* code = tree == 1 ? "AG" : "AG234";
  Guarded(code, [&] { PlaceAncestors(run, tree, root, true); });
  for (long page = 1; page <= layout.lastPage && layout.allocated[page] == 1; ++page) {
    for (int k = kFirstGreatGrandparent; k <= kPagePositions; ++k) {
      const long person = layout.cells[page][k];
      // A woman placed again later keeps only her later place; her earlier cell stays
      // empty on its page and has no continuation.
      if (person == 0 || TreePageOf(*run.personTable, person, tree) != page ||
          TreePositionOf(*run.personTable, person, tree) != k) {
        continue;
      }
      Guarded(code, [&] { PlaceAncestors(run, tree, person, false); });
    }
  }
}

}  // namespace

long TreeRootOf(const Run& run, int tree) {
  return tree == 1 ? run.Tree1Root : run.TreeRootPerson[tree];
}

TreeLayout& LayoutOf(Run& run, int tree) {
  return run.trees->trees.at(static_cast<std::size_t>(tree));
}

long TreeCellOf(Run& run, int tree, long page, int position) {
  const TreeLayout& layout = LayoutOf(run, tree);
  if (page < 1 || page >= static_cast<long>(layout.cells.size())) return 0;
  return layout.cells[static_cast<std::size_t>(page)][static_cast<std::size_t>(position)];
}

void EnsurePage(TreeLayout& layout, long page) {
  const std::size_t size = static_cast<std::size_t>(page) + 1;
  if (layout.cells.size() < size) {
    layout.cells.resize(std::max(size, layout.cells.size() * 2));
    layout.allocated.resize(layout.cells.size());
    layout.written.resize(layout.cells.size());
    layout.stamped.resize(layout.cells.size());
  }
  if (layout.placedBy.empty()) layout.placedBy.resize(PersonTable::kRows);
}

std::size_t BodyStart(const std::string& text) {
  const std::size_t body = text.find("<BODY");
  return body == std::string::npos ? 0 : body;
}

std::string Ahn(long position, std::string_view field) {
  return "ahn" + std::to_string(position) + std::string(field);
}

void RemoveLinkAround(std::string& text, std::string_view marker, std::size_t from) {
  constexpr std::size_t kLinkLead = 9;  // <A HREF="
  const std::size_t at = FindExact(text, marker, from);
  if (at == std::string::npos || at < kLinkLead) return;
  const std::size_t start = at - kLinkLead;
  const std::size_t sup = FindExact(text, "<SUP>", at);
  if (sup == std::string::npos) return;
  text.erase(start, sup - start);
  const std::size_t end = FindExact(text, "</A>", start);
  if (end != std::string::npos) text.erase(end, 4);
}

std::string TreePageFile(const Run& run, int tree, long page) {
  return TreePageName(tree, page, run.PageExtension);
}

void TreePagePlan(Run& run) {
  Guarded("TPP", [&] {
    for (int tree = 1; tree <= kTreeCount; ++tree) {
      const long root = TreeRootOf(run, tree);
      if (root == 0) continue;
      NumberTree(run, tree, root);
    }
  });
}

}  // namespace kinweave
