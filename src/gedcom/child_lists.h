#pragma once

namespace kinweave {

struct PersonTable;
struct FamilyTable;

// After the first pass, when every family and FAMC line is known: completes each
// family's children with the people who name it only in a FAMC line (after the listed
// children, in file order), records for every person the families that hold them as a
// child, and settles the one parents' family that every page shows: among the person's
// FAMC families in line order (or, without FAMC lines, the families listing the person,
// in file order), the first with both a husband and a wife, else the first with either,
// else the first. A family's husband and wife hold it among their spouse families even
// where their records do not name it.
void SettleChildLists(PersonTable& persons, FamilyTable& families);

// The first of the person's spouse families whose husband or wife the person is; 0 when
// none. The family that the person's name and child row link to.
long FirstOwnFamily(const PersonTable& persons, const FamilyTable& families, long person);

// The slot of the person among the family's children; 0 when the family has none such.
long ChildSlotOf(const FamilyTable& families, long family, long person);

}  // namespace kinweave
