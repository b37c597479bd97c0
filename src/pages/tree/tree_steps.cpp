#include "pages/tree/tree_steps.h"

#include "pages/tree/tree_state.h"
#include "run/run.h"

namespace kinweave {

void TreePagePlan(Run& /*run*/) {}

void ResetTreeIndividualCount(Run& run) {
  run.trees->TreeIndividualCount = 0;
}

void AncesTreeGen(Run& /*run*/) {}

void AncesTreeGen2(Run& /*run*/) {}

void AncesTree234Gen(Run& /*run*/, int /*tree*/) {}

void AncesTree234Gen2(Run& /*run*/, int /*tree*/) {}

void TreePrune(Run& /*run*/) {}

void CompactPrune(Run& /*run*/) {}

void VerticalPrune(Run& /*run*/) {}

}  // namespace kinweave
