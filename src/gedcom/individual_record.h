#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;
struct TreeRoots;

// The tables stop at kLastIndividualRow rows.
inline constexpr const char* kIndividualLimitMessage =
    "GedCom files with more than 2,000,000 individual records are not processed.";

// CurrentPerson: the row of the individual record at ScanPos (aborts with the individual
// limit message when no row was free for it). Then cuts the record's text.
void ParseIndividualNumber(Run& run);

// First pass: name, rank columns and the tree-root matches, into roots.
void ParseName1(Run& run, TreeRoots& roots);

// "0" followed by (character code - 77) of each character of the lower-cased surname and
// first given name: Smith, John -> 0383228392729342733.
std::string NameKeyOf(std::string_view surname, std::string_view givenName1);

// The families of the level-1 FAMC lines into ClaimedParentFamilies (the first also into
// CurrentParentFamily); the families of the FAMS lines into SpouseFamily. References to no record
// of the file are left out and counted.
void ParseParentFamily(Run& run);
void ParseSpouseFamilies(Run& run);

}  // namespace kinweave
