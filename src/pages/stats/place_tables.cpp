/*
 * Maps birth regions to numbered US states and countries, and birth years to periods, for the
 * statistics maps. Both tables keep an empty entry at index 0, so the numbers 1..50 and 1..40
 * index them directly. The lookups use std::array::at, which throws std::out_of_range for any
 * other number. IsUsaState and IsCountry test one number at a time, so callers loop over the
 * numbers and take the first match.
 */
#include "pages/stats/place_tables.h"

#include <array>
#include <string>

#include "run/ascii_case.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

struct UsaState {
  std::string_view name;
  std::string_view code;
};

constexpr std::array<UsaState, 51> kUsaStates = {{
    {"", ""},
    {"alabama", "AL"},
    {"alaska", "AK"},
    {"arizona", "AZ"},
    {"arkansas", "AR"},
    {"california", "CA"},
    {"colorado", "CO"},
    {"connecticut", "CT"},
    {"delaware", "DE"},
    {"florida", "FL"},
    {"georgia", "GA"},
    {"hawaii", "HI"},
    {"idaho", "ID"},
    {"illinois", "IL"},
    {"indiana", "IN"},
    {"iowa", "IA"},
    {"kansas", "KS"},
    {"kentucky", "KY"},
    {"louisiana", "LA"},
    {"maine", "ME"},
    {"maryland", "MD"},
    {"massachusetts", "MA"},
    {"michigan", "MI"},
    {"minnesota", "MN"},
    {"mississippi", "MS"},
    {"missouri", "MO"},
    {"montana", "MT"},
    {"nebraska", "NE"},
    {"nevada", "NV"},
    {"newhampshire", "NH"},
    {"newjersey", "NJ"},
    {"newmexico", "NM"},
    {"newyork", "NY"},
    {"northcarolina", "NC"},
    {"northdakota", "ND"},
    {"ohio", "OH"},
    {"oklahoma", "OK"},
    {"oregon", "OR"},
    {"pennsylvania", "PA"},
    {"rhodeisland", "RI"},
    {"southcarolina", "SC"},
    {"southdakota", "SD"},
    {"tennessee", "TN"},
    {"texas", "TX"},
    {"utah", "UT"},
    {"vermont", "VT"},
    {"virginia", "VA"},
    {"washington", "WA"},
    {"westvirginia", "WV"},
    {"wisconsin", "WI"},
    {"wyoming", "WY"},
}};

constexpr std::array<std::string_view, 41> kCountries = {
    "",        "Sweden",  "Germany",    "England",  "Italy",     "Ireland",  "Russia",
    "France",  "Austria", "Greece",     "Canada",   "Belgium",   "Bulgaria", "Netherlands",
    "Norway",  "Poland",  "Portugal",   "Romania",  "Spain",     "Czech",    "Switzerland",
    "Denmark", "Finland", "Yugoslavia", "China",    "India",     "Israel",   "Japan",
    "Turkey",  "Hungary", "Mexico",     "Scotland", "Australia", "UK",       "Iceland",
    "Estonia", "Latvia",  "Lithuania",  "Ukraine",  "Slovakia",  "Belarus"};

// Countries whose name would be found inside other regions' names ("Prussia", "Indiana"):
// they match only a region that is exactly their name.
bool MatchesWholeRegionOnly(int country) {
  // The numbers index kCountries: 6 "Russia", 25 "India", 30 "Mexico", 33 "UK". IsCountry handles
  // 33 in its own branch before reaching this test.
  return country == 6 || country == 25 || country == 30 || country == 33;
}

constexpr int kUnitedKingdom = 33;

}  // namespace

std::string_view UsaStateName(int state) {
  return kUsaStates.at(state).name;
}

std::string_view UsaStateCode(int state) {
  return kUsaStates.at(state).code;
}

std::string_view CountryName(int country) {
  return kCountries.at(country);
}

bool IsUsaState(std::string_view region, int state) {
  // A region matches a state by its joined full name or by its two-letter code, both compared
  // through EqualNoCase, so "NY" and "NewYork" give the same state.
  return EqualNoCase(region, UsaStateName(state)) || EqualNoCase(region, UsaStateCode(state));
}

bool IsCountry(std::string_view region, int country) {
  const std::string_view name = CountryName(country);
  if (country == kUnitedKingdom) {
    // The UK is compared whole against "UK" or the joined "unitedkingdom", so a region such as
    // "Ukraine" is left for entry 38.
    return EqualNoCase(region, name) || EqualNoCase(region, "unitedkingdom");
  }
  if (MatchesWholeRegionOnly(country)) return EqualNoCase(region, name);
  // Every other country matches anywhere in the region, so "Paris,France" counts for France. A
  // region holding two country names goes to the lower number, because the caller's loop stops at
  // the first match.
  return FindNoCase(region, name) != std::string_view::npos;
}

int BirthBand(long long year, PlaceKind kind) {
  static constexpr long long kUpperBounds[] = {1800, 1850, 1900, 1950, 2220};
  const long long lowest = kind == PlaceKind::UsaState ? 100 : 1500;
  long long above = lowest;
  // Trace for a state: 1750 gives band 1 (100 < 1750 < 1800), and 1875 gives band 3 (1849 < 1875 <
  // 1900). Each lower limit is the previous upper bound minus one and the tests are strict, so
  // 1800 falls in band 2 and 2220 gives 0. A country's year 1500 also gives 0, since its first
  // band starts above 1500.
  for (int band = 1; band <= 5; ++band) {
    if (year > above && year < kUpperBounds[band - 1]) return band;
    above = kUpperBounds[band - 1] - 1;
  }
  return 0;
}

}  // namespace kinweave
