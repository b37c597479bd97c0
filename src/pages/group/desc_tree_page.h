#pragma once

#include <string>
#include <string_view>

#include "gedcom/tables.h"

namespace kinweave {

struct Run;
struct CurrentRecord;
struct GroupStates;

// What the fill steps add on a group page drawn as a descendant tree (template 61), and
// the finishing that takes the place of the classic one.

// A grandparent's born and died texts: the year, a comma when a region follows, a
// non-breaking blank, the region ("1850,&nbsp;Virginia", "1850&nbsp;"); a birth known only
// from the christening reads "Chr.1850,&nbsp;Virginia".
std::string GrandparentBornText(const CurrentRecord& c);
std::string GrandparentDiedText(const CurrentRecord& c);

// The year of the family's marriage as the pages show it: 0 when it is unknown or when
// either spouse is private.
long ShownMarriageYear(const Run& run, const GroupStates& states, long family);

// A grandparent's born and died texts and the grandparents' marriage year, as the
// grandparent fill takes them.
struct GrandparentEvents {
  std::string born, died;
  long marriageYear = 0;
};
// The grandparent fill's additions for role ("husbfath", "wifemoth", ...): born and died
// texts and, for a father, the year of the grandparents' marriage.
void FillGrandparentEvents(std::string& text, const std::string& role,
                           const GrandparentEvents& events);
// Ends a filled child's box: its icon comment becomes a line break, and the break after
// the box goes.
void CloseChildBox(std::string& text, const std::string& code);

// Adds the rows of children 16 on to a new page, in pairs like the rows of the template:
// child 15's row takes child 16 beside it, and each further row two children.
void GrowDescTreeChildRows(std::string& text, long children);

// The comment that opens the row of the pair holding child slot n: "<!--8-->" for 1 and 2,
// "<!--10-->" for 3 and 4, ...
std::string ChildRowComment(long slot);

// The number of the child slot whose "chilname" marker begins at pos (0: unknown).
long SlotOfChildName(std::string_view text, std::size_t pos);

// Erases the first occurrence of each couple marker left (the grandparents' fields, then
// the spouses'; the husband's before the wife's), one marker after another, as erasing
// each in turn from the whole page would.
void EraseLeftoverCoupleMarkers(std::string& text);

// Puts a spouse's photo link at its place beside the name.
void InsertSpousePhoto(std::string& text, Spouse who, std::string_view link);

// The finishing of one page: spouse icons, the empty parts of the tree collapsed, every
// placeholder left cleared.
void PruneDescTreePage(const Run& run, const GroupStates& states, long family, bool chrFallback,
                       std::string& text);

}  // namespace kinweave
