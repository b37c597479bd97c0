#pragma once

namespace kinweave {

struct Run;

// The tables stop at kLastFamilyRow rows.
inline constexpr const char* kFamilyLimitMessage =
    "GedCom files with more than 1,000,000 family records are not processed.";

// The row of the family record at ScanPos; aborts with the family limit message when no
// row was free for it.
long long FamilyNumberOf(const Run& run);

// First pass: husband, wife and every child of the family record at ScanPos, in record
// order, each child once.
void ParseFamily(Run& run);

}  // namespace kinweave
