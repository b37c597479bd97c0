#pragma once

namespace kinweave {

struct Run;

// What other page families ask of the tree pages: whether the run makes them (not when
// the tree 1 root is given as "none").
bool TreePagesOn(const Run& run);

}  // namespace kinweave
