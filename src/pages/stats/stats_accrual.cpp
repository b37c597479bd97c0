/*
 * Accrues the statistics pages' figures one individual at a time, then settles the place totals
 * once at the end. GedStatsAccrue places each birth in the first matching US state or, failing
 * that, country, together with its period. It also sums marriage ages and adult life spans per sex
 * and counts the given names of non-private individuals. The place counting runs only after
 * LoadStateAndCountryTables has set placeTablesLoaded. CombineStatisticsTotals then drops places
 * whose births are all private and merges the two totals.
 */
#include <string>
#include <string_view>

#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "pages/privacy/privacy_queries.h"
#include "pages/stats/place_tables.h"
#include "pages/stats/stats_queries.h"
#include "pages/stats/stats_state.h"
#include "pages/stats/stats_steps.h"
#include "run/error_policy.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

// These bounds limit which years may feed the age sums; they do not limit birth places, which use
// BirthBand's own ranges.
constexpr long long kFirstUsableYear = 100;
constexpr long long kLastUsableYear = 2020;

// Keeps every character not listed in removed: ("New York.", " .") gives "NewYork", the joined
// form the state table holds.
std::string WithoutCharacters(std::string_view text, std::string_view removed) {
  std::string kept;
  for (const char c : text) {
    if (removed.find(c) == std::string_view::npos) kept += c;
  }
  return kept;
}

bool IsUsableYear(long long year) {
  return year >= kFirstUsableYear && year <= kLastUsableYear;
}

// One more birth in a place and period; the earliest birth years and persons follow.
void CountBirth(const Run& run, const PrivacyState& privacy, PlaceCounts& place, int band,
                long long year) {
  // bandCount has six slots, so the band (1..5) indexes it directly. BirthBand returns nonzero
  // only below 2220, which is under the starting year 3333, so a place's first birth always sets
  // earliestYear.
  Increment(place.bandCount[band]);
  Increment(place.count);
  const long person = run.current.CurrentPerson;
  if (year < place.earliestYear) {
    place.earliestYear = ToInteger(year);
    place.earliestPerson = ToLong(person);
  }
  // Private births still raise count but never set earliestPublicPerson. A place whose births are
  // all private therefore keeps 0 there, and ForgetPrivateOnlyPlaces relies on that.
  if (!IsPrivate(privacy, person) && year < place.earliestPublicYear) {
    place.earliestPublicYear = ToInteger(year);
    place.earliestPublicPerson = ToLong(person);
  }
}

// A birth in a US state; false when the region names none or the year lies in no period.
bool CountUsaBirth(const Run& run, const PrivacyState& privacy, StatsState& stats,
                   std::string_view region, long long year) {
  for (int state = 1; state <= kStateCount; ++state) {
    if (!IsUsaState(region, state)) continue;
    const int band = BirthBand(year, PlaceKind::UsaState);
    // The band depends only on the year, so a 0 band here holds for every state and the loop ends
    // with false.
    if (band == 0) continue;
    CountBirth(run, privacy, stats.states[state], band, year);
    Increment(stats.UsaTotal);
    // UsaEarliestBand keeps the smallest band seen, with 0 meaning none yet.
    if (stats.UsaEarliestBand == 0 || stats.UsaEarliestBand > band) stats.UsaEarliestBand = band;
    return true;
  }
  return false;
}

void CountCountryBirth(const Run& run, const PrivacyState& privacy, StatsState& stats,
                       std::string_view region, long long year) {
  for (int country = 1; country <= kCountryCount; ++country) {
    if (!IsCountry(region, country)) continue;
    const int band = BirthBand(year, PlaceKind::Country);
    if (band == 0) continue;
    CountBirth(run, privacy, stats.countries[country], band, year);
    Increment(stats.CountryTotal);
    return;
  }
}

void AddAge(AgeSum& ages, long long age) {
  ages.sum = ToLong(ages.sum + age);
  ages.count = ToLong(ages.count + 1LL);
}

SexStatistics* StatisticsOfSex(StatsState& stats, std::string_view sex) {
  if (sex == "M") return &stats.male;
  if (sex == "F") return &stats.female;
  return nullptr;
}

