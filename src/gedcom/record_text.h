#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;

inline constexpr std::size_t kLargeRecordLimit = 15000;
inline constexpr int kBlockRunsToEnd = 32000;

// The end of the record that starts before `from`: the next record start "0 @" at or
// after from, else the trailer "0 TRL"; npos when neither is in the text.
std::size_t RecordEnd(std::string_view chunk, std::size_t from);

// RecordText of a record handled from its start (families, notes, sources): from the
// first character after "0 @F" up to the line break before the next record.
void CutRecordFromScan(Run& run);

// RecordText of an individual: from the record's tag (two after the identifier's closing
// "@") up to the next record; records over 15000 characters go through LargeNoteFix.
void CutIndividualRecord(Run& run);

// Shortens an individual record over 15000 characters that carries a very long note:
// the lines of the first 14000 characters are kept whole, and after them every line
// except note continuations (CONT, CONC) and lines longer than a GEDCOM line may be,
// so the name, sex, event and family lines stay wherever they stand.
std::string LargeNoteFix(std::string_view record);

// BlockEnd for a level-1 block whose tag is at cursor: the 1-based position of the next
// CR "1 " (CR-only files), else of the next LF "1 ", else 32000 (to the end of the record).
int NextLevel1Line(std::string_view record, std::size_t cursor);

}  // namespace kinweave
