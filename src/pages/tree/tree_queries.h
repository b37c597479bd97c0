#pragma once

namespace kinweave {

struct TreeState;

// What other page families ask of the tree pages: whether the run makes them (not when
// the tree 1 root is given as "none").
bool TreePagesOn(const TreeState& trees);

// A person's page and position in tree 1 to 4: the first place the person was drawn at
// (0: not in that tree). Complete once the trees are planned.
long TreePageOf(const TreeState& trees, long person, int tree);
long TreePositionOf(const TreeState& trees, long person, int tree);
// The root of tree 1 to 4 (0: none), known once the first pass has read every record.
long TreeRootOf(const TreeState& trees, int tree);

}  // namespace kinweave
