#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gedcom/tree_roots.h"
#include "run/checked_column.h"
#include "run/integers.h"
#include "run/reading_tables.h"

namespace kinweave {

inline constexpr int kTreeCount = 4;
inline constexpr int kPagePositions = 15;
inline constexpr int kFirstGreatGrandparent = 8;

// How far a tree page is: not made yet, in the page store being filled, or pruned and
// written to the output folder.
enum PageWriting : char { kPageNotMade = 0, kPageFilling = 1, kPageFinished = 2 };

// A change to a tree page. While its cells are filled a page is kept as the list of its
// changes, small beside the page itself; the page is made from the template and changed
// in that order when it is finished.
using PageEdit = std::function<void(std::string& text)>;

// A place of a person in a tree after the first, chained per person.
struct RepeatPlace {
  long page;
  int position;
  long next;  // index + 1 of the person's next repeat place, 0 = none
};

// The numbering and writing state of one tree. Pages are numbered from 1; the tables
// grow with the tree, so a tree may have any number of pages.
struct TreeLayout {
  using PageRow = std::array<Long, kPagePositions + 1>;
  // cells[page][position]: the individual placed there (position 1 is never entered).
  std::vector<PageRow> cells;
  // The family through which each cell was placed (its child's parents), per cell.
  std::vector<PageRow> families;
  // continuations[page][k], k = 8..15: the page on which that cell's parents are drawn.
  std::vector<PageRow> continuations;
  std::vector<char> allocated;  // the page number has been given out
  std::vector<char> written;    // a PageWriting state: the page exists, or is finished
  // placesLeft[page]: the places on the page (its first cell included) whose person has
  // not yet had their turn in the second pass. At 0 no later step writes on the page.
  std::vector<int> placesLeft;
  std::vector<std::vector<PageEdit>> edits;  // per page being filled, in order
  // A person met again in the tree: repeatOf[person] is the index + 1 in repeats of one of
  // their later places, the others chained from it. Their own page and position (in the
  // person table) is their first place, where their ancestors are drawn.
  std::vector<long> repeatOf;
  std::vector<RepeatPlace> repeats;
  // The persons among their own ancestors, sorted: their line ends where they come again.
  std::vector<long> loops;
  long lastPage = 0;
};

// The name and event lines of the individual whose cells are being written. They are the
// same in every cell of that individual, so they are worked out once a turn.
struct CellLines {
  long person = 0;        // whose lines these are (0: none yet)
  bool nameMade = false;  // false: the name could not be made, a flag per cell
  std::string name;
  std::string birth;
  std::string death;
};

// The tree pages' own state.
struct TreeState {
  // By person row: the person's first place (page and position) in tree 1, and in trees
  // 2 to 4 by slot; 0: not in that tree.
  Column<Long> Tree1Page{PersonTable::kRows};
  Column<Long> Tree1Position{PersonTable::kRows};
  Column<Slots<Long, 4>> TreePage{PersonTable::kRows};
  Column<Slots<Long, 4>> TreePosition{PersonTable::kRows};
  // The columns follow the reading tables when a large file grows them.
  void Grow(std::size_t personRows) {
    GrowColumns(personRows, Tree1Page, Tree1Position, TreePage, TreePosition);
  }
  TreeRoots roots;           // found by the first pass
  int TreePagesEnabled = 1;  // 0: the tree 1 root was given as "none", no tree pages
  std::array<TreeLayout, kTreeCount + 1> trees;  // index 1..4
  CellLines lines;                               // of the individual whose turn it is
  long TreeIndividualCount = 0;                  // own cells written in the second pass, all trees
  // The style's template with its style adjustments made, read once per run.
  // The run date is stamped into it once for all pages.
  std::string templateText;
  bool templateRead = false;
  bool titleInHeadOnly = false;  // the title marker stands in the template's head only
};

}  // namespace kinweave
