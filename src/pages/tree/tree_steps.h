#pragma once

namespace kinweave {

struct Run;
struct TreeState;
struct PhotoState;

// Ancestor tree pages: numbering, cells and the pruning of each style.

// After the first pass: every ancestor of the roots of trees 1 to 4 gets its page and
// position (PersonTable Tree1Page, Tree1Position, TreePage, TreePosition).
void TreePagePlan(Run& run, TreeState& trees);
// The second pass counts the tree cells it writes from 0 (and starts without lines of a
// previous individual).
void ResetTreeIndividualCount(TreeState& trees);
// Second pass, per individual: its own cell (and the page's date and title), then its cell
// as the root of its continuation page with the arrows between the pages.
void AncesTreeGen(Run& run, TreeState& trees, const PhotoState& photos);
void AncesTreeGen2(Run& run, TreeState& trees, const PhotoState& photos);
void AncesTree234Gen(Run& run, TreeState& trees, const PhotoState& photos, int tree);
void AncesTree234Gen2(Run& run, TreeState& trees, const PhotoState& photos, int tree);
// Second pass, after the individual's cells in every tree: each page on which no one is
// left to be written is pruned in the run's style and goes to the output folder.
void FinishTreePlaces(Run& run, TreeState& trees);
// After the second pass: every page still being filled is pruned and written (pages of
// persons the pass never reached).
void PruneTreePages(Run& run, TreeState& trees);

}  // namespace kinweave
