#include "pages/group/group_queries.h"

#include "gedcom/child_lists.h"
#include "gedcom/tables.h"
#include "pages/group/group_state.h"
#include "run/run.h"

namespace kinweave {
namespace {

bool HasGroupSection(const GroupState& group, long family) {
  return family > 0 && group.GroupPageWritten[family] == 1;
}

}  // namespace

long LinkedFamilyOf(const Run& run, long person) {
  if (person <= 0) return 0;
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  for (const long family :
       {FirstOwnFamily(p, f, person), static_cast<long>(p.ParentFamily[person])}) {
    if (HasGroupSection(*run.group, family)) return family;
  }
  return 0;
}

bool HasGroupSection(const Run& run, long family) {
  return HasGroupSection(*run.group, family);
}

}  // namespace kinweave
