#pragma once

namespace kinweave {

struct Run;

// What other page families ask of the statistics pages: whether the run makes the
// statistics page (known once the support images are installed).
bool StatsPagesOn(const Run& run);

}  // namespace kinweave
