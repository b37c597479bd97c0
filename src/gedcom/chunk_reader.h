#pragma once

#include <cstddef>
#include <functional>

namespace kinweave {

struct Run;

inline constexpr std::size_t kPieceSize = 15000;
inline constexpr int kMaxPieces = 1000;
inline constexpr std::size_t kFirstPassNoteCut = 17000;
inline constexpr std::size_t kLaterPassNoteCut = 12000;

// One sweep over the GEDCOM file in 15000-character pieces: ChunkText is the carried
// unfinished record followed by the piece, and eachPiece runs once per piece. The last
// character of the file is never read, and at most 1000 pieces are read. Fails with
// error 53 when the file cannot be opened.
void ChunkReader(Run& run, const std::function<void()>& eachPiece);

// Walks the records of ChunkText: dispatch runs for every record whose end is visible
// (a following "0 @" or the trailer "0 TRL"); the unfinished last record is carried to
// the next piece, a note record over 17000 characters cut to noteCut. Fails with error 5
// on a piece that holds neither a record start nor the trailer.
void RecordWalker(Run& run, std::size_t noteCut, const std::function<void()>& dispatch);

}  // namespace kinweave
