#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;

inline constexpr const char* kIndividualLimitMessage =
    "GedCom files with individual identification numbers exceeding 30,000 are not processed.";
inline constexpr const char* kParentFamilyLimitMessage =
    "KINWEAVE can not process GEDCOM with fxxxx larger than 15000";

// CurrentPerson from the identifier at ScanPos; numbers above 30000 take a remap row in
// the first pass and find it afterwards. Then cuts the record's text.
void ParseIndividualNumber(Run& run);

// First pass: name, rank columns and the tree-root matches.
void ParseName1(Run& run);

// "0" followed by (character code - 77) of each character of the lower-cased surname and
// first given name: Smith, John -> 0383228392729342733.
std::string NameKeyOf(std::string_view surname, std::string_view givenName1);

// The family of the first FAMC line into CurrentParentFamily; the first five FAMS lines
// into SpouseFamily.
void ParseParentFamily(Run& run);
void ParseSpouseFamilies(Run& run);

}  // namespace kinweave
