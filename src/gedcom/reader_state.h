#pragma once

#include <cstdint>
#include <string>

namespace kinweave {

// Where a sweep over the GEDCOM file stands. Positions are 0-based indexes into ChunkText.
struct ReaderState {
  std::string ChunkText;  // CarryText followed by the piece just read
  std::string CarryText;  // the unfinished last record of the previous piece
  std::int64_t ChunkSize = 0;
  std::int64_t RemainingChars = 0;
  std::int64_t FileLength = 0;
  std::size_t ScanPos = 0;    // the "0" of the current record's "0 @"
  std::size_t RecordPos = 0;  // the closing "@" of an individual's identifier
  char RecordLetter = '\0';   // the first character of the identifier
  bool TrailerSeen = false;   // the trailer has been walked; later pieces hold no records
};

}  // namespace kinweave
