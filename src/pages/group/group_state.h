#pragma once

#include <deque>
#include <string>
#include <unordered_map>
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

// What the group page steps keep through a run.
struct GroupState {
  // By family row: the family's group page exists (1), and its spouses' links.
  Column<Integer> GroupPageWritten{FamilyTable::kRows};
  Column<SpouseLinks> HusbandLinks{FamilyTable::kRows};
  Column<SpouseLinks> WifeLinks{FamilyTable::kRows};
  // By family row: the text of the family's page in the page store, from its making until
  // it is filed into its block, so that the fills find it without looking up its name.
  Column<std::string*> PageText{FamilyTable::kRows};
  Column<SpouseLinks>& Links(Spouse who) {
    return who == Spouse::Husband ? HusbandLinks : WifeLinks;
  }
  // The columns follow the reading tables when a large file grows them.
  void Grow(std::size_t familyRows) {
    GrowColumns(familyRows, GroupPageWritten, PageText, HusbandLinks, WifeLinks);
  }

  // The group page template, read from the program folder once per run.
  std::string templateText;
  bool templateRead = false;
  // Families whose page has had its run date and title put in by a header fill: outside
  // text cannot bring those markers back, so later header fills need not look again.
  std::vector<bool> headerFilled;
  // The rows of children 16 on, by family, until the page is finished.
  std::unordered_map<long, std::vector<std::string>> extraRows;
  GroupFiling filing;
};

}  // namespace kinweave
