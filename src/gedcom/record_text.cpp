#include "gedcom/record_text.h"

#include "app/run.h"
#include "app/run_abort.h"
#include "gedcom/numeric_value.h"

namespace kinweave {
namespace {

constexpr std::size_t kKeptWholeChars = 14000;
constexpr std::size_t kLongestKeptLine = 255;

std::string_view CutBetween(std::string_view chunk, std::size_t first, std::size_t end) {
  if (end == std::string_view::npos || first >= end) return {};
  return chunk.substr(first, end - first);
}

bool IsContinuationLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\r' || line[i] == '\n')) ++i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  const std::string_view rest = line.substr(std::min(i, line.size()));
  return rest.starts_with(" CONT") || rest.starts_with(" CONC");
}

}  // namespace

std::size_t RecordEnd(std::string_view chunk, std::size_t from) {
  const std::size_t next = chunk.find("0 @", from);
  return next != std::string_view::npos ? next : chunk.find("0 TRL", from);
}

void CutRecordFromScan(Run& run) {
  const ReaderState& r = run.reader;
  run.current.RecordText =
      CutBetween(r.ChunkText, r.ScanPos + 4, RecordEnd(r.ChunkText, r.ScanPos + 2));
}

void CutIndividualRecord(Run& run) {
  const ReaderState& r = run.reader;
  const std::string_view record =
      CutBetween(r.ChunkText, r.RecordPos + 2, RecordEnd(r.ChunkText, r.RecordPos));
  if (record.size() > kLargeRecordLimit) {
    run.current.RecordText = Guarded("LNF", [&] { return LargeNoteFix(record); });
  } else {
    run.current.RecordText = record;
  }
}

std::string LargeNoteFix(std::string_view record) {
  std::string kept;
  std::size_t start = 0;
  while (start < record.size()) {
    // A line runs up to and including its line break (CR LF, LF or CR).
    std::size_t end = record.find_first_of("\r\n", start);
    end = end == std::string_view::npos ? record.size() : end + 1;
    if (end < record.size() && record[end - 1] == '\r' && record[end] == '\n') ++end;
    const std::string_view line = record.substr(start, end - start);
    if (kept.size() < kKeptWholeChars ||
        (!IsContinuationLine(line) && line.size() <= kLongestKeptLine)) {
      kept.append(line);
    }
    start = end;
  }
  return kept;
}

int NextLevel1Line(std::string_view record, std::size_t cursor) {
  return Guarded("NL1", [&] {
    auto oneBased = [](std::size_t at) -> long long {
      return at == std::string_view::npos ? 0 : static_cast<long long>(at) + 1;
    };
    long long blockEnd = oneBased(record.find("\r1 ", cursor));
    if (blockEnd <= 1) blockEnd = oneBased(record.find("\n1 ", cursor));
    if (blockEnd <= 1) blockEnd = kBlockRunsToEnd;
    return static_cast<int>(ToInteger(blockEnd));
  });
}

}  // namespace kinweave
