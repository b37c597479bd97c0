#include "gedcom/year_window.h"

#include <array>
#include <vector>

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

struct Calendar {
  std::string_view keyword;
  std::array<std::string_view, 13> months;
  int offsetFirstMonths;  // Gregorian year = year + offset for the first four months
  int offsetLaterMonths;  // and for the others
};

// The months of the Hebrew year from Tishri and of the French republican year from
// Vendemiaire; their first four fall in the Gregorian year before the others.
constexpr Calendar kCalendars[] = {
    {"HEBREW",
     {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"},
     -3761,
     -3760},
    {"FRENCH_R",
     {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER",
      "FRUC", "COMP"},
     1791,
     1792},
};

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool AllDigits(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

int MonthIndex(const Calendar& calendar, std::string_view word) {
  for (std::size_t i = 0; i < calendar.months.size(); ++i) {
    if (calendar.months[i] == word) return static_cast<int>(i);
  }
  return -1;
}

// Replaces a dated calendar's "KEYWORD [day] [month] year" at words[at] by the Gregorian
// year; returns the index of the first word after it.
std::size_t ConvertCalendarDate(const Calendar& calendar,
                                const std::vector<std::string_view>& words, std::size_t at,
                                std::string& out) {
  int month = -1;
  for (std::size_t i = at + 1; i < words.size(); ++i) {
    const int index = MonthIndex(calendar, words[i]);
    if (index >= 0) month = index;
    const bool dayBeforeMonth = i + 1 < words.size() && MonthIndex(calendar, words[i + 1]) >= 0;
    if (AllDigits(words[i]) && !dayBeforeMonth && words[i].size() < 6) {
      const int offset = month > 3 ? calendar.offsetLaterMonths : calendar.offsetFirstMonths;
      out += std::to_string(std::stoi(std::string(words[i])) + offset);
      return i + 1;
    }
  }
  out += words[at];
  return at + 1;
}

// The date with its Hebrew and French republican dates (the GEDCOM 7 calendar words)
// turned into Gregorian years, so that the year window reads them; other dates unchanged.
std::string WithGregorianYears(std::string_view date) {
  if (date.find("HEBREW") == std::string_view::npos &&
      date.find("FRENCH_R") == std::string_view::npos) {
    return std::string(date);
  }
  const std::vector<std::string_view> words = Words(date);
  std::string out;
  for (std::size_t at = 0; at < words.size();) {
    if (!out.empty()) out += ' ';
    const Calendar* calendar = nullptr;
    for (const Calendar& c : kCalendars) {
      if (words[at] == c.keyword) calendar = &c;
    }
    if (calendar == nullptr) {
      out += words[at++];
    } else {
      at = ConvertCalendarDate(*calendar, words, at, out);
    }
  }
  return out;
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
  for (char c : WithGregorianYears(dateText)) {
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
