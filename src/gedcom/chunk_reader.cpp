#include "gedcom/chunk_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "gedcom/gedcom7_lines.h"
#include "gedcom/identifier.h"
#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "gedcom/text_decoder.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr std::string_view kRecordStart = "0 @";
constexpr std::string_view kTrailer = "0 TRL";
// A record start or trailer may straddle the end of the text searched so far.
constexpr std::size_t kSearchOverlap = kTrailer.size() - 1;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The position just after the last line end of text; 0 when it has none.
std::size_t AfterLastLineEnd(std::string_view text) {
  const auto* lf = static_cast<const char*>(memrchr(text.data(), '\n', text.size()));
  const auto* cr = static_cast<const char*>(memrchr(text.data(), '\r', text.size()));
  const char* last = std::max(lf, cr);
  return last == nullptr ? 0 : static_cast<std::size_t>(last - text.data()) + 1;
}

// A line start that RepairLineStarts would change: a blank first, or more than one blank
// (or a tab) between the level and the tag.
bool LineStartNeedsRepair(std::string_view text, std::size_t at) {
  if (at + 2 < text.size() && IsDigit(text[at]) && text[at + 1] == ' ' && !IsBlank(text[at + 2])) {
    return false;  // the common "1 NAME"
  }
  if (at < text.size() && IsBlank(text[at])) return true;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at >= text.size()) return false;
  return text[at] == '\t' || (text[at] == ' ' && at + 1 < text.size() && IsBlank(text[at + 1]));
}

// Whether any line start needs repair. Hops from line end to line end with memchr on the
// file's line-end character (LF, or CR in files without LF), so that clean text costs
// little more than one look at each line start.
bool NeedsRepair(std::string_view text) {
  if (LineStartNeedsRepair(text, 0)) return true;
  const char lineEnd = text.find('\n') != std::string_view::npos ? '\n' : '\r';
  const char* const end = text.data() + text.size();
  for (const char* p = text.data();
       (p = static_cast<const char*>(std::memchr(p, lineEnd, static_cast<std::size_t>(end - p))));
       ++p) {
    std::size_t at = static_cast<std::size_t>(p - text.data()) + 1;
    if (at < text.size() && IsLineEnd(text[at])) ++at;  // the other half of LF CR
    if (LineStartNeedsRepair(text, at)) return true;
  }
  return false;
}

// Keeps the whole lines of piece and returns its unfinished last line, which is read again
// with the next piece. At the end of the file every character belongs to the piece.
std::string TakeUnfinishedLine(std::string& piece, bool atEndOfFile) {
  if (atEndOfFile) return {};
  const std::size_t keep = AfterLastLineEnd(piece);
  std::string unfinished = piece.substr(keep);
  piece.resize(keep);
  return unfinished;
}

std::string LongLineMessage(const Run& run) {
  return run.GedcomPath.filename().string() +
         " is not a GEDCOM text file: it has a line longer than " + std::to_string(kLongestLine) +
         " characters.";
}

RecordKind KindOf(std::string_view chunk, std::size_t idStop) {
  std::size_t tag = idStop + 1;
  while (tag < chunk.size() && chunk[tag] == ' ') ++tag;
  std::size_t tagEnd = tag;
  while (tagEnd < chunk.size() && !IsBlank(chunk[tagEnd]) && !IsLineEnd(chunk[tagEnd])) ++tagEnd;
  const std::string_view name = chunk.substr(tag, tagEnd - tag);
  if (name == "INDI") return RecordKind::Individual;
  if (name == "FAM") return RecordKind::Family;
  return RecordKind::Other;
}

// Sets the current record's position, letter, identifier and kind, then dispatches it.
void DispatchRecord(Run& run, std::size_t start, const std::function<void()>& dispatch) {
  ReaderState& r = run.reader;
  const std::string& chunk = r.ChunkText;
  const std::size_t idStart = start + kRecordStart.size();
  const Identifier id = ReadIdentifier(chunk, idStart);
  r.ScanPos = start;
  r.RecordLetter = idStart < chunk.size() ? chunk[idStart] : '\0';
  r.RecordId.assign(id.text);
  r.RecordPos = id.stop;
  r.Kind = id.Found() ? KindOf(chunk, id.stop) : RecordKind::Other;
  // The second record of an identifier is looked up under a key of its own.
  if (r.Kind == RecordKind::Individual)
    r.RecordId = SweepKey(run.persons().ids, r.RecordId, r.occurrence);
  if (r.Kind == RecordKind::Family)
    r.RecordId = SweepKey(run.families().ids, r.RecordId, r.occurrence);
  dispatch();
}

