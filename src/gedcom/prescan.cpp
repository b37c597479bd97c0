#include "gedcom/prescan.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "gedcom/chunk_reader.h"
#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "run/error_policy.h"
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

// One notice names the identifiers that several records have (the first few of them).
void ReportRepeatedIdentifiers(Run& run) {
  constexpr std::size_t kNamed = 5;
  std::vector<std::string> ids;
  int later = 0;
  for (const IdentifierRows* rows : {&run.persons().ids, &run.families().ids}) {
    for (const auto& [id, count] : rows->repeated) {
      ids.push_back("@" + id + "@");
      later += count - 1;
    }
  }
  if (ids.empty()) return;
  std::sort(ids.begin(), ids.end());
  std::string named;
  for (std::size_t i = 0; i < ids.size() && i < kNamed; ++i) named += (i == 0 ? "" : ", ") + ids[i];
  if (ids.size() > kNamed) named += ", ...";
  run.ui.ShowMessage(MessageKind::Notice,
                     std::to_string(later) +
                         " record(s) repeat the identifier of an earlier record (" + named +
                         "); each is shown as a record of its own.");
}

}  // namespace

// A second record with the same identifier gets a row of its own: counted.
void ParseIndiIIN(Run& run) {
  Guarded(codes::kParseIndiIIN, [&] {
    if (!RegisterIdentifier(run.persons(), run.reader.RecordId)) ++run.ConversionFlagCount;
  });
}

void ParseFamNum(Run& run) {
  Guarded(codes::kParseFamNum, [&] {
    if (!RegisterIdentifier(run.families(), run.reader.RecordId)) ++run.ConversionFlagCount;
  });
}

void CheckLargeIINFAM(Run& run) {
  long long records = 0;
  Guarded(codes::kPrescanRecords, [&] {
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
  Guarded(codes::kPrescanWaitingRows, [&] {
    AssignWaitingRows(run.persons());
    AssignWaitingRows(run.families());
  });
  ReportRepeatedIdentifiers(run);
}

}  // namespace kinweave
