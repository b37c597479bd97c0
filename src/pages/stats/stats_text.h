#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/stats/stats_state.h"

namespace kinweave {

// An average as a decimal number with a full stop and no trailing zeros ("24.5625", "24").
std::string AverageText(Long sum, Long count);
// What the page shows of it: its first four characters ("24.5").
std::string ShownAverage(std::string_view average);
// The length of its bar in pixels: seven times the number its first three characters make
// without their full stop ("24.5625" -> 168).
long BarLength(std::string_view average);

// The most frequent names at the end: a diminishing-gap insertion sort by count over at
// least 100 places, empty places (count 0) first. Equal counts keep the order the gaps
// leave them in.
std::vector<NameCount> SortedByCount(const NameList& names);

}  // namespace kinweave
