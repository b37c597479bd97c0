#include "gedcom/family_record.h"

#include "app/run.h"
#include "app/run_abort.h"
#include "gedcom/identifier.h"
#include "gedcom/numeric_value.h"
#include "gedcom/record_text.h"

namespace kinweave {
namespace {

constexpr std::size_t kFamilyIdChars = 1000;
constexpr std::size_t kSpouseIdChars = 11;
constexpr std::size_t kChildIdChars = 10;

Integer SpouseOf(const Run& run, std::string_view record, std::string_view tag) {
  const PersonReference ref = ReadPersonReference(run, record, tag, 0, kSpouseIdChars);
  return ref.found ? ToInteger(ref.person) : Integer{0};
}

}  // namespace

PersonReference ReadPersonReference(const Run& run, std::string_view record, std::string_view tag,
                                    std::size_t from, std::size_t maxChars) {
  PersonReference ref;
  const std::size_t at = record.find(tag, from);
  if (at == std::string_view::npos) return ref;
  const std::size_t tagEnd = at + tag.size();
  if (tagEnd >= record.size() || record[tagEnd] != '@') return ref;
  const std::size_t id = record.find("@I", tagEnd);
  if (id == std::string_view::npos) return ref;
  const Identifier number = ReadIdentifier(record, id + 2, maxChars);
  ref.found = true;
  ref.person = PersonRow(*run.personTable, number.Number());
  ref.next = number.stop + 1;
  return ref;
}

long long FamilyNumberOf(const Run& run, std::string_view record) {
  const long long family =
      FamilyRow(*run.familyTable, ReadIdentifier(record, 0, kFamilyIdChars).Number());
  if (family > kMaxFamily) throw RunAbort(kFamilyLimitMessage);
  return family;
}

void ParseFamily(Run& run) {
  Guarded("PF", [&] {
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    if (record.empty()) return;
    Increment(run.FamilyCount);
    const long long family = FamilyNumberOf(run, record);
    FamilyTable& families = run.families();
    families.Husband[family] = run.current.CurrentHusband = SpouseOf(run, record, " HUSB ");
    families.Wife[family] = run.current.CurrentWife = SpouseOf(run, record, " WIFE ");

    std::size_t from = 0;
    for (int slot = 1; slot <= kMaxChildren; ++slot) {
      const PersonReference child = ReadPersonReference(run, record, " CHIL ", from, kChildIdChars);
      if (!child.found) break;
      run.persons().ChildPosition[child.person] = ToInteger(slot);
      families.Children[family][slot] = ToInteger(child.person);
      from = child.next;
    }
  });
}

}  // namespace kinweave
