#pragma once

namespace kinweave {

struct Run;
struct StatsState;
struct PrivacyState;
struct GroupState;
struct StyleState;

// Statistics of the third pass and the pages drawn from them.

// When a map is on: the state and country tables are used from now on.
void LoadStateAndCountryTables(StatsState& stats);
// Third pass, per individual, before privacy masks the record: the birth place and period,
// the marriage age, the adult life span and the given names.
void GedStatsAccrue(Run& run, StatsState& stats, const PrivacyState& privacy);
// After the third pass: UsaOnlyTotal keeps the states' total, and both totals become the
// number of individuals placed on either map.
void CombineStatisticsTotals(StatsState& stats);
// The USA and Europe map pages (statsmap, euromap).
void GedStatsOut(Run& run, const StatsState& stats, const GroupState& group);
void EuroMapOut(Run& run, const StatsState& stats, const GroupState& group);
// The name and age statistics page (gedstats).
void StatsNameAge(Run& run, const StatsState& stats, const StyleState& style);

}  // namespace kinweave
