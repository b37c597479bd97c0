#pragma once

namespace kinweave {

struct Run;

// Ancestor tree pages: numbering, cells and the pruning of each style.
// Steps not built yet do nothing.
void TreePagePlan(Run& run);
// The second pass counts the tree cells it writes from 0.
void ResetTreeIndividualCount(Run& run);
void AncesTreeGen(Run& run);
void AncesTreeGen2(Run& run);
void AncesTree234Gen(Run& run, int tree);
void AncesTree234Gen2(Run& run, int tree);
void TreePrune(Run& run);
void CompactPrune(Run& run);
void VerticalPrune(Run& run);

}  // namespace kinweave
