#pragma once

#include <ctime>
#include <string>

namespace kinweave {

// The date a run stamps on its pages, in the two forms the pages use.
struct RunDate {
  std::string longForm;    // "Saturday, Dec 12 2026"
  std::string mediumForm;  // "12-Dec-26"
};

RunDate RunDateOf(const std::tm& day);

// "Now" for the year rules: the later of 2020 and the year of the run date.
int LatestYear(const RunDate& date);

// Today, or the day of SOURCE_DATE_EPOCH (UTC) when it is set, so a site can be rebuilt
// byte for byte.
RunDate TodayRunDate();

}  // namespace kinweave