// The sweep has walked its last record: nothing is carried, later pieces are skipped.
void EndOfRecords(ReaderState& r, bool trailerFound) {
  r.TrailerSeen = true;
  r.TrailerMissing = !trailerFound;
  r.ChunkText.clear();
}

// The GEDCOM file's bytes: the file itself, or the GEDCOM file of its GEDZIP archive.
std::unique_ptr<std::istream> OpenGedcom(const Run& run) {
  if (run.archive) return std::make_unique<std::istringstream>(run.archive->GedcomBytes());
  return std::make_unique<std::ifstream>(run.GedcomPath, std::ios::binary);
}

}  // namespace

bool RepairLineStarts(std::string& lines) {
  if (!NeedsRepair(lines)) return false;
  std::string repaired;
  repaired.reserve(lines.size());
  std::size_t i = 0;
  while (i < lines.size()) {
    while (i < lines.size() && IsBlank(lines[i])) ++i;
    while (i < lines.size() && IsDigit(lines[i])) repaired += lines[i++];
    if (i < lines.size() && IsBlank(lines[i])) {
      repaired += ' ';
      while (i < lines.size() && IsBlank(lines[i])) ++i;
    }
    while (i < lines.size() && !IsLineEnd(lines[i])) repaired += lines[i++];
    while (i < lines.size() && IsLineEnd(lines[i])) repaired += lines[i++];
  }
  lines = std::move(repaired);
  return true;
}

namespace {

// Once the walker has seen the trailer, the pass's progress still reaches its end: one
// more call with nothing to walk, and nothing more is read.
void AfterTrailer(ReaderState& r, const std::function<void()>& eachPiece) {
  r.RemainingChars = 0;
  r.AtEndOfFile = true;
  r.ChunkText.clear();
  r.PieceStart = 0;
  eachPiece();
}

void HandOn(ReaderState& r, std::string_view piece, const std::function<void()>& eachPiece) {
  r.PieceStart = r.ChunkText.size();
  r.ChunkText += piece;
  ++r.Pieces;
  eachPiece();
}

// A later sweep: the first sweep's pieces handed on as they were read then; the last
// sweep frees each once it is handed on.
void Resweep(ReaderState& r, SweptFile& swept, Sweep sweep,
             const std::function<void()>& eachPiece) {
  r.RemainingChars = r.FileLength;
  for (SweptPiece& piece : swept.pieces) {
    if (r.TrailerSeen) return AfterTrailer(r, eachPiece);
    r.ChunkSize = piece.chunkSize;
    r.RemainingChars = piece.remainingChars;
    r.AtEndOfFile = r.RemainingChars == 0;
    HandOn(r, piece.text, eachPiece);
    if (sweep == Sweep::Last) std::string().swap(piece.text);
  }
  if (r.TrailerSeen && r.RemainingChars > 0) return AfterTrailer(r, eachPiece);
  r.RemainingChars = 0;
  r.AtEndOfFile = true;
}

}  // namespace

