// Numbering of the ancestor trees: every ancestor of each root gets a page and a position
// (father of position k at 2k, mother at 2k + 1), fifteen positions to a page; the parents
// of each great-grandparent continue on a page of their own, numbered breadth-first. An
// ancestor reached by two routes has a place on each; their ancestors are drawn at the
// first place only.
#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/tables.h"
#include "pages/output_names.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_steps.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

// One place of the tree before it is cut into pages: a person reached as a parent of the
// place below. A person met again is a repeat: their parents are not followed there.
struct AncestorPlace {
  long person;
  long family;  // the family through which the place was reached (0 for the root)
  bool repeat;
  long parents = 0;  // the person's parents' family, followed at first places only
  long father = -1;  // the places of the parents, -1 = none
  long mother = -1;
};

// Every place of the tree in Ahnentafel order (generation by generation, father before
// mother), so that a person's first place is the one nearest the root; each person's
// parents are followed once, which also ends any loop in the data.
std::vector<AncestorPlace> AncestorPlaces(const Run& run, long root) {
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  std::vector<char> met(p.rows());
  std::vector<AncestorPlace> places{{root, 0, false}};
  met[static_cast<std::size_t>(root)] = 1;
  auto add = [&](long person, long family) -> long {
    if (person == 0) return -1;
    places.push_back({person, family, met[static_cast<std::size_t>(person)] != 0});
    met[static_cast<std::size_t>(person)] = 1;
    return static_cast<long>(places.size()) - 1;
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].repeat) continue;
    const long family = p.ParentFamily[places[i].person];
    places[i].parents = family;
    if (family == 0) continue;
    const long father = add(f.Husband[family], family);
    const long mother = add(f.Wife[family], family);
    places[i].father = father;
    places[i].mother = mother;
  }
  return places;
}

// The persons who are among their own ancestors: a walk up the parents' families that
// comes back to a person still on its path.
std::vector<long> LoopingPersons(const Run& run, long root) {
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  enum : char { kNew, kOnPath, kDone };
  std::vector<char> state(p.rows(), kNew);
  std::vector<std::pair<long, int>> path{{root, 0}};  // person, parents looked at
  state[static_cast<std::size_t>(root)] = kOnPath;
  std::vector<long> loops;
  while (!path.empty()) {
    auto& [person, looked] = path.back();
    const long family = p.ParentFamily[person];
    if (looked == 2 || family == 0) {
      state[static_cast<std::size_t>(person)] = kDone;
      path.pop_back();
      continue;
    }
    const long parent = looked++ == 0 ? f.Husband[family] : f.Wife[family];
    if (parent == 0) continue;
    const char seen = state[static_cast<std::size_t>(parent)];
    if (seen == kOnPath) loops.push_back(parent);
    if (seen != kNew) continue;
    state[static_cast<std::size_t>(parent)] = kOnPath;
    path.emplace_back(parent, 0);
  }
  std::sort(loops.begin(), loops.end());
  loops.erase(std::unique(loops.begin(), loops.end()), loops.end());
  return loops;
}

// Cuts the places into pages of fifteen positions (father of position k at 2k, mother at
// 2k + 1); the parents of a great-grandparent's first place continue on a page of their
// own, numbered breadth-first in the order of the positions 8 to 15.
class PageCutter {
 public:
  PageCutter(Run& run, TreeState& trees, int tree, const std::vector<AncestorPlace>& places)
      : run_(run), trees_(trees), tree_(tree), layout_(LayoutOf(trees, tree)), places_(places) {}

  void Cut() {
    layout_.lastPage = 1;
    EnsurePage(layout_, 1);
    layout_.allocated[1] = 1;
    layout_.placesLeft[1] = 1;
    SetFirstPlace(places_[0].person, 1, 1);
    std::vector<long> pageRoots{-1, 0};
    for (long page = 1; page < static_cast<long>(pageRoots.size()); ++page) {
      std::array<long, kPagePositions + 1> at{};
      at.fill(-1);
      Fill(page, pageRoots[static_cast<std::size_t>(page)], 1, at);
      for (int k = kFirstGreatGrandparent; k <= kPagePositions; ++k) {
        const long i = at[static_cast<std::size_t>(k)];
        if (i < 0 || Place(i).repeat || Place(i).parents == 0) continue;
        // A family without spouses still takes its page number; no page is made for it.
        ++layout_.lastPage;
        EnsurePage(layout_, layout_.lastPage);
        layout_.allocated[layout_.lastPage] = 1;
        layout_.placesLeft[layout_.lastPage] = 1;  // its first cell, the great-grandparent
        layout_.continuations[page][k] = static_cast<Long>(layout_.lastPage);
        pageRoots.push_back(i);
      }
    }
  }

