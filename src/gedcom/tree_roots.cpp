/*
 * Finds the root individual of each tree by looking at one record at a time (run.current). A typed
 * root name is split into name parts and an optional birth year, then compared with the record
 * without regard to letter case. The first match fills TreeRoots. With no tree-1 name, the
 * individual with the latest usable birth year is kept instead.
 */
#include "gedcom/tree_roots.h"

#include "gedcom/event_parser.h"
#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "run/ascii_case.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

// Caps the year text taken from inside the parentheses at 100 characters.
constexpr std::size_t kMaxRootYearLength = 100;

bool PartMatches(std::string_view rootPart, std::string_view personPart) {
  // An empty root part matches any value, so a blank name box matches everyone.
  return rootPart.empty() || EqualNoCase(rootPart, personPart);
}

void MatchRoot(const RootName& root, const CurrentRecord& person, Integer& rootPerson) {
  // Fills rootPerson only while it is still 0, so the first matching record wins and later matches
  // leave it alone.
  if (rootPerson == 0 && MatchesRoot(root, person)) rootPerson = person.CurrentPerson;
}

}  // namespace

RootName ParseRootName(const std::string& first, const std::string& middle,
                       const std::string& last) {
  RootName root{first, middle, last, {}};
  const std::size_t open = last.find('(');
  if (open == std::string::npos) return root;
  // "(1867)" with no name before it throws RunError with kErrInvalidArgument.
  if (open == 0) throw RunError(kErrInvalidArgument, "root year without a last name");
  const std::size_t close = last.find(')', open + 1);
  // The year runs from "(" to ")", or to the end when there is no ")"; text after ")" is dropped.
  // Example: "Smith (1867)" has open=6 and close=11, so the year is substr(7, 4) = "1867".
  root.year = last.substr(open + 1, std::min(close == std::string::npos ? last.size() : close,
                                             open + 1 + kMaxRootYearLength) -
                                        (open + 1));
  // Blanks before "(" are trimmed, so "Smith (1867)" gives the last name "Smith".
  std::size_t end = open;
  while (end > 0 && last[end - 1] == ' ') --end;
  root.last = last.substr(0, end);
  return root;
}

bool MatchesRoot(const RootName& root, const CurrentRecord& person) {
  if (!PartMatches(root.last, person.Surname)) return false;
  // Compared as text, not as numbers, against the four-character year window.
  if (!root.year.empty() && !EqualNoCase(root.year, RecordBirthYear(person.RecordText))) {
    return false;
  }
  return PartMatches(root.middle, person.GivenName2) && PartMatches(root.first, person.GivenName1);
}

std::string RecordBirthYear(std::string_view record) {
  // Uses the default latest year 2020, not the run date.
  return YearWindow(EventValue(record, "1 BIRT", "2 DATE"));
}

void MatchTree1Root(const Run& run, TreeRoots& roots) {
  const RunSettings& s = run.settings;
  MatchRoot(ParseRootName(s.FirstNameText, s.MiddleNameText, s.LastNameText), run.current,
            roots.tree1);
}

void FindRoot1Latest(const Run& run, TreeRoots& roots) {
  const RunSettings& s = run.settings;
  if (!s.FirstNameText.empty() || !s.MiddleNameText.empty() || !s.LastNameText.empty()) return;
  // A BC date is skipped here, because its window would read "1996 BC" as 1996.
  if (IsBeforeCommonEra(EventValue(run.current.RecordText, "1 BIRT", "2 DATE"))) return;
  const std::string year = RecordBirthYear(run.current.RecordText);
  const double value = NumericValue(year);
  // Example: the window " 850" gives 850, which is below 1000 and is skipped.
  if (value < 1000 || value > LatestYear(run.runDate)) return;
  // Strict < keeps the earlier of two equal years. The starting "1" lets the first usable year
  // replace it.
  if (NumericValue(roots.latestBirthYear) < value) {
    roots.latestBirthYear = year;
    roots.tree1 = run.current.CurrentPerson;
  }
}

void MatchTreeRoots234(const Run& run, TreeRoots& roots) {
  const RunSettings& s = run.settings;
  for (int tree = 2; tree <= 4; ++tree) {
    const RootName root =
        ParseRootName(s.RootFirstName[tree], s.RootMiddleName[tree], s.RootLastName[tree]);
    if (root.IsEmpty()) {
      // A cleared name box resets the root on every call, dropping one found earlier.
      roots.others[tree] = 0;
      continue;
    }
    MatchRoot(root, run.current, roots.others[tree]);
  }
}

}  // namespace kinweave
