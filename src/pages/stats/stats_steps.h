#pragma once

namespace kinweave {

struct Run;

// Statistics accrual, the name and age page and the map pages.
// Steps not built yet do nothing.
void LoadStateAndCountryTables(Run& run);
void GedStatsAccrue(Run& run);
void CombineStatisticsTotals(Run& run);
void GedStatsOut(Run& run);
void EuroMapOut(Run& run);
void StatsNameAge(Run& run);

}  // namespace kinweave
