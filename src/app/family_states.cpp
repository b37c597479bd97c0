#include "app/family_states.h"

#include "gedcom/tables.h"
#include "run/run.h"

namespace kinweave {

std::unique_ptr<FamilyStates> AttachFamilyStates(Run& run) {
  auto states = std::make_unique<FamilyStates>();
  run.group = &states->group;
  run.privacy = &states->privacy;
  run.index = &states->index;
  run.notes = &states->notes;
  run.trees = &states->trees;
  run.photos = &states->photos;
  run.stats = &states->stats;
  run.search = &states->search;
  run.style = &states->style;
  return states;
}

void ResetFamilyStates(Run& run) {
  *run.group = GroupState{};
  *run.privacy = PrivacyState{};
  *run.index = IndexState{};
  *run.notes = NoteState{};
  *run.trees = TreeState{};
  *run.photos = PhotoState{};
  *run.stats = StatsState{};
  *run.search = SearchState{};
  *run.style = StyleState{};
}

void GrowFamilyStates(Run& run) {
  const std::size_t personRows = run.persons().rows();
  const std::size_t familyRows = run.families().rows();
  run.group->Grow(familyRows);
  run.notes->Grow(personRows);
  run.privacy->Grow(personRows);
  run.photos->Grow(personRows);
  run.trees->Grow(personRows);
}

}  // namespace kinweave
