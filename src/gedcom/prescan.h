#pragma once

namespace kinweave {

struct Run;

// The pre-scan: refuses a file that is not GEDCOM text, registers the identifier of every
// individual and family record, then gives the identifiers without a classic row their
// rows (numbers above the limits from 4000 up, other identifiers from 1 up, in file order).
// A file without individual and family records ends the run with a message; a file
// without its trailer counts one conversion flag.
void CheckLargeIINFAM(Run& run);

// Dispatch targets of the pre-scan walker, on the record at ScanPos.
void ParseIndiIIN(Run& run);
void ParseFamNum(Run& run);

}  // namespace kinweave
