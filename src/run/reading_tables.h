#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/checked_column.h"
#include "run/integers.h"
#include "run/text_hash.h"

namespace kinweave {

// The reading tables: what the GEDCOM file says, one row per record. gedcom/tables.h
// holds the steps that give records their rows and find them.

// The classic table sizes: identifiers I1..I30000 and F1..F15000 own the row of their
// number. Records beyond them take rows after these, up to the last rows below.
inline constexpr long long kMaxIndividual = 30000;
inline constexpr long long kMaxFamily = 15000;
inline constexpr long long kFirstRemapRow = 4000;
inline constexpr long long kLastIndividualRow = 2000000;
inline constexpr long long kLastFamilyRow = 1000000;
// The classic slots of children per family and spouse families per person; the tables
// hold more, after them.
inline constexpr int kMaxChildren = 15;
inline constexpr int kMaxSpouseFamilies = 5;
inline constexpr int kMaxTreePages = 2000;

// Which row each identifier of one record kind holds. A classic identifier up to the
// table's limit ("I12", "F7") owns the row of its number. Every other identifier waits, in
// file order, until the pre-scan has registered all classic ones, and then takes a free row:
// numbers above the limit from row 4000 up (the rows they have always had), identifiers
// without a classic number from row 1 up. When the classic rows are all taken, the rest
// follow on after them (limit + 1 up) to lastRow. Rows are only ever taken, never given back.
struct IdentifierRows {
  IdentifierRows(char kindLetter, long long classicRows, long long finalRow)
      : letter(kindLetter), limit(classicRows), lastRow(finalRow) {}

  char letter;        // 'I' or 'F'
  long long limit;    // 30000 or 15000
  long long lastRow;  // the last row a record can take
  // identifiers without a classic row -> their row (0 until the pre-scan ends); not those
  // that numberedRows keeps
  TextMap<long long> rowOf;
  // The identifiers written as the letter and a plain number above the classic ones that
  // the pre-scan has registered, by their number less limit + 1 (below kSeenNumbers).
  // Kept after the pre-scan, as rowOf is, so that an identifier registered twice is known.
  std::vector<bool> seenNumbers;
  static constexpr std::size_t kSeenNumbers = std::size_t{1} << 24;
  std::vector<std::string> waiting;  // registered, not yet given a row; file order
  // Identifiers that more than one record has -> how many records have it. The second
  // and later such records are registered under DuplicateKey and get rows of their own.
  TextMap<int> repeated;
  // The rows of identifiers written as the letter and a number above the classic ones, with
  // no leading zero, by their number less limit + 1, so that finding one needs no hashing
  // (0: no such identifier has a row). Numbers past its end are looked up in rowOf.
  std::vector<long long> numberedRows;
  // Rows of the second and later records of one identifier -> the first record's row.
  std::unordered_map<long long, long long> firstRowOf;
  bool settled = false;  // the pre-scan has given every identifier its row
};

// The id slot of a row taken by an identifier without a classic number.
inline constexpr Long kNamedRow = -1;

// One row per individual; rows 0..30001 at first (row 0 = none), grown by the pre-scan
// when records take rows beyond the classic ones.
struct PersonTable {
  static constexpr std::size_t kRows = kMaxIndividual + 2;
  // The number of rows (the last row is rows() - 1).
  std::size_t rows() const { return PersonIdSlot.size(); }
  void Grow(std::size_t count);

  // n for @I<n>@; in a row from 4000 up the number above 30000 as written; kNamedRow for
  // an identifier without a classic number; 0 = empty row.
  Column<Long> PersonIdSlot{kRows};
  // The family whose husband and wife are shown as the person's parents (see
  // SettleChildLists); 0 = none.
  Column<Integer> ParentFamily{kRows};
  Column<GrowingSlots<Integer, kMaxSpouseFamilies>> SpouseFamily{kRows};  // FAMS order
  // The person's slot among the children of ParentFamily; 0 = none.
  Column<Integer> ChildPosition{kRows};
  // The families of the person's level-1 FAMC lines, in line order, each once.
  Column<std::vector<Integer>> ClaimedParentFamilies{kRows};
  // Every family whose children include the person, in file order of the families.
  Column<std::vector<Integer>> ChildOfFamilies{kRows};
  std::vector<Integer> FileOrder;  // rows of the individual records in file order
  // Rank columns: indexed by individual number when filled, permuted by the name sort.
  Column<std::string> NameKey{kRows};
  Column<std::string> SurnameInitial{kRows};
  Column<Integer> RankParsePosition{kRows};
  Column<Integer> ParsePosition{kRows};
  Column<Integer> RankList{kRows};  // parse order k -> individual number
  IdentifierRows ids{'I', kMaxIndividual, kLastIndividualRow};
};

enum class Spouse { Husband, Wife };

// One row per family; rows 0..15001 at first (row 0 = none), grown like the person table.
struct FamilyTable {
  static constexpr std::size_t kRows = kMaxFamily + 2;
  std::size_t rows() const { return FamilyIdSlot.size(); }
  void Grow(std::size_t count);

  Column<Long> FamilyIdSlot{kRows};  // as PersonIdSlot, for @F<f>@ and numbers above 15000
  Column<Integer> Husband{kRows};
  Column<Integer> Wife{kRows};
  // CHIL order, each child once, then the children who name the family only in a FAMC
  // line (complete once SettleChildLists has run).
  Column<GrowingSlots<Integer, kMaxChildren>> Children{kRows};
  Column<Integer> MarriageYear{kRows};
  // The marriage date and place as read from the family record, kept until the page
  // exists (a family record may stand before its members).
  Column<std::string> MarriageDate{kRows};
  Column<std::string> MarriagePlace{kRows};
  Column<Integer> MarriageRead{kRows};
  IdentifierRows ids{'F', kMaxFamily, kLastFamilyRow};
  std::vector<Integer> FileOrder;  // rows of the family records in file order

  Column<Integer>& Partner(Spouse who) { return who == Spouse::Husband ? Husband : Wife; }
  const Column<Integer>& Partner(Spouse who) const {
    return who == Spouse::Husband ? Husband : Wife;
  }
};

}  // namespace kinweave
