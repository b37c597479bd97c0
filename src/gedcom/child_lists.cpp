#include "gedcom/child_lists.h"

#include <algorithm>
#include <vector>

#include "gedcom/tables.h"
#include "run/integers.h"

namespace kinweave {
namespace {

long ChildCount(const FamilyTable& families, long family) {
  const auto& children = families.Children[family];
  long count = 0;
  for (long slot = 1; slot <= children.LastSlot() && children[slot] != 0; ++slot) count = slot;
  return count;
}

// The people who name a family in a FAMC line without being listed by it come after its
// listed children, in file order.
void AddClaimingChildren(const PersonTable& persons, FamilyTable& families) {
  for (const Integer person : persons.FileOrder) {
    for (const Integer family : persons.ClaimedParentFamilies[person]) {
      if (ChildSlotOf(families, family, person) != 0) continue;
      families.Children[family].Set(ChildCount(families, family) + 1, person);
    }
  }
}

void RecordChildOfFamilies(PersonTable& persons, const FamilyTable& families) {
  for (const Integer family : families.FileOrder) {
    const long count = ChildCount(families, family);
    for (long slot = 1; slot <= count; ++slot) {
      std::vector<Integer>& of = persons.ChildOfFamilies[families.Children[family][slot]];
      if (std::find(of.begin(), of.end(), family) == of.end()) of.push_back(family);
    }
  }
}

long ChosenParents(const PersonTable& persons, const FamilyTable& families, long person) {
  const std::vector<Integer>& claimed = persons.ClaimedParentFamilies[person];
  const std::vector<Integer>& candidates =
      claimed.empty() ? persons.ChildOfFamilies[person] : claimed;
  long either = 0;
  for (const Integer family : candidates) {
    const bool husband = families.Husband[family] != 0;
    const bool wife = families.Wife[family] != 0;
    if (husband && wife) return family;
    if (either == 0 && (husband || wife)) either = family;
  }
  // A family without spouses shows no parents, but stays the person's family as a child.
  if (either == 0 && !candidates.empty()) either = candidates.front();
  return either;
}

}  // namespace

long ChildSlotOf(const FamilyTable& families, long family, long person) {
  const auto& children = families.Children[family];
  for (long slot = 1; slot <= children.LastSlot() && children[slot] != 0; ++slot) {
    if (children[slot] == person) return slot;
  }
  return 0;
}

void SettleChildLists(PersonTable& persons, FamilyTable& families) {
  AddClaimingChildren(persons, families);
  RecordChildOfFamilies(persons, families);
  for (const Integer person : persons.FileOrder) {
    const long parents = ChosenParents(persons, families, person);
    persons.ParentFamily[person] = static_cast<Integer>(parents);
    persons.ChildPosition[person] =
        static_cast<Integer>(parents == 0 ? 0 : ChildSlotOf(families, parents, person));
  }
}

}  // namespace kinweave
