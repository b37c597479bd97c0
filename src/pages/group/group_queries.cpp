/*
 * Tells other page families where a person's group link leads; a family counts as having a section
 * only when its written flag holds exactly 1.
 */
#include "pages/group/group_queries.h"

#include "gedcom/child_lists.h"
#include "gedcom/tables.h"
#include "pages/group/group_state.h"
#include "run/run.h"

namespace kinweave {

bool HasGroupSection(const GroupState& group, long family) {
  return family > 0 && group.GroupPageWritten[family] == 1;
}

long LinkedFamilyOf(const Run& run, const GroupState& group, long person) {
  if (person <= 0) return 0;
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  // The own family is tried before the parents' family, and a 0 from either fails HasGroupSection
  // and is passed over.
  for (const long family :
       {FirstOwnFamily(p, f, person), static_cast<long>(p.ParentFamily[person])}) {
    if (HasGroupSection(group, family)) return family;
  }
  return 0;
}

}  // namespace kinweave
