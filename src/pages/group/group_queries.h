#pragma once

namespace kinweave {

struct Run;
struct GroupState;

// What other page families ask of the group pages.

// The family whose group section a person's name links to: the first own family, else the
// parents' family. A family whose group page was never made (its record names neither
// husband nor wife) is passed over; 0 when no family is left.
long LinkedFamilyOf(const Run& run, const GroupState& group, long person);
// Whether the family's group page was made, so that a link to its section leads somewhere.
bool HasGroupSection(const GroupState& group, long family);

}  // namespace kinweave
