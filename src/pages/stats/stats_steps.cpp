#include "pages/stats/stats_steps.h"

#include "run/run.h"

namespace kinweave {

void LoadStateAndCountryTables(Run& /*run*/) {}

void GedStatsAccrue(Run& /*run*/) {}

void CombineStatisticsTotals(Run& /*run*/) {}

void GedStatsOut(Run& /*run*/) {}

void EuroMapOut(Run& /*run*/) {}

void StatsNameAge(Run& /*run*/) {}

}  // namespace kinweave
