/*
 * Formats the age averages and orders the name counts for the name and age page. AverageText's
 * string is what ShownAverage and BarLength then cut by characters.
 */
#include "pages/stats/stats_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "run/numeric_value.h"

namespace kinweave {
namespace {

constexpr std::size_t kClassicNamePlaces = 100;
constexpr long kPixelsPerYear = 7;

}  // namespace

std::string AverageText(Long sum, Long count) {
  // Fifteen significant digits, as the page has always written its averages.
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", static_cast<double>(sum) / count);
  return text;
}

std::string ShownAverage(std::string_view average) {
  return std::string(average.substr(0, 4));
}

long BarLength(std::string_view average) {
  std::string digits(average.substr(0, 3));
  if (const std::size_t stop = digits.find('.'); stop != std::string::npos) digits.erase(stop, 1);
  return kPixelsPerYear * static_cast<long>(NumericValue(digits));
}

std::vector<NameCount> SortedByCount(const NameList& names) {
  // The list is padded with zero-count entries up to 100 places; they sort to the front. The gaps
  // halve from size/2 down to 1, and the final pass is a plain insertion sort.
  const std::size_t size = std::max(kClassicNamePlaces, names.entries.size());
  std::vector<NameCount> places(size);
  std::copy(names.entries.begin(), names.entries.end(), places.begin());
  for (std::size_t gap = size / 2; gap > 0; gap /= 2) {
    for (std::size_t p = gap; p < size; ++p) {
      for (std::size_t at = p; at >= gap && places[at - gap].count > places[at].count; at -= gap) {
        std::swap(places[at - gap], places[at]);
      }
    }
  }
  return places;
}

}  // namespace kinweave
