#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// Slides a window of the last four characters over a date and stops at the first window
// whose numeric value lies strictly between 1000 and 2020; when the date ends first the
// last window stands; after 100 characters without a stop the year is "?".
// "12 JAN 1867" -> "1867", "ABT 2020" -> "2020", "1 JAN 850" -> " 850", "JAN" -> "JAN".
std::string YearWindow(std::string_view dateText);

// The year of a birth date: a window whose value is below 50 or above 2020 becomes "";
// "" and "?" stay as they are.
std::string BirthYearOf(std::string_view dateText);
// The year of a death date: a window whose value is below 1000 or above 2020 becomes "".
std::string DeathYearOf(std::string_view dateText);

}  // namespace kinweave
