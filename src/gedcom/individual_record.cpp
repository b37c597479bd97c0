#include "gedcom/individual_record.h"

#include "app/ascii_case.h"
#include "app/run.h"
#include "app/run_abort.h"
#include "gedcom/identifier.h"
#include "gedcom/name_parser.h"
#include "gedcom/numeric_value.h"
#include "gedcom/record_text.h"
#include "pages/tree/tree_roots.h"

namespace kinweave {
namespace {

constexpr std::size_t kIndividualIdChars = 10;
constexpr std::size_t kParentFamilyIdChars = 11;
constexpr std::size_t kSpouseFamilyIdChars = 10;

// The family number of a FAMC or FAMS reference after `tagEnd`, mapped to its row.
// npos in next when there is no reference.
struct FamilyReference {
  long long family = 0;
  std::size_t next = std::string_view::npos;
};

FamilyReference ReadFamilyReference(const Run& run, std::string_view record, std::size_t tagEnd,
                                    std::size_t maxChars) {
  FamilyReference ref;
  if (tagEnd >= record.size() || record[tagEnd] != '@') return ref;
  const std::size_t at = record.find("@F", tagEnd);
  if (at == std::string_view::npos) return ref;
  const Identifier id = ReadIdentifier(record, at + 2, maxChars);
  ref.family = FamilyRow(*run.familyTable, id.Number());
  ref.next = id.stop;
  return ref;
}

}  // namespace

void ParseIndividualNumber(Run& run) {
  Guarded("PIN", [&] {
    ReaderState& r = run.reader;
    const Identifier id = ReadIdentifier(r.ChunkText, r.ScanPos + 4, kIndividualIdChars);
    r.RecordPos = id.stop;
    long long number = id.Number();
    if (number > kMaxIndividual) {
      if (run.FirstPassDone == 0) {
        const long long row = AssignPersonRemapRow(run.persons(), number);
        if (row != 0) number = row;
      } else {
        number = PersonRow(run.persons(), number);
      }
    }
    if (number > kMaxIndividual) throw RunAbort(kIndividualLimitMessage);
    run.current.CurrentPerson = ToInteger(number);
  });
  CutIndividualRecord(run);
}

std::string NameKeyOf(std::string_view surname, std::string_view givenName1) {
  std::string key = "0";
  for (std::string_view part : {surname, givenName1}) {
    for (char c : part) key += std::to_string(static_cast<unsigned char>(LowerAscii(c)) - 77);
  }
  return key;
}

void ParseName1(Run& run) {
  Guarded("PN1", [&] {
    CurrentRecord& c = run.current;
    PersonTable& persons = run.persons();
    ParsedName name = ParseName(c.RecordText);
    c.DisplayName = std::move(name.DisplayName);
    c.GivenName1 = std::move(name.GivenName1);
    c.GivenName2 = std::move(name.GivenName2);
    c.Surname = std::move(name.Surname);

    Increment(run.NamedCount);
    const Integer k = run.NamedCount;
    const Integer person = c.CurrentPerson;
    persons.NameKey[person] = NameKeyOf(c.Surname, c.GivenName1);
    persons.RankList[k] = person;
    persons.RankParsePosition[person] = k;
    persons.ParsePosition[person] = k;
    const char initial = c.Surname.empty() ? '\0' : LowerAscii(c.Surname[0]);
    persons.SurnameInitial[person] =
        (initial >= 'a' && initial <= 'z') ? c.Surname.substr(0, 1) : std::string("?");

    MatchTree1Root(run);
    FindRoot1Latest(run);
    MatchTreeRoots234(run);
  });
}

void ParseParentFamily(Run& run) {
  Guarded("PFC", [&] {
    const std::string& record = run.current.RecordText;
    const std::size_t famc = record.find(" FAMC ");
    run.current.CurrentParentFamily =
        famc == std::string::npos
            ? 0
            : ToLong(ReadFamilyReference(run, record, famc + 6, kParentFamilyIdChars).family);
  });
}

void ParseSpouseFamilies(Run& run) {
  Guarded("PFS", [&] {
    const std::string& record = run.current.RecordText;
    auto& slots = run.persons().SpouseFamily[run.current.CurrentPerson];
    std::size_t from = 0;
    for (int slot = 1; slot <= kMaxSpouseFamilies; ++slot) {
      const std::size_t fams = record.find(" FAMS ", from);
      if (fams == std::string::npos) return;
      const FamilyReference ref = ReadFamilyReference(run, record, fams + 6, kSpouseFamilyIdChars);
      if (ref.next == std::string_view::npos) return;
      slots[slot] = ToInteger(ref.family);
      from = ref.next;
    }
  });
}

}  // namespace kinweave
