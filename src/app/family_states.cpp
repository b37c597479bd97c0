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

void ResetFamilyStates(FamilyStates& states) {
  states = FamilyStates{};
}

void GrowFamilyStates(FamilyStates& states, const Run& run) {
  const std::size_t personRows = run.personTable->rows();
  const std::size_t familyRows = run.familyTable->rows();
  states.group.Grow(familyRows);
  states.notes.Grow(personRows);
  states.privacy.Grow(personRows);
  states.photos.Grow(personRows);
  states.trees.Grow(personRows);
}

}  // namespace kinweave
