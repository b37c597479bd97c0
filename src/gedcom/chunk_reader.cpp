#include "gedcom/chunk_reader.h"

#include <fstream>
#include <string_view>

#include "app/run.h"
#include "app/run_abort.h"

namespace kinweave {
namespace {

constexpr std::string_view kRecordStart = "0 @";
constexpr std::string_view kTrailer = "0 TRL";
constexpr int kMaxRecordsPerPiece = 15000;
constexpr std::size_t kCarriedNoteLimit = 17000;

void CarryUnfinishedRecord(ReaderState& r, std::size_t noteCut) {
  r.CarryText.assign(r.ChunkText, r.ScanPos, std::string::npos);
  if (r.CarryText.size() > kCarriedNoteLimit && r.CarryText[3] == 'N') r.CarryText.resize(noteCut);
  r.ChunkText.clear();
}

}  // namespace

void ChunkReader(Run& run, const std::function<void()>& eachPiece) {
  ReaderState& r = run.reader;
  r = ReaderState{};
  std::ifstream file(run.GedcomPath, std::ios::binary);
  if (!file) throw RunError(kErrFileNotFound, "cannot open " + run.GedcomPath.string());
  file.seekg(0, std::ios::end);
  r.FileLength = static_cast<std::int64_t>(file.tellg());
  file.seekg(0, std::ios::beg);
  r.RemainingChars = r.FileLength;

  std::string piece;
  for (int pieces = 0; r.RemainingChars > 0 && pieces < kMaxPieces; ++pieces) {
    if (r.RemainingChars > static_cast<std::int64_t>(kPieceSize) - 1) {
      r.ChunkSize = static_cast<std::int64_t>(kPieceSize);
      r.RemainingChars -= r.ChunkSize;
    } else {
      r.ChunkSize = r.RemainingChars - 1;  // the file's last character is never read
      r.RemainingChars = 0;
    }
    piece.resize(static_cast<std::size_t>(r.ChunkSize));
    file.read(piece.data(), r.ChunkSize);
    if (file.gcount() != r.ChunkSize) throw RunError(kErrDeviceIo, "short read");
    r.ChunkText = r.CarryText;
    r.ChunkText += piece;
    eachPiece();
  }
}

void RecordWalker(Run& run, std::size_t noteCut, const std::function<void()>& dispatch) {
  ReaderState& r = run.reader;
  if (r.TrailerSeen) {  // whatever follows the trailer is not part of the GEDCOM data
    r.ChunkText.clear();
    return;
  }
  const std::string& chunk = r.ChunkText;
  std::size_t scan = 0;
  for (int records = 1;; ++records) {
    run.ui.ProcessEvents();
    const std::size_t start = chunk.find(kRecordStart, scan);
    if (start == std::string::npos) {
      if (chunk.find(kTrailer, scan) == std::string::npos) throw RunError(kErrInvalidArgument);
      r.TrailerSeen = true;  // a file without records
      r.ChunkText.clear();
      return;
    }
    r.ScanPos = start;
    const bool last = chunk.find(kRecordStart, start + 1) == std::string::npos;
    if (last && chunk.find(kTrailer, start) == std::string::npos) break;  // unfinished
    r.RecordLetter = start + 3 < chunk.size() ? chunk[start + 3] : '\0';
    dispatch();
    scan = start + 1;
    if (last) {  // the trailer follows: the file's last record is done, nothing is carried
      r.TrailerSeen = true;
      r.CarryText.clear();
      r.ChunkText.clear();
      return;
    }
    if (records > kMaxRecordsPerPiece) {
      r.ScanPos = scan;
      break;
    }
  }
  CarryUnfinishedRecord(r, noteCut);
}

}  // namespace kinweave
