/*
 * Fills the family table during the first pass. The record at the reader's position is cut out and
 * its row is looked up. Husband and wife rows are stored both in the table and in run.current.
 * Each distinct CHIL person then takes the next child slot. All of ParseFamily runs inside
 * Guarded, and a family without a free row ends the run through FamilyNumberOf.
 */
#include "gedcom/family_record.h"

#include "gedcom/child_lists.h"
#include "gedcom/record_text.h"
#include "gedcom/reference.h"
#include "gedcom/tables.h"
#include "run/error_policy.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

// Only the first occurrence of the tag is read, because the search starts at 0 and is not
// repeated.
Integer SpouseOf(Run& run, std::string_view record, std::string_view tag) {
  return ToLong(LinkedRow(run, FindReference(run.persons(), record, tag, 0)));
}

}  // namespace

long long FamilyNumberOf(const Run& run) {
  const long long family = RowOf(*run.familyTable, run.reader.RecordId);
  if (family == 0) throw RunAbort(kFamilyLimitMessage);
  return family;
}

void ParseFamily(Run& run) {
  Guarded(codes::kParseFamily, [&] {
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    if (record.empty()) return;
    Increment(run.FamilyCount);
    const long long family = FamilyNumberOf(run);
    FamilyTable& families = run.families();
    families.Husband[family] = run.current.CurrentHusband = SpouseOf(run, record, " HUSB ");
    families.Wife[family] = run.current.CurrentWife = SpouseOf(run, record, " WIFE ");

    families.FileOrder.push_back(ToLong(family));
    // Each child once, in CHIL order: a child listed twice keeps its first slot.
    int slot = 0;
    for (Reference child = FindReference(run.persons(), record, " CHIL ", 0); child.Found();
         child = FindReference(run.persons(), record, " CHIL ", child.next)) {
      const long long person = LinkedRow(run, child);
      // A person row of 0 means the reference named no known person. A non-zero slot means the
      // child is already placed, so slots stay dense: CHIL @I1@, @I2@, @I1@ fills slots 1 and 2
      // only.
      if (person == 0 || ChildSlotOf(families, family, person) != 0) continue;
      families.Children[family].Set(++slot, ToLong(person));
    }
  });
}

}  // namespace kinweave
