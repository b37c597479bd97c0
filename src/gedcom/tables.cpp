#include "gedcom/tables.h"

#include "gedcom/identifier.h"

namespace kinweave {
namespace {

void Register(Column<Long>& idSlots, IdentifierRows& rows, std::string_view id) {
  const long long number = ClassicNumber(id, rows.letter);
  if (number >= 1 && number <= rows.limit) {
    idSlots[number] = static_cast<Long>(number);
  } else {
    rows.waiting.emplace_back(id);
  }
}

// The identifiers that take rows from `firstRow` up: numbers above the limit, or the rest.
void AssignFreeRows(Column<Long>& idSlots, IdentifierRows& rows, bool largeNumbers,
                    long long firstRow) {
  long long row = firstRow;
  for (const std::string& id : rows.waiting) {
    const long long number = ClassicNumber(id, rows.letter);
    if ((number > rows.limit) != largeNumbers || rows.rowOf.count(id) != 0) continue;
    while (row <= rows.limit && idSlots[row] != 0) ++row;
    if (row > rows.limit) return;
    idSlots[row] = largeNumbers ? static_cast<Long>(number) : kNamedRow;
    rows.rowOf.emplace(id, row);
  }
}

void AssignWaiting(Column<Long>& idSlots, IdentifierRows& rows) {
  AssignFreeRows(idSlots, rows, true, kFirstRemapRow);
  AssignFreeRows(idSlots, rows, false, 1);
  rows.waiting = {};
}

long long Row(const Column<Long>& idSlots, const IdentifierRows& rows, std::string_view id) {
  const long long number = ClassicNumber(id, rows.letter);
  if (number >= 1 && number <= rows.limit) return idSlots[number] == number ? number : 0;
  const auto found = rows.rowOf.find(id);
  return found == rows.rowOf.end() ? 0 : found->second;
}

}  // namespace

void RegisterIdentifier(PersonTable& persons, std::string_view id) {
  Register(persons.PersonIdSlot, persons.ids, id);
}

void RegisterIdentifier(FamilyTable& families, std::string_view id) {
  Register(families.FamilyIdSlot, families.ids, id);
}

void AssignWaitingRows(PersonTable& persons) {
  AssignWaiting(persons.PersonIdSlot, persons.ids);
}

void AssignWaitingRows(FamilyTable& families) {
  AssignWaiting(families.FamilyIdSlot, families.ids);
}

long long RowOf(const PersonTable& persons, std::string_view id) {
  return Row(persons.PersonIdSlot, persons.ids, id);
}

long long RowOf(const FamilyTable& families, std::string_view id) {
  return Row(families.FamilyIdSlot, families.ids, id);
}

}  // namespace kinweave
