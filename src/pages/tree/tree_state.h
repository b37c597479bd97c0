#pragma once

namespace kinweave {

// The tree pages' own state, run.trees.
struct TreeState {
  long TreeIndividualCount = 0;  // tree cells written in the second pass, all trees
};

}  // namespace kinweave
