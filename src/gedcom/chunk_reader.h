#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kinweave {

struct Run;

inline constexpr std::size_t kPieceSize = 15000;
inline constexpr std::size_t kLongestLine = 1000000;

// One sweep over the whole GEDCOM file in pieces of about 15000 characters that end at a
// line end: ChunkText is the carried unfinished record followed by the piece, and
// eachPiece runs once per piece. Blanks at line starts and extra blanks after a line's
// level are removed as the pieces are read (the first sweep of a run looks for them; later
// sweeps of a file that has none skip the look). Fails with error 53 when the file cannot be
// opened; a line longer than kLongestLine ends the run with a message. Once the walker
// has met the trailer, the rest of the file is skipped. The first sweep's pieces are kept
// for the later sweeps, which walk them instead of reading the file again; the run's last
// sweep lets each go once walked.
enum class Sweep { Again, Last };
void ChunkReader(Run& run, const std::function<void()>& eachPiece, Sweep sweep = Sweep::Again);

// Walks the records of ChunkText: dispatch runs for every record whose end is visible (a
// following record start, the trailer, or the end of the file); the unfinished last record
// is carried whole to the next piece, as is a header that no record follows yet.
void RecordWalker(Run& run, const std::function<void()>& dispatch);

// Removes blanks and tabs at the start of each line of whole lines, and makes the blanks
// between a line's level and its tag one blank: "  1   SOUR PAF" -> "1 SOUR PAF". Returns
// whether anything was changed.
bool RepairLineStarts(std::string& lines);

}  // namespace kinweave
