#include "gedcom/year_window.h"

#include "gedcom/tables.h"
#include "run/numeric_value.h"

namespace kinweave {
namespace {

constexpr std::size_t kWindowWidth = 4;
constexpr std::size_t kMaxWalked = 100;

}  // namespace

std::string YearWindow(std::string_view dateText, int latestYear) {
  std::string window;
  std::size_t walked = 0;
  for (char c : dateText) {
    window += c;
    if (window.size() > kWindowWidth) window.erase(0, 1);
    const double value = NumericValue(window);
    if (value > 1000 && value < latestYear) return window;
    if (++walked >= kMaxWalked) return "?";
  }
  return window;
}

std::string BirthYearOf(std::string_view dateText, int latestYear) {
  std::string year = YearWindow(dateText, latestYear);
  if (year.empty() || year == "?") return year;
  const double value = NumericValue(year);
  if (value < 50 || value > latestYear) year.clear();
  return year;
}

std::string DeathYearOf(std::string_view dateText, int latestYear) {
  std::string year = YearWindow(dateText, latestYear);
  const double value = NumericValue(year);
  if (value < 1000 || value > latestYear) year.clear();
  return year;
}

}  // namespace kinweave
