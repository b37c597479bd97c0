#include "gedcom/year_window.h"

#include "gedcom/tables.h"
#include "run/numeric_value.h"

namespace kinweave {
namespace {

constexpr std::size_t kWindowWidth = 4;
constexpr std::size_t kMaxWalked = 100;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the era of a date before the common era begins ("BC", "B.C.", "BCE" after the
// year's digits and blanks); npos when the date has none.
std::size_t EraStart(std::string_view date) {
  for (std::size_t at = 0; at + 1 < date.size(); ++at) {
    if ((date[at] | 0x20) != 'b') continue;
    const bool dotted = date[at + 1] == '.';
    const std::size_t c = at + (dotted ? 2 : 1);
    if (c >= date.size() || (date[c] | 0x20) != 'c') continue;
    std::size_t before = at;
    while (before > 0 && date[before - 1] == ' ') --before;
    const std::size_t after = c + 1;
    const bool wordEnds = after == date.size() || date[after] == ' ' || date[after] == '.' ||
                          date[after] == ')' || ((date[after] | 0x20) == 'e');
    if (before > 0 && IsDigit(date[before - 1]) && wordEnds) return at;
  }
  return std::string_view::npos;
}

// "1996 BC" from a date before the common era: the digits before its era.
std::string YearBeforeCommonEra(std::string_view date) {
  std::size_t end = EraStart(date);
  while (end > 0 && date[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && IsDigit(date[start - 1])) --start;
  return std::string(date.substr(start, end - start)) + " BC";
}

}  // namespace

bool IsBeforeCommonEra(std::string_view dateText) {
  return EraStart(dateText) != std::string_view::npos;
}

int YearNumber(std::string_view yearText) {
  if (IsBeforeCommonEra(yearText)) return 0;
  return static_cast<int>(NumericValue(yearText));
}

std::string YearWindow(std::string_view dateText, int latestYear) {
  std::string window;
  std::size_t walked = 0;
  for (char c : dateText) {
    window += c;
    if (window.size() > kWindowWidth) window.erase(0, 1);
    const double value = NumericValue(window);
    if (value > 1000 && value <= latestYear) return window;
    if (++walked >= kMaxWalked) return "?";
  }
  return window;
}

std::string BirthYearOf(std::string_view dateText, int latestYear) {
  if (IsBeforeCommonEra(dateText)) return YearBeforeCommonEra(dateText);
  std::string year = YearWindow(dateText, latestYear);
  if (year.empty() || year == "?") return year;
  const double value = NumericValue(year);
  if (value < 50 || value > latestYear) year.clear();
  return year;
}

std::string DeathYearOf(std::string_view dateText, int latestYear) {
  if (IsBeforeCommonEra(dateText)) return YearBeforeCommonEra(dateText);
  std::string year = YearWindow(dateText, latestYear);
  const double value = NumericValue(year);
  if (value < 1000 || value > latestYear) year.clear();
  return year;
}

}  // namespace kinweave
