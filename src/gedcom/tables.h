#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "gedcom/checked_column.h"

namespace kinweave {

inline constexpr long long kMaxIndividual = 30000;
inline constexpr long long kMaxFamily = 15000;
inline constexpr long long kFirstRemapRow = 4000;
inline constexpr int kMaxChildren = 15;
inline constexpr int kMaxSpouseFamilies = 5;
inline constexpr int kMaxTreePages = 2000;

using Integer = std::int16_t;
using Long = std::int32_t;

// Remap rows for identifier numbers above a table's limit. Rows are only ever taken,
// never given back, so the first free row moves forward; the map answers "which row
// holds number n" without scanning.
struct RemapRows {
  std::unordered_map<long long, long long> rowOf;
  long long firstFreeCandidate = kFirstRemapRow;
};

// One row per individual number; rows 0..30001, row 0 = none, row 30001 never filled.
struct PersonTable {
  static constexpr std::size_t kRows = kMaxIndividual + 2;

  Column<Long> PersonIdSlot{kRows};
  Column<Integer> ParentFamily{kRows};
  Column<Slots<Integer, kMaxSpouseFamilies>> SpouseFamily{kRows};
  Column<Integer> ChildPosition{kRows};
  // Rank columns: indexed by individual number when filled, permuted by the name sort.
  Column<std::string> NameKey{kRows};
  Column<std::string> SurnameInitial{kRows};
  Column<Integer> RankParsePosition{kRows};
  Column<Integer> ParsePosition{kRows};
  Column<Integer> RankList{kRows};  // parse order k -> individual number
  // Notes, sources, photos, privacy
  Column<Integer> NoteRecordRef{kRows};
  Column<Integer> HasNote{kRows};
  Column<Integer> IndividualNotePage{kRows};
  Column<Integer> SourceRecordRef{kRows};
  Column<Integer> HasSource{kRows};
  Column<Integer> IndividualSourcePage{kRows};
  Column<Integer> PhotoRow{kRows};
  Column<Integer> ThumbColumn{kRows};
  Column<Integer> PrivateFlag{kRows};
  // Tree placement: tree 1, and trees 2..4 by slot
  Column<Long> Tree1Page{kRows};
  Column<Long> Tree1Position{kRows};
  Column<Slots<Long, 4>> TreePage{kRows};
  Column<Slots<Long, 4>> TreePosition{kRows};
  RemapRows remap;
};

// The group-page links of one spouse of a family.
struct SpouseLinks {
  Integer NotePage = 0;
  Integer SourcePage = 0;
  Integer NoteHolder = 0;
  Integer PhotoHolder = 0;
};

enum class Spouse { Husband, Wife };

// One row per family number; rows 0..15001, row 0 = none, row 15001 never filled.
struct FamilyTable {
  static constexpr std::size_t kRows = kMaxFamily + 2;

  Column<Long> FamilyIdSlot{kRows};
  Column<Integer> Husband{kRows};
  Column<Integer> Wife{kRows};
  Column<Slots<Integer, kMaxChildren>> Children{kRows};
  Column<Integer> MarriageYear{kRows};
  // The marriage date and place as read from the family record, kept until the page
  // exists (a family record may stand before its members).
  Column<std::string> MarriageDate{kRows};
  Column<std::string> MarriagePlace{kRows};
  Column<Integer> MarriageRead{kRows};
  Column<Integer> GroupPageWritten{kRows};
  Column<SpouseLinks> HusbandLinks{kRows};
  Column<SpouseLinks> WifeLinks{kRows};
  RemapRows remap;

  Column<Integer>& Partner(Spouse who) { return who == Spouse::Husband ? Husband : Wife; }
  Column<SpouseLinks>& Links(Spouse who) {
    return who == Spouse::Husband ? HusbandLinks : WifeLinks;
  }
};

// The row of an individual number: n itself up to 30000, above that the remap row in
// 4000..30000 that holds n. Returns n unchanged when no row holds it.
long long PersonRow(const PersonTable& persons, long long number);

// The row of a family number: f itself up to 15000, above that the remap row in
// 4000..15000 that holds f. Returns f unchanged when no row holds it.
long long FamilyRow(const FamilyTable& families, long long number);

// Gives number (above the limit) the first free row in 4000..limit: its id slot becomes
// the number. Returns the row, or 0 when no row is free.
long long AssignPersonRemapRow(PersonTable& persons, long long number);
long long AssignFamilyRemapRow(FamilyTable& families, long long number);

}  // namespace kinweave
