#include "gedcom/tables.h"

#include "gedcom/numeric_value.h"

namespace kinweave {
namespace {

long long RemapRowHolding(const RemapRows& remap, long long number) {
  const auto found = remap.rowOf.find(number);
  return found == remap.rowOf.end() ? number : found->second;
}

long long AssignRemapRow(Column<Long>& idSlots, RemapRows& remap, long long lastRow,
                         long long number) {
  const Long stored = ToLong(number);
  long long row = remap.firstFreeCandidate;
  while (row <= lastRow && idSlots[row] != 0) ++row;
  if (row > lastRow) {
    remap.firstFreeCandidate = row;
    return 0;
  }
  idSlots[row] = stored;
  remap.rowOf.emplace(number, row);  // the first row holding a number is the one found
  remap.firstFreeCandidate = row + 1;
  return row;
}

}  // namespace

long long PersonRow(const PersonTable& persons, long long number) {
  if (number <= kMaxIndividual) return number;
  return RemapRowHolding(persons.remap, number);
}

long long FamilyRow(const FamilyTable& families, long long number) {
  if (number <= kMaxFamily) return number;
  return RemapRowHolding(families.remap, number);
}

long long AssignPersonRemapRow(PersonTable& persons, long long number) {
  return AssignRemapRow(persons.PersonIdSlot, persons.remap, kMaxIndividual, number);
}

long long AssignFamilyRemapRow(FamilyTable& families, long long number) {
  return AssignRemapRow(families.FamilyIdSlot, families.remap, kMaxFamily, number);
}

}  // namespace kinweave
