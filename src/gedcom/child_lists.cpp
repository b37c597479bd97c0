#include "gedcom/child_lists.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "gedcom/tables.h"
#include "run/integers.h"

namespace kinweave {
namespace {

// Children are kept without gaps, so the last filled slot is their number.
long ChildCount(const FamilyTable& families, long family) {
  return static_cast<long>(families.Children[family].LastFilled());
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

bool Holds(const std::vector<Integer>& list, long value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool NamesAsSpouse(const PersonTable& persons, long person, long family) {
  const auto& slots = persons.SpouseFamily[person];
  for (long k = 1; k <= slots.LastSlot(); ++k) {
    if (slots[k] == family) return true;
  }
  return false;
}

// A reference to a repeated identifier finds the first record with it; where that record
// does not name the family and a later one does, the family's member is the later one.
void ResolveRepeatedMembers(const PersonTable& persons, FamilyTable& families) {
  std::unordered_map<long long, std::vector<long long>> laterRows;
  for (const auto& [later, first] : persons.ids.firstRowOf) laterRows[first].push_back(later);
  if (laterRows.empty()) return;
  auto member = [&](long person, auto names) -> long {
    const auto later = laterRows.find(person);
    if (later == laterRows.end() || names(person)) return person;
    for (const long long row : later->second) {
      if (names(row)) return row;
    }
    return person;
  };
  for (const Integer family : families.FileOrder) {
    for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
      Integer& spouse = families.Partner(who)[family];
      spouse = static_cast<Integer>(
          member(spouse, [&](long p) { return NamesAsSpouse(persons, p, family); }));
    }
    auto& children = families.Children[family];
    for (long slot = 1; slot <= children.LastSlot() && children[slot] != 0; ++slot) {
      children.Set(slot, static_cast<Integer>(member(children[slot], [&](long p) {
                     return Holds(persons.ClaimedParentFamilies[p], family);
                   })));
    }
  }
}

// A family is a family of its husband and wife even where their records do not name it
// (a later record of a repeated identifier, or a FAMS line left out): it comes after the
// families they name.
void AddUnnamedSpouseFamilies(PersonTable& persons, const FamilyTable& families) {
  for (const Integer family : families.FileOrder) {
    for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
      const long spouse = families.Partner(who)[family];
      if (spouse == 0 || NamesAsSpouse(persons, spouse, family)) continue;
      auto& slots = persons.SpouseFamily[spouse];
      slots.Set(slots.LastFilled() + 1, static_cast<Integer>(family));
    }
  }
}

}  // namespace

long ChildSlotOf(const FamilyTable& families, long family, long person) {
  const auto& children = families.Children[family];
  for (long slot = 1; slot <= children.LastSlot() && children[slot] != 0; ++slot) {
    if (children[slot] == person) return slot;
  }
  return 0;
}

long FirstOwnFamily(const PersonTable& persons, const FamilyTable& families, long person) {
  const auto& slots = persons.SpouseFamily[person];
  for (long k = 1; k <= slots.LastSlot(); ++k) {
    const long family = slots[k];
    if (family != 0 && (families.Husband[family] == person || families.Wife[family] == person)) {
      return family;
    }
  }
  return 0;
}

void SettleChildLists(PersonTable& persons, FamilyTable& families) {
  ResolveRepeatedMembers(persons, families);
  AddUnnamedSpouseFamilies(persons, families);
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