void CountName(NameList& names, const std::string& name) {
  if (name.empty()) return;
  // try_emplace stores the next index only for an unseen name. A repeated name finds its earlier
  // position, so entries keep first-appearance order and each name appears once. Keys are compared
  // exactly, case included.
  const auto [at, added] = names.positionOf.try_emplace(name, names.entries.size());
  if (added) names.entries.push_back({name, 0});
  Increment(names.entries[at->second].count);
}

// A marker whose births are all of private people would tell that someone living was
// born there: such places are left off the maps. Gives the births left out.
template <std::size_t N>
long ForgetPrivateOnlyPlaces(std::array<PlaceCounts, N>& places) {
  long forgotten = 0;
  for (PlaceCounts& place : places) {
    // Resetting to PlaceCounts{} also restores the earliest years to kNoEarliestYear. The caller
    // subtracts the returned count from its total.
    if (place.count == 0 || place.earliestPublicPerson != 0) continue;
    forgotten += place.count;
    place = PlaceCounts{};
  }
  return forgotten;
}

}  // namespace

void LoadStateAndCountryTables(StatsState& stats) {
  stats.placeTablesLoaded = true;
}

void GedStatsAccrue(Run& run, StatsState& stats, const PrivacyState& privacy) {
  Guarded(codes::kGedStatsAccrue, [&] {
    const CurrentRecord& c = run.current;
    const std::string yearText = WithoutCharacters(c.BirthYear, " ");
    const std::string region = WithoutCharacters(c.BirthRegion, " .");
    const long long year = YearNumber(c.BirthYear);
    // Countries are tried only when no state matched. "NewYork" goes to a state, while
    // "Paris,France" falls through to the country loop.
    if (stats.placeTablesLoaded && !yearText.empty() && year != 0 && !region.empty() &&
        !CountUsaBirth(run, privacy, stats, region, year)) {
      CountCountryBirth(run, privacy, stats, region, year);
    }

    SexStatistics* sex = StatisticsOfSex(stats, c.Sex);
    // A sex other than "M" or "F" ends this individual's processing here, after the place
    // counting.
    if (sex == nullptr) return;
    const long family = run.persons().SpouseFamily[c.CurrentPerson][1];
    const long long married = family == 0 ? 0 : run.families().MarriageYear[family];
    if (family != 0 && IsUsableYear(married)) {
      // Only ages 16..79 are summed: married 1900 and born 1875 gives 25. An unusable birth year
      // such as 0 gives 1900, which is rejected.
      const long long age = married - year;
      if (age > 15 && age < 80) AddAge(sex->marriageAge, age);
    }
    if (IsUsableYear(year)) {
      const long long age = static_cast<long long>(YearNumber(c.DeathYear)) - year;
      // Only ages 18..120 are summed. A death year before the birth gives a negative age, which is
      // rejected.
      if (age > 17 && age < 121) AddAge(sex->lifeSpan, age);
    }
    // The name lists are shown as they are: a private individual's names stay out of them.
    if (IsPrivate(privacy, c.CurrentPerson)) return;
    CountName(sex->firstNames, c.GivenName1);
    CountName(sex->middleNames, c.GivenName2);
  });
}

void CombineStatisticsTotals(StatsState& stats) {
  // Example: states 30 with 2 forgotten, countries 12 with none. UsaOnlyTotal becomes 28, and
  // UsaTotal and CountryTotal both become 40. A second call would add the country total again
  // (UsaOnlyTotal 40, totals 80), so it must run once.
  stats.UsaTotal = ToLong(stats.UsaTotal - ForgetPrivateOnlyPlaces(stats.states));
  stats.CountryTotal = ToLong(stats.CountryTotal - ForgetPrivateOnlyPlaces(stats.countries));
  stats.UsaOnlyTotal = stats.UsaTotal;
  stats.UsaTotal = ToLong(static_cast<long long>(stats.UsaTotal) + stats.CountryTotal);
  stats.CountryTotal = stats.UsaTotal;
}

bool StatsPagesOn(const StatsState& stats) {
  return stats.StatsEnabled == 1;
}

}  // namespace kinweave
