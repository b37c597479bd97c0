#include "pages/privacy/privacy_steps.h"

#include <algorithm>
#include <string>

#include "gedcom/event_parser.h"
#include "gedcom/family_record.h"
#include "gedcom/name_parser.h"
#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "pages/privacy/privacy_state.h"
#include "run/ascii_case.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

constexpr int kGenerationYears = 20;

PrivacyState& State(Run& run) {
  PrivacyState& state = *run.privacy;
  if (state.persons.empty()) {
    state.persons.resize(run.personTable->PersonIdSlot.size());
    state.marriageYears.resize(run.familyTable->FamilyIdSlot.size());
  }
  return state;
}

// A level-1 line of the record that starts with tag ("1 DEAT").
bool HasLevel1Line(std::string_view record, std::string_view tag) {
  for (std::size_t at = record.find(tag); at != std::string_view::npos;
       at = record.find(tag, at + 1)) {
    const bool lineStart = at == 0 || record[at - 1] == '\n' || record[at - 1] == '\r';
    const std::size_t after = at + tag.size();
    const bool tagEnds = after == record.size() || record[after] == ' ' || record[after] == '\r' ||
                         record[after] == '\n';
    if (lineStart && tagEnds) return true;
  }
  return false;
}

// "F,M,L" of the manual list against the person's names: letter case ignored, an empty
// part of the person's name counts as equal.
bool MatchesListEntry(const std::string& entry, const ParsedName& name) {
  std::string parts[3];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = i < 2 ? entry.find(',', start) : std::string::npos;
    parts[i] = entry.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const std::string surname = name.Surname == "?" ? "" : name.Surname;
  const std::string* own[3] = {&name.GivenName1, &name.GivenName2, &surname};
  for (int i = 0; i < 3; ++i) {
    if (!own[i]->empty() && !EqualNoCase(*own[i], parts[i])) return false;
  }
  return true;
}

// A birth year from what the family says when the record gives none: christening,
// marriage minus 20, eldest child minus 20, a parent plus 20.
int EstimatedBirthYear(const Run& run, const PrivacyState& state, long person) {
  const PrivacyState::PersonFacts& facts = state.persons[person];
  if (facts.chrYear != 0) return facts.chrYear;
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  const auto& families = p.SpouseFamily[person];
  int eldestChild = 0;
  for (long k = 1; k <= families.LastSlot(); ++k) {
    const long family = families[k];
    if (family == 0) continue;
    if (state.marriageYears[family] != 0) return state.marriageYears[family] - kGenerationYears;
    const auto& children = f.Children[family];
    for (long slot = 1; slot <= children.LastSlot(); ++slot) {
      const int year = children[slot] == 0 ? 0 : state.persons[children[slot]].birthYear;
      if (year != 0 && (eldestChild == 0 || year < eldestChild)) eldestChild = year;
    }
  }
  if (eldestChild != 0) return eldestChild - kGenerationYears;
  const long parents = p.ParentFamily[person];
  if (parents != 0) {
    for (const long parent :
         {static_cast<long>(f.Husband[parents]), static_cast<long>(f.Wife[parents])}) {
      if (parent != 0 && state.persons[parent].birthYear != 0) {
        return state.persons[parent].birthYear + kGenerationYears;
      }
    }
  }
  return 0;
}

bool PrivArray(const Run& run, const PrivacyState& state, long person) {
  const PrivacyState::PersonFacts& facts = state.persons[person];
  if (facts.listed) return true;
  const int threshold = static_cast<int>(NumericValue(run.settings.TextBirthYear));
  const int year = facts.birthYear != 0 ? facts.birthYear : EstimatedBirthYear(run, state, person);
  if (threshold > year) return false;
  return !facts.deathRecorded;
}

// The replacement of private birth data: the chosen text, or " Private" when privacy is
// on without a choice (leaving the data would defeat the option).
std::string Replacement(const RunSettings& s) {
  if (s.OptionBlank) return "";
  if (s.OptionLiving) return " Living";
  return " Private";
}

std::string Initial(const std::string& name) {
  return std::string(FirstCharacters(name, 1));
}

}  // namespace

int UsableYear(std::string_view date, int latestYear) {
  if (date.empty() || IsBeforeCommonEra(date)) return 0;
  const double value = NumericValue(YearWindow(date));
  return value > 1000 && value <= latestYear ? static_cast<int>(value) : 0;
}

void GatherPrivacyFacts(Run& run) {
  if (!run.settings.CheckPrivacy) return;
  Guarded("PA", [&] {
    PrivacyState& state = State(run);
    const std::string& record = run.current.RecordText;
    const int latest = LatestYear(run.runDate);
    PrivacyState::PersonFacts& facts = state.persons[run.current.CurrentPerson];
    facts.birthYear = UsableYear(EventValue(record, "1 BIRT", "2 DATE"), latest);
    facts.chrYear = UsableYear(EventValue(record, "1 CHR", "2 DATE"), latest);
    facts.deathRecorded = HasLevel1Line(record, "1 DEAT") || HasLevel1Line(record, "1 BURI") ||
                          HasLevel1Line(record, "1 CREM");
    const ParsedName name = ParseName(record);
    for (const std::string& entry : run.settings.PrivacyNames) {
      if (MatchesListEntry(entry, name)) {
        facts.listed = true;
        break;
      }
    }
  });
}

void GatherMarriageYear(Run& run) {
  if (!run.settings.CheckPrivacy) return;
  Guarded("PA", [&] {
    PrivacyState& state = State(run);
    const long family = FamilyNumberOf(run);
    state.marriageYears[family] =
        UsableYear(EventValue(run.current.RecordText, "1 MARR", "2 DATE"), LatestYear(run.runDate));
  });
}

void DecidePrivacy(Run& run) {
  if (!run.settings.CheckPrivacy) return;
  Guarded("PA", [&] {
    const PrivacyState& state = State(run);
    PersonTable& p = run.persons();
    for (long person = 1; person < static_cast<long>(state.persons.size()); ++person) {
      if (p.PersonIdSlot[person] != 0 && PrivArray(run, state, person)) p.PrivateFlag[person] = 1;
    }
  });
}

bool IsPrivate(const Run& run, long person) {
  return run.settings.CheckPrivacy && person > 0 && run.personTable->PrivateFlag[person] == 1;
}

void Privatize(Run& run) {
  Guarded("P", [&] {
    CurrentRecord& c = run.current;
    if (IsPrivate(run, c.CurrentPerson)) {
      c.BirthDateText = c.BirthYear = Replacement(run.settings);
      c.BirthPlace.clear();
      c.BirthTown.clear();
      c.BirthRegion.clear();
      c.BirthPlaceShort.clear();
      if (run.settings.CheckInitials) {
        c.GivenName1 = Initial(c.GivenName1);
        c.GivenName2 = Initial(c.GivenName2);
        c.DisplayName = c.GivenName1 + " " + c.GivenName2 + " " + c.Surname;
      }
    }
    if (c.CurrentPerson == run.Tree1Root) run.Tree1RootName = c.DisplayName;
    for (int tree = 2; tree <= 4; ++tree) {
      if (c.CurrentPerson == run.TreeRootPerson[tree]) run.TreeRootName[tree] = c.DisplayName;
    }
  });
}

}  // namespace kinweave
