#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;

// The value of the first valueTag line ("2 DATE", "2 PLAC") inside the first block of
// eventTag ("1 BIRT", "1 CHR", "1 DEAT", "1 MARR"): the rest of that line after one blank.
// No block, no such line in it, or a bare tag give ""; a long value is kept whole (the
// pages shorten what they show).
std::string EventValue(std::string_view record, std::string_view eventTag,
                       std::string_view valueTag);

// Birth (christening as fallback), death: fill the current record's date, place, year,
// town, region and short place.
void ParseBirth(Run& run);
void ParseDeath(Run& run);
void ClearBirthFields(Run& run);
void ClearDeathFields(Run& run);

}  // namespace kinweave
