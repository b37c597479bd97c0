/*
 * Formats a calendar day into the long and medium forms the pages show, takes that day from
 * SOURCE_DATE_EPOCH (UTC) or the local clock, and gives the latest year the year rules accept.
 */
#include "run/run_date.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace kinweave {
namespace {

constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Only the last two digits count: 2026 gives "26", 7 gives "07".
std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

}  // namespace

// Reads the last four characters of the long form as the year. Any non-digit among them gives
// 2020, and a text shorter than four characters leaves 0, so also 2020. E.g. "Saturday, Dec 12
// 2026" gives 2026, and a year before 2020 still gives 2020.
int LatestYear(const RunDate& date) {
  constexpr int kClassicLatest = 2020;
  const std::string& text = date.longForm;
  int year = 0;
  if (text.size() >= 4) {
    for (const char c : text.substr(text.size() - 4)) {
      if (c < '0' || c > '9') return kClassicLatest;
      year = year * 10 + (c - '0');
    }
  }
  return std::max(kClassicLatest, year);
}

RunDate RunDateOf(const std::tm& day) {
  const int year = day.tm_year + 1900;
  // at() throws std::out_of_range for a month or weekday outside the tables.
  const std::string month(kMonths.at(static_cast<std::size_t>(day.tm_mon)));
  RunDate date;
  date.longForm = std::string(kDays.at(static_cast<std::size_t>(day.tm_wday))) + ", " + month +
                  " " + std::to_string(day.tm_mday) + " " + std::to_string(year);
  date.mediumForm = TwoDigits(day.tm_mday) + "-" + month + "-" + TwoDigits(year % 100);
  return date;
}

RunDate TodayRunDate() {
  std::tm day{};
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // The epoch is used only when strtoll consumes it to its last character; otherwise, or when it
    // is unset or empty, the local day is taken.
    if (end != nullptr && *end == '\0') {
      const std::time_t when = static_cast<std::time_t>(seconds);
      gmtime_r(&when, &day);
      return RunDateOf(day);
    }
  }
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &day);
  return RunDateOf(day);
}

}  // namespace kinweave
