/*
 * Hands page steps their parts of a run's FamilyStates, resets those states, and sizes their
 * per-person and per-family columns from the run's tables.
 */
#include "app/family_states.h"

#include "gedcom/tables.h"
#include "run/run.h"

namespace kinweave {

GroupStates GroupStatesOf(FamilyStates& states) {
  return {states.group, states.privacy, states.notes, states.photos, states.trees, states.stats};
}

IndexStates IndexStatesOf(FamilyStates& states) {
  return {states.index,  states.privacy, states.group, states.trees,
          states.photos, states.stats,   states.style};
}

void ResetFamilyStates(FamilyStates& states) {
  states = FamilyStates{};
}

void GrowFamilyStates(FamilyStates& states, const Run& run) {
  const std::size_t personRows = run.personTable->rows();
  const std::size_t familyRows = run.familyTable->rows();
  // The group state follows the family rows, and notes, privacy, photos and trees follow the
  // person rows. The other states are not grown here.
  states.group.Grow(familyRows);
  states.notes.Grow(personRows);
  states.privacy.Grow(personRows);
  states.photos.Grow(personRows);
  states.trees.Grow(personRows);
}

}  // namespace kinweave
