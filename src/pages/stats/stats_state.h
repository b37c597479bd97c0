#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "run/integers.h"

namespace kinweave {

inline constexpr int kStateCount = 50;
inline constexpr int kCountryCount = 40;
inline constexpr int kBandCount = 5;
inline constexpr Integer kNoEarliestYear = 3333;

// The births counted for one US state or one country.
struct PlaceCounts {
  std::array<Integer, kBandCount + 1> bandCount{};  // bands 1..5
  Integer count = 0;
  Integer earliestYear = kNoEarliestYear;
  Integer earliestPerson = 0;
  // The earliest-born individual whose data is public: the one the place's marker links
  // to (everyone when privacy is off).
  Integer earliestPublicYear = kNoEarliestYear;
  Integer earliestPublicPerson = 0;

  int FirstBand() const {
    for (int band = 1; band <= kBandCount; ++band) {
      if (bandCount[band] != 0) return band;
    }
    return 0;
  }
};

struct NameCount {
  std::string name;
  Integer count = 0;
};

// How often each given name occurs, in order of first appearance. Every name is counted,
// however many different names there are.
struct NameList {
  std::vector<NameCount> entries;
  std::unordered_map<std::string, std::size_t> positionOf;
};

struct AgeSum {
  Long sum = 0;
  Long count = 0;
};

// The marriage ages, adult life spans and given names of one sex.
struct SexStatistics {
  AgeSum marriageAge;
  AgeSum lifeSpan;
  NameList firstNames;
  NameList middleNames;
};

// The statistics and map pages' own state.
struct StatsState {
  int StatsEnabled = 0;  // the statistics page is made
  bool placeTablesLoaded = false;
  std::array<PlaceCounts, kStateCount + 1> states;       // 1..50
  std::array<PlaceCounts, kCountryCount + 1> countries;  // 1..40
  Integer UsaTotal = 0;
  Integer UsaEarliestBand = 0;
  Integer CountryTotal = 0;
  Integer UsaOnlyTotal = 0;
  SexStatistics male;
  SexStatistics female;
};

}  // namespace kinweave
