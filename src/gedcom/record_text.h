#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;

// The next `what` at or after `from` that begins a line (at the start of the text or
// after a CR or LF); npos when there is none.
std::size_t FindAtLineStart(std::string_view text, std::string_view what, std::size_t from);

// The end of the record that starts before `from`: the next record start "0 @" at or
// after from, else the trailer "0 TRL", else the end of the text (the walker hands over
// a record only when one of them is its end).
std::size_t RecordEnd(std::string_view chunk, std::size_t from);

// RecordText of a record handled from its start (families, notes, sources): from the
// second character of its identifier up to the line break before the next record.
void CutRecordFromScan(Run& run);

// RecordText of an individual: from the record's tag (two after the identifier's closing
// "@") up to the next record, however long the record is.
void CutIndividualRecord(Run& run);

// BlockEnd for a level-1 block whose tag is at cursor: the 1-based position of the next
// CR "1 " (CR-only files), else of the next LF "1 ", else the length of the record (the
// block runs to its end).
std::size_t NextLevel1Line(std::string_view record, std::size_t cursor);

}  // namespace kinweave
