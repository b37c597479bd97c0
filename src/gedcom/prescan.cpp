#include "gedcom/prescan.h"

#include <string_view>

#include "gedcom/chunk_reader.h"
#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string FileName(const Run& run) {
  return run.GedcomPath.filename().string();
}

// A GEDCOM file begins (after a UTF-8 byte order mark, blanks and empty lines) with a level-0
// line: "0 HEAD" in every file that follows the standard.
bool BeginsWithLevel0Line(std::string_view text) {
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  const std::size_t first = text.find_first_not_of("\r\n \t");
  return first != std::string_view::npos && text.substr(first).starts_with("0 ");
}

std::string NoRecordsMessage(const Run& run) {
  return FileName(run) + " contains no GEDCOM records: no individual and no family was found.";
}

// Ends the run with a message when the piece just read shows that the file is not GEDCOM
// text (as the reader has turned it into UTF-8): a first line that is not a level-0 line, a
// NUL byte.
void CheckGedcomText(Run& run) {
  const ReaderState& r = run.reader;
  if (r.TrailerSeen) return;
  const std::string_view piece = std::string_view(r.ChunkText).substr(r.PieceStart);
  if (r.Pieces == 1 && !BeginsWithLevel0Line(piece)) {
    throw RunAbort(FileName(run) +
                   " is not a GEDCOM file: it does not begin with a \"0 HEAD\" line.");
  }
  const std::size_t nul = piece.find('\0');
  if (nul == std::string_view::npos) return;
  const std::string_view before = std::string_view(r.ChunkText).substr(0, r.PieceStart + nul);
  if (FindAtLineStart(before, "0 TRL", 0) == std::string_view::npos) {  // not after the trailer
    throw RunAbort(FileName(run) + " is not a GEDCOM text file: it holds a NUL byte.");
  }
}

}  // namespace

// A second record with the same identifier would take the first one's row: counted.
void ParseIndiIIN(Run& run) {
  Guarded("PIIIN", [&] {
    if (!RegisterIdentifier(run.persons(), run.reader.RecordId)) ++run.ConversionFlagCount;
  });
}

void ParseFamNum(Run& run) {
  Guarded("PFN", [&] {
    if (!RegisterIdentifier(run.families(), run.reader.RecordId)) ++run.ConversionFlagCount;
  });
}

void CheckLargeIINFAM(Run& run) {
  long long records = 0;
  Guarded("GSPIF", [&] {
    ChunkReader(run, [&] {
      CheckGedcomText(run);
      RecordWalker(run, [&] {
        const ReaderState& r = run.reader;
        if (r.RecordPos == std::string::npos) ++run.ConversionFlagCount;  // no closing "@"
        if (r.Kind == RecordKind::Individual) ParseIndiIIN(run);
        if (r.Kind == RecordKind::Family) ParseFamNum(run);
        if (r.Kind != RecordKind::Other) ++records;
      });
    });
  });
  if (records == 0) throw RunAbort(NoRecordsMessage(run));
  if (run.reader.TrailerMissing) ++run.ConversionFlagCount;
  Guarded("GSPF", [&] {
    AssignWaitingRows(run.persons());
    AssignWaitingRows(run.families());
  });
}

}  // namespace kinweave
