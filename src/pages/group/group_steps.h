#pragma once

namespace kinweave {

struct Run;
struct GroupState;
struct PrivacyState;
struct NoteState;
struct PhotoState;
struct TreeState;
struct StatsState;

// What a group page step works with: the group pages' own state, and the states of the
// families whose links, icons and privacy the pages show, read only through those
// families' query headers. app/ hands each step the run's.
struct GroupStates {
  GroupState& group;
  const PrivacyState& privacy;
  const NoteState& notes;
  const PhotoState& photos;
  const TreeState& trees;
  const StatsState& stats;
};

// Family group pages: filling during the passes and finishing after them.
void ParseMarriage(Run& run, const GroupStates& states);
void GroupSpouseDispatch(Run& run, const GroupStates& states);
void GroupGrandparentFill(Run& run, const GroupStates& states);
void GroupChildFill(Run& run, const GroupStates& states);
void GroupTreeChilMate(Run& run, const GroupStates& states);
void GroupOtherSpouseFill(Run& run, const GroupStates& states);
// Before the third pass: when each family's page is finished. After each person of the
// pass: the blocks of pages finished with that person go to their files.
void PlanGroupFiling(Run& run, const GroupStates& states);
void FileFinishedGroupBlocks(Run& run, const GroupStates& states);
void GroupPageFinish(Run& run, const GroupStates& states);
void GroupTreePrune(Run& run, const GroupStates& states);

}  // namespace kinweave