void ChunkReader(Run& run, const std::function<void()>& eachPiece, Sweep sweep) {
  ReaderState& r = run.reader;
  const LineStarts lineStarts = r.lineStarts;
  const std::optional<Charset> charset = r.charset;
  const std::optional<bool> gedcom7 = r.gedcom7;
  std::shared_ptr<SweptFile> swept = sweep == Sweep::Last ? std::move(r.swept) : r.swept;
  const std::int64_t fileLength = r.FileLength;
  r = ReaderState{};
  r.lineStarts = lineStarts;
  r.charset = charset;
  r.gedcom7 = gedcom7;
  if (sweep == Sweep::Again) r.swept = swept;
  if (swept && swept->complete) {
    r.FileLength = fileLength;
    return Resweep(r, *swept, sweep, eachPiece);
  }
  Gedcom7Lines version7;
  const std::unique_ptr<std::istream> opened = OpenGedcom(run);
  std::istream& file = *opened;
  if (!file) throw RunError(kErrFileNotFound, "cannot open " + run.GedcomPath.string());
  if (!r.charset) {
    const std::optional<Charset> forced = CharsetNamed(run.settings.Charset);
    r.charset = run.archive ? DetectCharsetOfBytes(run.archive->GedcomBytes(), forced)
                            : DetectCharset(run.GedcomPath, forced);
  }
  TextDecoder decoder(*r.charset);
  const bool firstSweep = lineStarts == LineStarts::Unchecked;
  std::string bytes;
  file.seekg(0, std::ios::end);
  r.FileLength = static_cast<std::int64_t>(file.tellg());
  file.seekg(0, std::ios::beg);
  r.RemainingChars = r.FileLength;

  std::string piece;
  std::string unfinishedLine;
  auto keep = firstSweep ? std::make_shared<SweptFile>() : nullptr;
  while (r.RemainingChars > 0) {
    if (r.TrailerSeen) {  // what follows the trailer is not GEDCOM data: it is not read
      AfterTrailer(r, eachPiece);
      keep = nullptr;  // the file was not read to its end
      break;
    }
    r.ChunkSize = std::min(static_cast<std::int64_t>(kPieceSize), r.RemainingChars);
    r.RemainingChars -= r.ChunkSize;
    r.AtEndOfFile = r.RemainingChars == 0;
    bytes.resize(static_cast<std::size_t>(r.ChunkSize));
    file.read(bytes.data(), r.ChunkSize);
    if (file.gcount() != r.ChunkSize) throw RunError(kErrDeviceIo, "short read");
    piece.swap(unfinishedLine);
    piece += decoder.Decode(bytes, r.AtEndOfFile);
    unfinishedLine = TakeUnfinishedLine(piece, r.AtEndOfFile);
    if (unfinishedLine.size() > kLongestLine) throw RunAbort(LongLineMessage(run));
    if (piece.empty()) continue;  // inside a line longer than a piece: read on
    // The first sweep looks at every line start; later sweeps repair only a file that
    // needed it.
    if (r.lineStarts != LineStarts::Clean && RepairLineStarts(piece)) {
      r.lineStarts = LineStarts::NeedRepair;
    }
    if (!r.gedcom7) r.gedcom7 = DeclaresGedcom7(piece);
    if (*r.gedcom7) {
      piece = version7.Take(piece, r.AtEndOfFile);
      if (piece.empty()) continue;  // a note held back until its structure ends
    }
    if (keep) keep->pieces.push_back({piece, r.ChunkSize, r.RemainingChars});
    HandOn(r, piece, eachPiece);
  }
  if (keep) {
    keep->complete = true;
    r.swept = std::move(keep);
  }
  if (r.lineStarts == LineStarts::Unchecked) r.lineStarts = LineStarts::Clean;
  // Byte sequences that were no character are counted once, in the first sweep.
  if (firstSweep) run.ConversionFlagCount += decoder.invalid();
}

void RecordWalker(Run& run, const std::function<void()>& dispatch) {
  ReaderState& r = run.reader;
  std::string& chunk = r.ChunkText;
  if (r.TrailerSeen) {  // whatever follows the trailer is not part of the GEDCOM data
    chunk.clear();
    return;
  }
  std::size_t start = r.CarriedRecord ? 0 : FindAtLineStart(chunk, kRecordStart, r.Searched);
  if (start == std::string::npos) {  // no record yet: the header goes on
    const bool trailer = FindAtLineStart(chunk, kTrailer, r.Searched) != std::string::npos;
    if (trailer || r.AtEndOfFile) return EndOfRecords(r, trailer);
  }
  while (start != std::string::npos) {
    run.ui.ProcessEvents();
    const std::size_t from = std::max(start + 1, r.Searched);
    const std::size_t next = FindAtLineStart(chunk, kRecordStart, from);
    if (next == std::string::npos) {
      const bool trailer = FindAtLineStart(chunk, kTrailer, from) != std::string::npos;
      if (!trailer && !r.AtEndOfFile) break;  // unfinished: carried to the next piece
      DispatchRecord(run, start, dispatch);
      return EndOfRecords(r, trailer);
    }
    DispatchRecord(run, start, dispatch);
    start = next;
  }
  // Carry the unfinished record (or the header) whole; the text already searched is not
  // searched again, so a record of any length costs no more than its own characters.
  r.CarriedRecord = start != std::string::npos;
  if (r.CarriedRecord) chunk.erase(0, start);
  r.Searched = chunk.size() > kSearchOverlap ? chunk.size() - kSearchOverlap : 0;
}

}  // namespace kinweave
