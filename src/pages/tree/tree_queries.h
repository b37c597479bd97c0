#pragma once

namespace kinweave {

struct Run;

// What other page families ask of the tree pages: whether the run makes them (not when
// the tree 1 root is given as "none").
bool TreePagesOn(const Run& run);

// A person's page and position in tree 1 to 4: the first place the person was drawn at
// (0: not in that tree). Complete once the trees are planned.
long TreePageOf(const Run& run, long person, int tree);
long TreePositionOf(const Run& run, long person, int tree);

}  // namespace kinweave
