#pragma once

#include <memory>

#include "app/parsed_record_memo.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/notes/note_state.h"
#include "pages/photos/photo_state.h"
#include "pages/privacy/privacy_state.h"
#include "pages/search/search_state.h"
#include "pages/stats/stats_state.h"
#include "pages/style/style_state.h"
#include "pages/tree/tree_state.h"

namespace kinweave {

struct Run;

// Every page family's own state for one run. app/ owns it and hands each step the parts
// it reads and writes; the run context knows none of them.
struct FamilyStates {
  GroupState group;
  PrivacyState privacy;
  IndexState index;
  NoteState notes;
  TreeState trees;
  PhotoState photos;
  StatsState stats;
  SearchState search;
  StyleState style;
  // Not a page family's, but app/'s own: what the privacy report's scan of the written
  // site found.
  long PrivateDataHits = 0;
  // app/'s too: the fields the second pass parsed from each individual record.
  ParsedRecordMemo parsedRecords;
};

// The states a group (index) page step works with, from the run's.
GroupStates GroupStatesOf(FamilyStates& states);
IndexStates IndexStatesOf(FamilyStates& states);

// Every state starts afresh (a run's first stage).
void ResetFamilyStates(FamilyStates& states);

// The per-person and per-family columns of every state grow with the reading tables,
// once the pre-scan has given every record its row.
void GrowFamilyStates(FamilyStates& states, const Run& run);

}  // namespace kinweave
