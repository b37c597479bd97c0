/*
 * Cuts record text out of the current chunk and finds where records and blocks end. Matches count
 * only at a line start, so RecordEnd bounds the slices stored in run.current.RecordText at the
 * next record line. NextLevel1Line bounds level-1 blocks within that text.
 */
#include "gedcom/record_text.h"

#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

// An end at or before the start gives an empty view, so the length end - first can never wrap
// around.
std::string_view CutBetween(std::string_view chunk, std::size_t first, std::size_t end) {
  if (first >= end) return {};
  return chunk.substr(first, end - first);
}

bool AtLineStart(std::string_view text, std::size_t at) {
  return at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
}

}  // namespace

std::size_t FindAtLineStart(std::string_view text, std::string_view what, std::size_t from) {
  for (std::size_t at = FindExact(text, what, from); at != std::string_view::npos;
       at = FindExact(text, what, at + 1)) {
    if (AtLineStart(text, at)) return at;
  }
  return std::string_view::npos;
}

std::size_t RecordEnd(std::string_view chunk, std::size_t from) {
  std::size_t end = FindAtLineStart(chunk, "0 @", from);
  if (end == std::string_view::npos) end = FindAtLineStart(chunk, "0 TRL", from);
  return end == std::string_view::npos ? chunk.size() : end;
}

void CutRecordFromScan(Run& run) {
  const ReaderState& r = run.reader;
  // Searching from ScanPos+2 skips this record's own "0 @" at ScanPos.
  run.current.RecordText =
      CutBetween(r.ChunkText, r.ScanPos + 4, RecordEnd(r.ChunkText, r.ScanPos + 2));
}

void CutIndividualRecord(Run& run) {
  const ReaderState& r = run.reader;
  run.current.RecordText =
      CutBetween(r.ChunkText, r.RecordPos + 2, RecordEnd(r.ChunkText, r.RecordPos));
}

std::size_t NextLevel1Line(std::string_view record, std::size_t cursor) {
  return Guarded(codes::kNextLevel1Line, [&] {
    auto oneBased = [](std::size_t at) -> std::size_t {
      return at == std::string_view::npos ? 0 : at + 1;
    };
    std::size_t blockEnd = oneBased(FindExact(record, "\r1 ", cursor));
    // A CR match at position 0 gives 1 and counts as no match, just as a miss (0) does. For
    // example, "NAME x\r1 BIRT" searched from 0 gives 7, the index of that "1".
    if (blockEnd <= 1) blockEnd = oneBased(FindExact(record, "\n1 ", cursor));
    if (blockEnd <= 1) blockEnd = record.size();
    return blockEnd;
  });
}

}  // namespace kinweave
