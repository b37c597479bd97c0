/*
 * Finds the family a person's name links to by testing the person's first own family and then the
 * parents' family for a written group page.
 */
#include "pages/family_links.h"

#include "gedcom/child_lists.h"
#include "gedcom/tables.h"
#include "run/run.h"

namespace kinweave {
namespace {

bool HasGroupSection(const FamilyTable& families, long family) {
  return family > 0 && families.GroupPageWritten[family] == 1;
}

}  // namespace

long LinkedFamilyOf(const Run& run, long person) {
  // Zero or negative person numbers have no family and give 0.
  if (person <= 0) return 0;
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  for (const long family :
       {FirstOwnFamily(p, f, person), static_cast<long>(p.ParentFamily[person])}) {
    if (HasGroupSection(f, family)) return family;
  }
  return 0;
}

bool HasGroupSection(const Run& run, long family) {
  return HasGroupSection(*run.familyTable, family);
}

}  // namespace kinweave