 private:
  const AncestorPlace& Place(long i) const { return places_[static_cast<std::size_t>(i)]; }

  void Fill(long page, long i, int position, std::array<long, kPagePositions + 1>& at) {
    if (i < 0) return;
    at[static_cast<std::size_t>(position)] = i;
    const AncestorPlace& place = Place(i);
    if (position > 1) Enter(page, position, place);
    if (position >= kFirstGreatGrandparent || place.repeat) return;
    Fill(page, place.father, 2 * position, at);
    Fill(page, place.mother, 2 * position + 1, at);
  }

  void Enter(long page, int position, const AncestorPlace& place) {
    layout_.cells[page][position] = static_cast<Long>(place.person);
    layout_.families[page][position] = static_cast<Long>(place.family);
    ++layout_.placesLeft[page];
    if (!place.repeat) {
      SetFirstPlace(place.person, page, position);
      return;
    }
    if (layout_.repeatOf.empty()) layout_.repeatOf.resize(run_.persons().rows());
    long& head = layout_.repeatOf[static_cast<std::size_t>(place.person)];
    layout_.repeats.push_back({page, position, head});
    head = static_cast<long>(layout_.repeats.size());
  }

  void SetFirstPlace(long person, long page, int position) {
    TreeState& p = trees_;
    if (tree_ == 1) {
      p.Tree1Page[person] = static_cast<Long>(page);
      p.Tree1Position[person] = position;
    } else {
      p.TreePage[person][tree_] = static_cast<Long>(page);
      p.TreePosition[person][tree_] = position;
    }
  }

  Run& run_;
  TreeState& trees_;
  int tree_;
  TreeLayout& layout_;
  const std::vector<AncestorPlace>& places_;
};

void NumberTree(Run& run, TreeState& trees, int tree, long root) {
  Guarded(tree == 1 ? codes::kNumberTree1 : codes::kNumberTree234, [&] {
    PageCutter(run, trees, tree, AncestorPlaces(run, root)).Cut();
    LayoutOf(trees, tree).loops = LoopingPersons(run, root);
  });
}

}  // namespace

long TreeRootOf(const TreeState& trees, int tree) {
  return trees.roots.Of(tree);
}

TreeLayout& LayoutOf(TreeState& trees, int tree) {
  return trees.trees.at(static_cast<std::size_t>(tree));
}

long TreeCellOf(TreeState& trees, int tree, long page, int position) {
  const TreeLayout& layout = LayoutOf(trees, tree);
  if (page < 1 || page >= static_cast<long>(layout.cells.size())) return 0;
  return layout.cells[static_cast<std::size_t>(page)][static_cast<std::size_t>(position)];
}

long ContinuationPageOf(const TreeLayout& layout, long page, long position) {
  if (page < 1 || position < kFirstGreatGrandparent || position > kPagePositions) return 0;
  return layout.continuations[static_cast<std::size_t>(page)][static_cast<std::size_t>(position)];
}

void EnsurePage(TreeLayout& layout, long page) {
  const std::size_t size = static_cast<std::size_t>(page) + 1;
  if (layout.cells.size() < size) {
    layout.cells.resize(std::max(size, layout.cells.size() * 2));
    layout.allocated.resize(layout.cells.size());
    layout.written.resize(layout.cells.size());
    layout.families.resize(layout.cells.size());
    layout.continuations.resize(layout.cells.size());
    layout.placesLeft.resize(layout.cells.size());
    layout.edits.resize(layout.cells.size());
  }
}

std::size_t BodyStart(const std::string& text) {
  const std::size_t body = FindExact(text, "<BODY");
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

void TreePagePlan(Run& run, TreeState& trees) {
  Guarded(codes::kTreePagePlan, [&] {
    for (int tree = 1; tree <= kTreeCount; ++tree) {
      const long root = TreeRootOf(trees, tree);
      if (root == 0) continue;
      NumberTree(run, trees, tree, root);
    }
  });
}

}  // namespace kinweave
