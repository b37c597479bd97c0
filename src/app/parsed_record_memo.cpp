/*
 * Stores the 19 name, birth and death fields parsed from each individual record of one pass, so
 * that a later pass can copy them back instead of parsing again. Keep appends an entry and appends
 * the fields' text to the current chunk. Restore hands the entries out in order through next_, so
 * records must come in the order they were kept. Clear drops everything.
 */
#include "app/parsed_record_memo.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

namespace kinweave {
namespace {

// The fields that parsing a record's name, birth and death sets.
using Field = std::string CurrentRecord::*;
// The order of this table fixes the order of the fields inside a chunk and in an entry's lengths;
// Keep and Restore both walk it.
constexpr std::array<Field, ParsedRecordMemo::kFields> kFieldsKept = {
    &CurrentRecord::DisplayName,
    &CurrentRecord::GivenName1,
    &CurrentRecord::GivenName2,
    &CurrentRecord::Surname,
    &CurrentRecord::Sex,
    &CurrentRecord::BirthDateText,
    &CurrentRecord::BirthPlace,
    &CurrentRecord::BirthYear,
    &CurrentRecord::BirthTown,
    &CurrentRecord::BirthRegion,
    &CurrentRecord::BirthPlaceShort,
    &CurrentRecord::ChrDateText,
    &CurrentRecord::ChrPlace,
    &CurrentRecord::DeathDateText,
    &CurrentRecord::DeathPlace,
    &CurrentRecord::DeathYear,
    &CurrentRecord::DeathTown,
    &CurrentRecord::DeathRegion,
    &CurrentRecord::DeathPlaceShort};

// A record is recognised by its person, its text size and this hash. Two different texts with
// equal size and equal hash would be taken as the same record.
std::uint64_t TextHash(const std::string& text) {
  return std::hash<std::string_view>{}(text);
}

}  // namespace

// The size of a chunk of kept fields.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

void ParsedRecordMemo::Keep(const CurrentRecord& record) {
  // An entry starts out kept. Its chunk and start are filled in only if it stays kept.
  Entry entry{0,    0, record.RecordText.size(), TextHash(record.RecordText), record.CurrentPerson,
              true, {}};
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < kFields; ++i) {
    const std::string& value = record.*kFieldsKept[i];
    // A field too long to note leaves the record to be parsed again.
    if (value.size() > std::numeric_limits<std::uint16_t>::max()) entry.kept = false;
    // Once one field is too long, every later length is also 0. The entry is still pushed, so
    // entry positions keep matching the record order.
    entry.lengths[i] = entry.kept ? static_cast<std::uint16_t>(value.size()) : 0;
    bytes += value.size();
  }
  if (entry.kept) {
    // A new chunk is opened when the fields would exceed the current capacity, so appending never
    // moves a chunk. A record larger than 1 MiB gets a chunk of its own size. For example, with a
    // capacity of 1,048,576 and 1,048,500 bytes used, a 100-byte record opens a new chunk.
    if (values_.empty() || values_.back().size() + bytes > values_.back().capacity()) {
      values_.emplace_back().reserve(std::max(kChunkBytes, bytes));
    }
    std::string& chunk = values_.back();
    entry.chunk = static_cast<std::uint32_t>(values_.size() - 1);
    entry.start = static_cast<std::uint32_t>(chunk.size());
    for (const Field field : kFieldsKept) chunk += record.*field;
  }
  entries_.push_back(entry);
}

bool ParsedRecordMemo::Matches(const Entry& entry, const CurrentRecord& record) const {
  return entry.kept && entry.person == record.CurrentPerson &&
         entry.textSize == record.RecordText.size() &&
         entry.textHash == TextHash(record.RecordText);
}

bool ParsedRecordMemo::Restore(CurrentRecord& record) {
  const std::size_t index = next_++;
  // next_ advances even on a miss, so one changed record does not push the records after it out of
  // step.
  if (index >= entries_.size() || !Matches(entries_[index], record)) return false;
  const Entry& entry = entries_[index];
  const std::string& chunk = values_[entry.chunk];
  std::size_t at = entry.start;
  for (std::size_t i = 0; i < kFields; ++i) {
    (record.*kFieldsKept[i]).assign(chunk, at, entry.lengths[i]);
    at += entry.lengths[i];
  }
  return true;
}

void ParsedRecordMemo::Clear() {
  // Assigning fresh containers, rather than calling clear(), gives the chunks' memory back.
  values_ = std::vector<std::string>();
  entries_ = std::deque<Entry>();
  next_ = 0;
}

}  // namespace kinweave
