#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "run/checked_column.h"
#include "run/integers.h"
#include "run/reading_tables.h"

namespace kinweave {

// The group-page links of one spouse of a family.
struct SpouseLinks {
  Integer NotePage = 0;
  Integer SourcePage = 0;
  Integer NoteHolder = 0;
  Integer PhotoHolder = 0;
};

// The filing of finished pages into their block files while the third pass goes on: a
// family's page is finished once the last person whose third-pass fills can load it has
// had their turn, and a block of five once all its families' pages are.
struct GroupFiling {
  bool active = false;   // the third pass has taken the persons in first-pass order so far
  std::size_t turn = 0;  // the persons of FileOrder the third pass is done with
  // (the turn after which the family's page is finished, family), by turn
  std::vector<std::pair<std::size_t, long>> lastTurns;
  std::size_t nextLast = 0;         // the first of lastTurns still to come
  std::vector<int> openPages;       // by block: pages the third pass can still change
  std::vector<bool> filed;          // by block: written to its block file
  std::deque<std::size_t> waiting;  // finished blocks left while the page writer was busy
};

// What a fill of a family's group page edits: the page, the rows of its children 16 on
// (put after row 15 once every fill is made) and whether a header fill has been made.
struct GroupPageParts {
  std::string text;
  std::vector<std::string> extraRows;
  // The run date and title are in: a header fill put them in, and outside text cannot
  // bring their markers back, so later header fills need not look again.
  bool headerFilled = false;
};

// One fill of a family's page. The passes keep a family's fills, with the values they put
// in, in the order they come; the page is made from the group template by them, in that
// order, when it is filed. A fill that fails leaves the page as far as it got and is
// counted (or ends the run, as its step would), as if it had been made where it came.
using GroupPageFill = std::function<void(GroupPageParts& page)>;

// The fills kept for one family's page and what becomes of a failing one.
struct GroupPageFills {
  struct Kept {
    GroupPageFill fill;
    std::string_view failureCode;  // empty: a failure is counted; else it ends the run
  };
  std::vector<Kept> fills;
};

// What the group page steps keep through a run.
struct GroupState {
  // By family row: the family's group page exists (1), and its spouses' links.
  Column<Integer> GroupPageWritten{FamilyTable::kRows};
  Column<SpouseLinks> HusbandLinks{FamilyTable::kRows};
  Column<SpouseLinks> WifeLinks{FamilyTable::kRows};
  // By family row: the fills of the family's page, from its making until it is filed.
  Column<GroupPageFills> PageFills{FamilyTable::kRows};
  Column<SpouseLinks>& Links(Spouse who) {
    return who == Spouse::Husband ? HusbandLinks : WifeLinks;
  }
  // The columns follow the reading tables when a large file grows them.
  void Grow(std::size_t familyRows) {
    GrowColumns(familyRows, GroupPageWritten, PageFills, HusbandLinks, WifeLinks);
  }

  // The group page template, read from the program folder once per run.
  std::string templateText;
  bool templateRead = false;
  GroupFiling filing;
};

}  // namespace kinweave
