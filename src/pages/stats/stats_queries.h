#pragma once

namespace kinweave {

struct StatsState;

// What other page families ask of the statistics pages: whether the run makes the
// statistics page (known once the support images are installed).
bool StatsPagesOn(const StatsState& stats);

}  // namespace kinweave
