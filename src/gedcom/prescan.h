#pragma once

namespace kinweave {

struct Run;

// The pre-scan: registers every individual and family number before the passes, then,
// when a family number above 15000 was seen, gives such families remap rows from 4000 up.
void CheckLargeIINFAM(Run& run);

// Dispatch targets of the pre-scan walkers, on the record at ScanPos.
void ParseIndiIIN(Run& run);
void ParseFamNum(Run& run);
void ParseFamNum2Pass(Run& run);

}  // namespace kinweave
