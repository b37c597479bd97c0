#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct CurrentRecord;

// The printed width of a text estimated from a fixed width per character (a capital W
// is 0.45, a small i 0.1). Texts of every length are measured.
double PropLength(std::string_view text);

// The widths a cell line may take.
struct CellLimits {
  double name;
  double event;  // birth and death lines
};
inline constexpr CellLimits kBoxLimits{6.4, 6.4};       // Classic and Compact
inline constexpr CellLimits kVerticalLimits{5.6, 5.8};  // Vertical

// The name line of a cell, fitted to the limit, as raw text.
std::string NameLine(const CurrentRecord& c, double limit);

// The raw parts of a birth or death line.
struct EventParts {
  std::string year, place, town, region;
};
// A birth or death line fitted to the limit, already encoded for the page: the prefix
// ("b.", "chr." or "d.") and a "cccc" standing for a missing year stay plain, the rest is
// outside text.
std::string EventLine(std::string_view prefix, const EventParts& parts, double limit);

// The birth line's prefix: "chr." for an individual known only by a christening.
std::string_view BirthPrefix(const CurrentRecord& c);

}  // namespace kinweave
