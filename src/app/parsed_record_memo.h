#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "run/current_record.h"

namespace kinweave {

// The name, birth and death fields the second pass parsed from each individual record,
// kept so that the third pass, which reads the same records in the same order, takes them
// instead of parsing every record once more. A record that is not the one kept at its
// place (another person, or other text) is parsed again as before.
class ParsedRecordMemo {
 public:
  // A pass starts with its first record.
  void StartPass() { next_ = 0; }
  // Keeps the fields of the record just parsed, as the next record of the pass.
  void Keep(const CurrentRecord& record);
  // Gives the record the fields kept for the next record of the pass; false (nothing
  // changed) when none were kept for it.
  bool Restore(CurrentRecord& record);
  // Forgets every record.
  void Clear();

  static constexpr std::size_t kFields = 19;

 private:
  struct Entry {
    std::uint32_t chunk;  // of values_ that holds the fields
    std::uint32_t start;  // of the first field in its chunk
    std::size_t textSize;
    std::uint64_t textHash;
    Integer person;
    bool kept;  // false: the fields were not kept
    std::array<std::uint16_t, kFields> lengths;
  };
  bool Matches(const Entry& entry, const CurrentRecord& record) const;

  // Every field of every record, one after the other, in chunks that never move: a large
  // file's fields are kept without copying them each time the store grows.
  std::vector<std::string> values_;
  std::deque<Entry> entries_;
  std::size_t next_ = 0;
};

}  // namespace kinweave
