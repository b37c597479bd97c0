#pragma once

namespace kinweave {

struct Run;

// Statistics of the third pass and the pages drawn from them.

// When a map is on: the state and country tables are used from now on.
void LoadStateAndCountryTables(Run& run);
// Third pass, per individual, before privacy masks the record: the birth place and period,
// the marriage age, the adult life span and the given names.
void GedStatsAccrue(Run& run);
// After the third pass: UsaOnlyTotal keeps the states' total, and both totals become the
// number of individuals placed on either map.
void CombineStatisticsTotals(Run& run);
// The USA and Europe map pages (statsmap, euromap).
void GedStatsOut(Run& run);
void EuroMapOut(Run& run);
// The name and age statistics page (gedstats).
void StatsNameAge(Run& run);

}  // namespace kinweave
