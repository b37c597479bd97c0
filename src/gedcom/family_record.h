#pragma once

namespace kinweave {

struct Run;

inline constexpr const char* kFamilyLimitMessage =
    "GedCom files with family identification numbers exceeding 15,000 are not processed.";

// The row of the family record at ScanPos; aborts with the family limit message when no
// row was free for it.
long long FamilyNumberOf(const Run& run);

// First pass: husband, wife and every child of the family record at ScanPos, in record
// order, each child once.
void ParseFamily(Run& run);

}  // namespace kinweave
