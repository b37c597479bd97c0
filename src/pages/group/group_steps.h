#pragma once

namespace kinweave {

struct Run;
struct StatsState;

// Family group pages: filling during the passes and finishing after them.
void ParseMarriage(Run& run, const StatsState& stats);
void GroupSpouseDispatch(Run& run);
void GroupGrandparentFill(Run& run);
void GroupChildFill(Run& run);
void GroupTreeChilMate(Run& run);
void GroupOtherSpouseFill(Run& run);
void GroupPageFinish(Run& run);
void GroupTreePrune(Run& run);
void GroupHeadPrune(Run& run);

}  // namespace kinweave
