#include "gedcom/tables.h"

#include <algorithm>

#include "gedcom/identifier.h"

namespace kinweave {
namespace {

// The identifiers written as the letter and a plain number (no leading zero).
bool PlainNumber(std::string_view id, long long number) {
  return number > 0 && id.size() > 1 && id[1] != '0';
}

// Where numberedRows and seenNumbers keep an identifier with a plain number above the limit.
std::size_t NumberedIndex(const IdentifierRows& rows, long long number) {
  return static_cast<std::size_t>(number - rows.limit - 1);
}

// Registers a plain number above the limit by its number, which names it alone, without
// hashing its text (large files have mostly these); false when it was registered already.
bool RegisterOnceByNumber(IdentifierRows& rows, std::size_t index) {
  if (index >= rows.seenNumbers.size()) {
    rows.seenNumbers.resize(std::max(index + 1, 2 * rows.seenNumbers.size()));
  }
  if (rows.seenNumbers[index]) return false;
  rows.seenNumbers[index] = true;
  return true;
}

bool RegisterOnce(Column<Long>& idSlots, IdentifierRows& rows, std::string_view id) {
  const long long number = ClassicNumber(id, rows.letter);
  if (number >= 1 && number <= rows.limit) {
    if (idSlots[number] == number) return false;
    idSlots[number] = static_cast<Long>(number);
    return true;
  }
  const bool byNumber = number > rows.limit && PlainNumber(id, number) &&
                        NumberedIndex(rows, number) < IdentifierRows::kSeenNumbers;
  if (byNumber ? !RegisterOnceByNumber(rows, NumberedIndex(rows, number))
               : !rows.rowOf.emplace(id, 0).second) {
    return false;  // the row comes after the pre-scan
  }
  rows.waiting.emplace_back(id);
  return true;
}

bool Register(Column<Long>& idSlots, IdentifierRows& rows, std::string_view id) {
  if (RegisterOnce(idSlots, rows, id)) return true;
  auto [count, added] = rows.repeated.try_emplace(std::string(id), 1);
  RegisterOnce(idSlots, rows, DuplicateKey(id, ++count->second));
  return false;
}

// Keeps the row of an identifier with a plain number above the limit by its number, within
// a span that grows with the file, not with how large its numbers are; false when the row
// is not kept there.
bool NoteNumberedRow(IdentifierRows& rows, std::string_view id, long long number, long long row) {
  if (!PlainNumber(id, number)) return false;
  const std::size_t index = NumberedIndex(rows, number);
  const std::size_t span = 8 * rows.waiting.size() + 4096;
  if (index >= span) return false;
  if (index >= rows.numberedRows.size()) rows.numberedRows.resize(index + 1, 0);
  rows.numberedRows[index] = row;
  return true;
}

// The identifiers that take rows from `firstRow` up: numbers above the limit, or the rest.
void AssignFreeRows(Column<Long>& idSlots, IdentifierRows& rows, bool largeNumbers,
                    long long firstRow) {
  long long row = firstRow;
  for (const std::string& id : rows.waiting) {
    const long long number = ClassicNumber(id, rows.letter);
    if ((number > rows.limit) != largeNumbers) continue;
    while (row < static_cast<long long>(idSlots.size()) && idSlots[row] != 0) ++row;
    if (row > rows.lastRow) return;
    idSlots.Grow(static_cast<std::size_t>(row) + 1);
    idSlots[row] = largeNumbers ? static_cast<Long>(number) : kNamedRow;
    // Rows kept by number are found there (Row), not by hashing the text.
    if (!largeNumbers || !NoteNumberedRow(rows, id, number, row)) rows.rowOf[id] = row;
  }
}

long long Row(const Column<Long>& idSlots, const IdentifierRows& rows, std::string_view id);

void AssignWaiting(Column<Long>& idSlots, IdentifierRows& rows) {
  AssignFreeRows(idSlots, rows, true, kFirstRemapRow);
  AssignFreeRows(idSlots, rows, false, 1);
  rows.waiting = {};
  rows.settled = true;
  for (const auto& [id, count] : rows.repeated) {
    for (int n = 2; n <= count; ++n) {
      const long long row = Row(idSlots, rows, DuplicateKey(id, n));
      if (row != 0) rows.firstRowOf[row] = Row(idSlots, rows, id);
    }
  }
}

long long Row(const Column<Long>& idSlots, const IdentifierRows& rows, std::string_view id) {
  const long long number = ClassicNumber(id, rows.letter);
  if (number >= 1 && number <= rows.limit) return idSlots[number] == number ? number : 0;
  if (number > rows.limit && PlainNumber(id, number)) {
    const std::size_t index = NumberedIndex(rows, number);
    if (index < rows.numberedRows.size()) return rows.numberedRows[index];
  }
  const auto found = rows.rowOf.find(id);
  return found == rows.rowOf.end() ? 0 : found->second;
}

}  // namespace

std::string DuplicateKey(std::string_view id, int n) {
  return std::string(id) + '\x01' + std::to_string(n);
}

std::string SweepKey(const IdentifierRows& rows, const std::string& id,
                     std::unordered_map<std::string, int>& occurrence) {
  if (!rows.settled || rows.repeated.empty() || !rows.repeated.contains(id)) return id;
  const int n = ++occurrence[id];
  return n == 1 ? id : DuplicateKey(id, n);
}

void PersonTable::Grow(std::size_t count) {
  GrowColumns(count, PersonIdSlot, ParentFamily, SpouseFamily, ChildPosition, ClaimedParentFamilies,
              ChildOfFamilies, NameKey, SurnameInitial, RankParsePosition, ParsePosition, RankList);
}

void FamilyTable::Grow(std::size_t count) {
  GrowColumns(count, FamilyIdSlot, Husband, Wife, Children, MarriageYear, MarriageDate,
              MarriagePlace, MarriageRead);
}

bool RegisterIdentifier(PersonTable& persons, std::string_view id) {
  return Register(persons.PersonIdSlot, persons.ids, id);
}

bool RegisterIdentifier(FamilyTable& families, std::string_view id) {
  return Register(families.FamilyIdSlot, families.ids, id);
}

// The id column has grown to the last row taken; the other columns follow it, with one
// row to spare after the last one as in the classic tables.
void AssignWaitingRows(PersonTable& persons) {
  AssignWaiting(persons.PersonIdSlot, persons.ids);
  persons.Grow(persons.rows() + (persons.rows() > PersonTable::kRows ? 1 : 0));
}

void AssignWaitingRows(FamilyTable& families) {
  AssignWaiting(families.FamilyIdSlot, families.ids);
  families.Grow(families.rows() + (families.rows() > FamilyTable::kRows ? 1 : 0));
}

long long RowOf(const PersonTable& persons, std::string_view id) {
  return Row(persons.PersonIdSlot, persons.ids, id);
}

long long RowOf(const FamilyTable& families, std::string_view id) {
  return Row(families.FamilyIdSlot, families.ids, id);
}

}  // namespace kinweave
