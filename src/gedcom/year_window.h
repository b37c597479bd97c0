#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// The latest year a date may hold is "now": the later of 2020 and the run date's year
// (run/run_date.h LatestYear); 2020 where no run is at hand.
inline constexpr int kClassicLatestYear = 2020;

// Slides a window of the last four characters over a date and stops at the first window
// whose numeric value lies above 1000 and not after the latest year; when the date ends first the
// last window stands; after 100 characters without a stop the year is "?".
// "12 JAN 1867" -> "1867", "ABT 2020" -> "2020", "1 JAN 850" -> " 850", "JAN" -> "JAN".
// Hebrew and French republican dates written with their calendar word ("HEBREW 1 NSN 5700",
// "FRENCH_R 10") are read by their Gregorian year ("1940", "1801").
std::string YearWindow(std::string_view dateText, int latestYear = kClassicLatestYear);

// True when the date names a year before the common era: "1996 BC", "1996 B.C.",
// "1996 BCE" (any case).
bool IsBeforeCommonEra(std::string_view dateText);

// The numeric value of a year as BirthYearOf and DeathYearOf give it; 0 for a year
// before the common era, which no year rule or window may use as a number.
int YearNumber(std::string_view yearText);

// The year of a birth date: a window whose value is below 50 or above the latest year
// becomes "";
// "" and "?" stay as they are. A year before the common era keeps its era: "1996 BC".
std::string BirthYearOf(std::string_view dateText, int latestYear = kClassicLatestYear);
// The year of a death date: a window whose value is below 1000 or above the latest year
// becomes ""; a year before the common era is kept as for a birth.
std::string DeathYearOf(std::string_view dateText, int latestYear = kClassicLatestYear);

}  // namespace kinweave
