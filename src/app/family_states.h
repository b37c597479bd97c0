#pragma once

#include <memory>

#include "pages/group/group_state.h"
#include "pages/index/index_state.h"
#include "pages/notes/note_state.h"
#include "pages/photos/photo_state.h"
#include "pages/privacy/privacy_state.h"
#include "pages/search/search_state.h"
#include "pages/stats/stats_state.h"
#include "pages/style/style_state.h"
#include "pages/tree/tree_state.h"

namespace kinweave {

struct Run;

// Every page family's own state for one run. app/ owns it; the run context only points
// at each part, so that the bottom layer knows none of the families.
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
};

// Fresh family states, with the run's handles pointed at them; they must outlive the
// run's steps.
std::unique_ptr<FamilyStates> AttachFamilyStates(Run& run);

// Every state starts afresh (a run's first stage).
void ResetFamilyStates(FamilyStates& states);

// The per-person and per-family columns of every state grow with the reading tables,
// once the pre-scan has given every record its row.
void GrowFamilyStates(FamilyStates& states, const Run& run);

}  // namespace kinweave
