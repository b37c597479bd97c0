#pragma once

#include <string>
#include <string_view>

#include "run/checked_column.h"
#include "run/integers.h"

namespace kinweave {

struct Run;
struct CurrentRecord;

// The root individual of each tree as the first pass finds them by the root names (0:
// none). The reading step fills it; the tree pages keep it.
struct TreeRoots {
  Integer tree1 = 0;
  Slots<Integer, 4> others;  // trees 2..4
  // With no tree-1 name given: the latest usable birth year seen so far, whose individual
  // is tree1.
  std::string latestBirthYear = "1";
  long Of(int tree) const { return tree == 1 ? tree1 : others[tree]; }
};

// A root name as typed: a last name may carry a birth year in parentheses, Smith(1867)
// or Smith (1867).
struct RootName {
  std::string first, middle, last, year;
  bool IsEmpty() const { return first.empty() && middle.empty() && last.empty() && year.empty(); }
};

// Splits the year off the last name. A "(" at the start of the last name fails (error 5).
RootName ParseRootName(const std::string& first, const std::string& middle,
                       const std::string& last);

// Every non-empty part of the root name equals the person's part, ignoring letter case;
// the year is compared with the year window of the person's birth date.
bool MatchesRoot(const RootName& root, const CurrentRecord& person);

// The birth year window of a record: the DATE of its "1 BIRT" block, no christening
// fallback, no clearing.
std::string RecordBirthYear(std::string_view record);

// The first individual in file order that matches the tree-1 root name becomes the tree-1
// root.
void MatchTree1Root(const Run& run, TreeRoots& roots);
// With all three tree-1 name boxes empty: the individual with the latest usable birth
// year (1000..2020) becomes the tree-1 root, the first in file order among equal years.
void FindRoot1Latest(const Run& run, TreeRoots& roots);
// Trees 2 to 4: the first match of the stored root names; no names, no root.
void MatchTreeRoots234(const Run& run, TreeRoots& roots);

}  // namespace kinweave
