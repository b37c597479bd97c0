#pragma once

namespace kinweave {

struct Run;

// The family whose group section a person's name links to: the first own family, else the
// parents' family. Only a family record with a husband or a wife has a section, so a
// family without either is passed over; 0 when no family is left.
long LinkedFamilyOf(const Run& run, long person);

}  // namespace kinweave
