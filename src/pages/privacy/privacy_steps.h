#pragma once

namespace kinweave {

struct Run;

// Privacy of living individuals.
// Steps not built yet do nothing.
void PrivArray(Run& run);
void Privatize(Run& run);

}  // namespace kinweave
