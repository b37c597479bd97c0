#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kinweave {

// The kind of a record, from the tag after its identifier.
enum class RecordKind { Individual, Family, Other };

// The character sets a GEDCOM file comes in; the reader turns each into UTF-8.
enum class Charset { Utf8, Utf16LE, Utf16BE, Ansel, Windows1252, CodePage437, MacRoman };

// What the first sweep of a run learnt about the file's line starts: whether some line
// starts with a blank or has more than one blank after its level.
enum class LineStarts { Unchecked, Clean, NeedRepair };

// A piece of the file as a sweep hands it on (decoded, whole lines, line starts repaired),
// with how far the file had been read when it was.
struct SweptPiece {
  std::string text;
  std::int64_t chunkSize;
  std::int64_t remainingChars;
};

// The pieces of the first sweep over the whole file: every later sweep of the run walks
// the same pieces, so they are kept instead of read and decoded again.
struct SweptFile {
  std::vector<SweptPiece> pieces;
  bool complete = false;  // the first sweep read the file to its end
};

// Where a sweep over the GEDCOM file stands. Positions are 0-based indexes into ChunkText.
struct ReaderState {
  std::string ChunkText;       // the unfinished record carried from earlier pieces, then the piece
  std::int64_t ChunkSize = 0;  // characters read from the file for the current piece
  std::int64_t RemainingChars = 0;  // characters of the file not yet read
  std::int64_t FileLength = 0;
  std::int64_t Pieces = 0;                    // pieces handed on so far, the current one included
  std::size_t PieceStart = 0;                 // where the current piece starts in ChunkText
  bool AtEndOfFile = false;                   // the current piece holds the file's last characters
  std::size_t ScanPos = 0;                    // the "0" of the current record's "0 @"
  std::size_t RecordPos = std::string::npos;  // its identifier's closing "@"; npos: none
  char RecordLetter = '\0';                   // the first character of the identifier
  std::string RecordId;                       // the identifier between its "@"s
  RecordKind Kind = RecordKind::Other;
  bool CarriedRecord = false;   // ChunkText starts with a record carried from earlier pieces
  std::size_t Searched = 0;     // no record start or trailer begins in 1..Searched-1
  bool TrailerSeen = false;     // the trailer has been walked; later pieces hold no records
  bool TrailerMissing = false;  // the file ended without its trailer
  LineStarts lineStarts = LineStarts::Unchecked;  // kept from one sweep to the next
  std::optional<Charset> charset;                 // found before the first sweep, kept
  std::optional<bool> gedcom7;  // the header declares version 7; found in the first piece, kept
  std::shared_ptr<SweptFile> swept;  // the first sweep's pieces, kept
  // Records met so far in this sweep of each identifier that several records have.
  std::unordered_map<std::string, int> occurrence;
};

}  // namespace kinweave
