/*
 * Gathers facts while individual and family records are read, decides from them after that pass
 * which persons are private, and masks private persons' birth data and optionally their given
 * names when their records are reached again. GatherPrivacyFacts and GatherMarriageYear fill the
 * shared PrivacyState, which State sizes lazily. DecidePrivacy needs all of them first: it aborts
 * the run on a manual list entry that matched nobody, estimates missing birth years from
 * relatives, and sets PrivateFlag. Privatize reads that flag, keeps the unmasked texts for a
 * privacy report, and records the tree roots' shown names.
 */
#include "pages/privacy/privacy_steps.h"

#include <algorithm>
#include <array>
#include <string>

#include "gedcom/event_parser.h"
#include "gedcom/family_record.h"
#include "gedcom/name_parser.h"
#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "pages/privacy/privacy_state.h"
#include "pages/tree/tree_queries.h"
#include "run/ascii_case.h"
#include "run/error_policy.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

// Years between generations; a marriage in 1950 gives an estimated birth in 1930.
constexpr int kGenerationYears = 20;

// The vectors are sized from the tables' slot counts on the first call only, so every gather step
// can index them by person or family row.
PrivacyState& State(const Run& run, PrivacyState& state) {
  if (state.persons.empty()) {
    state.persons.resize(run.personTable->PersonIdSlot.size());
    state.marriageYears.resize(run.familyTable->FamilyIdSlot.size());
  }
  return state;
}

// A level-1 line of the record that starts with tag ("1 DEAT").
bool HasLevel1Line(std::string_view record, std::string_view tag) {
  // Every occurrence is tried, but it counts only at a line start and when followed by a space,
  // line end or the end of the text, so "1 DEATH" or "11 DEAT" does not match.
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

// "F,M,L" of the manual list against the person's names: letter case ignored; an empty
// part, of the entry or of the person's name, counts as equal.
bool MatchesListEntry(const std::string& entry, const ParsedName& name) {
  // Only the first two commas split; the surname part keeps the rest. "Ann,,Lee" gives "Ann", ""
  // and "Lee"; "Ann" alone leaves both later parts empty and so matches any Ann.
  std::string parts[3];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = i < 2 ? entry.find(',', start) : std::string::npos;
    parts[i] = entry.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // A surname of "?" counts as empty and agrees with any surname of the entry.
  const std::string surname = name.Surname == "?" ? "" : name.Surname;
  const std::string* own[3] = {&name.GivenName1, &name.GivenName2, &surname};
  for (int i = 0; i < 3; ++i) {
    // Only a part given on both sides and differing refuses the entry.
    if (!own[i]->empty() && !parts[i].empty() && !EqualNoCase(*own[i], parts[i])) return false;
  }
  return true;
}

// A birth year and where it came from; the reason is empty for a year the record gives.
struct YearOrigin {
  int year = 0;
  std::string reason;
};

std::string YearText(const YearOrigin& origin) {
  return std::to_string(origin.year) + (origin.reason.empty() ? "" : ", itself estimated");
}

// The relative's name and year, as the report names them: "Ann Lee (born 1960)".
std::string Relative(const PrivacyState& state, const std::vector<YearOrigin>& years, long row) {
  return state.persons[row].name + " (born " + YearText(years[row]) + ")";
}

// A birth year from what the file says when the record gives none, in this order:
// christening or baptism, marriage minus 20, a spouse's year, the eldest child's year minus
// 20, a parent's year plus 20; the relatives' years may themselves be estimates.
YearOrigin EstimateFromRelatives(const Run& run, const PrivacyState& state,
                                 const std::vector<YearOrigin>& years, long person) {
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  const PrivacyState::PersonFacts& facts = state.persons[person];
  // A christening year is taken as the birth year itself, with no offset, and ends the search.
  if (facts.chrYear != 0) {
    return {facts.chrYear, std::string("estimated from the ") + facts.chrEvent + " in " +
                               std::to_string(facts.chrYear)};
  }
  const auto& families = p.SpouseFamily[person];
  YearOrigin marriage, spouse, eldestChild;
  // Slot 0 is unused and empty slots are skipped; the marriage and spouse estimates keep the first
  // family that yields one.
  for (long k = 1; k <= families.LastSlot(); ++k) {
    const long family = families[k];
    if (family == 0) continue;
    if (marriage.year == 0 && state.marriageYears[family] != 0) {
      marriage = {state.marriageYears[family] - kGenerationYears,
                  "estimated from the marriage in " + std::to_string(state.marriageYears[family]) +
                      " less 20 years"};
    }
    for (const long partner :
         {static_cast<long>(f.Husband[family]), static_cast<long>(f.Wife[family])}) {
      if (spouse.year == 0 && partner != 0 && partner != person && years[partner].year != 0) {
        spouse = {years[partner].year,
                  "estimated from the spouse " + Relative(state, years, partner)};
      }
    }
    const auto& children = f.Children[family];
    // Children are read up to the first empty slot.
    for (long slot = 1; slot <= children.LastSlot() && children[slot] != 0; ++slot) {
      const long child = children[slot];
      const int year = years[child].year;
      // The estimate holds the earliest child's year less 20, so children of 1960 and 1955 give
      // 1935 over all families.
      if (year != 0 && (eldestChild.year == 0 || year + kGenerationYears < eldestChild.year)) {
        eldestChild = {
            year - kGenerationYears,
            "estimated from the eldest child " + Relative(state, years, child) + " less 20 years"};
      }
    }
  }
  YearOrigin parent;
  if (const long parents = p.ParentFamily[person]; parents != 0) {
    for (const long row :
         {static_cast<long>(f.Husband[parents]), static_cast<long>(f.Wife[parents])}) {
      if (parent.year == 0 && row != 0 && years[row].year != 0) {
        parent = {years[row].year + kGenerationYears,
                  "estimated from the parent " + Relative(state, years, row) + " plus 20 years"};
      }
    }
  }
  // The order of this list sets the preference, whatever order the families came in.
  for (YearOrigin* found : {&marriage, &spouse, &eldestChild, &parent}) {
    if (found->year != 0) return std::move(*found);
  }
  return {};
}

// Every person's birth year, known or estimated from relatives, repeated until no estimate
// changes (each round can only fill years, so it ends within one round per person).
std::vector<YearOrigin> BirthYears(const Run& run, const PrivacyState& state) {
  // Years are indexed by person row; row 0 stays unused.
  std::vector<YearOrigin> years(state.persons.size());
  for (std::size_t person = 0; person < years.size(); ++person) {
    years[person].year = state.persons[person].birthYear;
  }
  // Years are updated in place, so an estimate made earlier in a round is seen by later rows of
  // the same round; a child of 1980 gives a parent 1960 and, possibly in the next round, a
  // grandparent 1940.
  for (std::size_t round = 0; round < years.size(); ++round) {
    bool changed = false;
    for (std::size_t person = 1; person < years.size(); ++person) {
      // Rows without a person ID and rows that already have a year are not estimated again.
      if (years[person].year != 0 ||
          run.personTable->PersonIdSlot[static_cast<long>(person)] == 0) {
        continue;
      }
      years[person] = EstimateFromRelatives(run, state, years, static_cast<long>(person));
      changed |= years[person].year != 0;
    }
    if (!changed) break;
  }
  return years;
}

// Why a private person counts as living, in the words of the privacy report.
std::string Reason(const Run& run, const PrivacyState& state, const YearOrigin& year, long person) {
  const PrivacyState::PersonFacts& facts = state.persons[person];
  // Being on the manual list is the reason given even when a birth year is known; the first entry
  // that matched is quoted.
  if (facts.listed) {
    return "on the list of living individuals (entry \"" +
           run.settings.PrivacyNames[static_cast<std::size_t>(facts.entry)] + "\")";
  }
  const std::string noDeath = ", no death, burial or cremation record";
  // Reached only when the threshold is 0 or below, since a higher one makes a person without a
  // year public.
  if (year.year == 0) return "no birth year known and no privacy year set" + noDeath;
  if (year.reason.empty()) return "born " + std::to_string(year.year) + noDeath;
  return "birth year " + std::to_string(year.year) + " " + year.reason + noDeath;
}

// Private when listed, or when the known or estimated birth year is at least the threshold and no
// death record exists. With threshold 1920: born 1925 without death is private, born 1910 is not,
// born 1925 with a burial is not.
bool PrivArray(const Run& run, const PrivacyState& state, const std::vector<YearOrigin>& years,
               long person) {
  const PrivacyState::PersonFacts& facts = state.persons[person];
  if (facts.listed) return true;
  const int threshold = static_cast<int>(NumericValue(run.settings.TextBirthYear));
  if (threshold > years[person].year) return false;
  return !facts.deathRecorded;
}

// The number of single-character edits between two texts, letter case ignored.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the edit-distance table is kept; diagonal holds the previous row's value at j - 1
  // before it is overwritten.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = LowerAscii(a[i - 1]) == LowerAscii(b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The three names of the file nearest to an entry, as "First Middle Last".
std::string NearestNames(const PrivacyState& state, const std::string& entry) {
  // Commas become spaces so "Ann,,Lee" is compared with "First Middle Last" names as "Ann  Lee".
  std::string spoken = entry;
  std::replace(spoken.begin(), spoken.end(), ',', ' ');
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const std::string& name : state.names) ranked.emplace_back(EditDistance(spoken, name), name);
  // Sorting by distance then name, then removing equal pairs, lists an identical name once; up to
  // three are quoted.
  std::sort(ranked.begin(), ranked.end());
  ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
  std::string nearest;
  for (std::size_t i = 0; i < ranked.size() && i < 3; ++i) {
    nearest += (i == 0 ? "\"" : ", \"") + ranked[i].second + "\"";
  }
  return nearest;
}

// An entry of the manual list that names nobody of the file would leave the person it
// meant published: the run ends before anything is written.
void RefuseUnmatchedEntries(const Run& run, PrivacyState& state) {
  const std::vector<std::string>& entries = run.settings.PrivacyNames;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // If no person record was gathered, entryMatched was never sized and every entry counts as
    // unmatched.
    if (i < state.entryMatched.size() && state.entryMatched[i]) continue;
    std::string message = "The living-person entry \"" + entries[i] +
                          "\" matches nobody in the file. An entry is First,Middle,Last (an empty "
                          "part matches any name).";
    const std::string nearest = NearestNames(state, entries[i]);
    if (!nearest.empty()) message += " Nearest names in the file: " + nearest + ".";
    // The entry number is stored before throwing so UnmatchedListEntry can report which one ended
    // the run; only the first unmatched entry is reported.
    state.unmatchedEntry = static_cast<int>(i);
    throw RunAbort(message);
  }
}

// The replacement of private birth data: the chosen text, or " Private" when privacy is
// on without a choice (leaving the data would defeat the option).
std::string Replacement(const RunSettings& s) {
  // A blank choice wins over "Living" when both are set.
  if (s.OptionBlank) return "";
  if (s.OptionLiving) return " Living";
  return " Private";
}

std::string Initial(const std::string& name) {
  return std::string(FirstCharacters(name, 1));
}

// For a privacy report: the person's data as the pages would have shown them, before the
// replacement (the first time the person's record is reached).
PrivacyState::ShownPerson Unmasked(const CurrentRecord& c) {
  // Only birth and death texts are captured here; the names are noted after masking, so the report
  // shows them as the pages do.
  PrivacyState::ShownPerson shown;
  shown.birth = {c.BirthDateText, c.BirthYear,   c.BirthPlace,
                 c.BirthTown,     c.BirthRegion, c.BirthPlaceShort};
  shown.death = {c.DeathDateText, c.DeathPlace};
  return shown;
}

void NoteShownNames(PrivacyState::ShownPerson& shown, const CurrentRecord& c) {
  shown.name = c.DisplayName;
  shown.surname = c.Surname;
  shown.given = c.GivenName1 + " " + c.GivenName2;
}

}  // namespace

// A year of 1000 or below, or one after latestYear, gives 0, the value read as "no usable year".
int UsableYear(std::string_view date, int latestYear) {
  const int year = YearNumber(BirthYearOf(date, latestYear));
  return year > 1000 && year <= latestYear ? year : 0;
}

void GatherPrivacyFacts(Run& run, PrivacyState& privacy) {
  if (!run.settings.CheckPrivacy) return;
  Guarded(codes::kGatherPrivacyFacts, [&] {
    PrivacyState& state = State(run, privacy);
    const std::string& record = run.current.RecordText;
    const int latest = LatestYear(run.runDate);
    PrivacyState::PersonFacts& facts = state.persons[run.current.CurrentPerson];
    facts.birthYear = UsableYear(EventValue(record, "1 BIRT", "2 DATE"), latest);
    // Christening, baptism or adult christening, the first that gives a year.
    const std::pair<const char*, const char*> events[] = {
        {"1 CHR", "christening"}, {"1 BAPM", "baptism"}, {"1 CHRA", "adult christening"}};
    // Once an event gives a year the rest are skipped, so chrEvent names the event that gave it;
    // without any year chrEvent is left set but chrYear stays 0 and it is never used.
    for (const auto& [event, word] : events) {
      if (facts.chrYear != 0) continue;
      facts.chrYear = UsableYear(EventValue(record, event, "2 DATE"), latest);
      facts.chrEvent = word;
    }
    // A death, burial or cremation line counts whether or not it carries a date.
    facts.deathRecorded = HasLevel1Line(record, "1 DEAT") || HasLevel1Line(record, "1 BURI") ||
                          HasLevel1Line(record, "1 CREM");
    const ParsedName name = ParseName(record);
    const std::vector<std::string>& entries = run.settings.PrivacyNames;
    state.entryMatched.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!MatchesListEntry(entries[i], name)) continue;
      // A person matching several entries marks all of them as matched but keeps the first for the
      // report.
      if (!facts.listed) facts.entry = static_cast<int>(i);
      facts.listed = true;
      state.entryMatched[i] = true;
    }
    // Names are collected only when a manual list exists, since they serve only to suggest near
    // names for an unmatched entry.
    if (!entries.empty()) state.names.push_back(name.DisplayName);
    if (!run.settings.PrivacyReportFile.empty()) facts.name = name.DisplayName;
  });
}

void GatherMarriageYear(Run& run, PrivacyState& privacy) {
  if (!run.settings.CheckPrivacy) return;
  Guarded(codes::kGatherMarriageYear, [&] {
    PrivacyState& state = State(run, privacy);
    const long family = FamilyNumberOf(run);
    // Indexed by family row; an unusable date leaves 0, which EstimateFromRelatives skips.
    state.marriageYears[family] =
        UsableYear(EventValue(run.current.RecordText, "1 MARR", "2 DATE"), LatestYear(run.runDate));
  });
}

void DecidePrivacy(Run& run, PrivacyState& privacy) {
  if (!run.settings.CheckPrivacy) return;
  Guarded(codes::kDecidePrivacy, [&] {
    PrivacyState& state = State(run, privacy);
    // Checked before any flag is set, so an aborted run marks nobody private.
    RefuseUnmatchedEntries(run, state);
    PersonTable& p = run.persons();
    const std::vector<YearOrigin> years = BirthYears(run, state);
    const bool report = !run.settings.PrivacyReportFile.empty();
    if (report) state.reasons.resize(state.persons.size());
    // Flags are only set to 1 here, never cleared.
    for (long person = 1; person < static_cast<long>(state.persons.size()); ++person) {
      if (p.PersonIdSlot[person] != 0 && PrivArray(run, state, years, person)) {
        state.PrivateFlag[person] = 1;
        if (report) state.reasons[person] = Reason(run, state, years[person], person);
      }
    }
  });
}

int UnmatchedListEntry(const PrivacyState& privacy) {
  return privacy.unmatchedEntry;
}

bool IsPrivate(const PrivacyState& privacy, long person) {
  // Row 0 and negative rows never count as private.
  return person > 0 && privacy.PrivateFlag[person] == 1;
}

void Privatize(Run& run, PrivacyState& privacy, const TreeState& trees) {
  Guarded(codes::kPrivatize, [&] {
    CurrentRecord& c = run.current;
    PrivacyState::ShownPerson* shown = nullptr;
    // Report data are captured only on the first reach of each person, before any masking.
    if (run.settings.CheckPrivacy && !run.settings.PrivacyReportFile.empty() &&
        !privacy.shown.contains(c.CurrentPerson)) {
      // The pointer stays valid while this call inserts nothing else into the map.
      shown = &(privacy.shown[c.CurrentPerson] = Unmasked(c));
    }
    if (IsPrivate(privacy, c.CurrentPerson)) {
      // The birth date and year both become the replacement and the places are cleared; death data
      // are left as they are.
      c.BirthDateText = c.BirthYear = Replacement(run.settings);
      c.BirthPlace.clear();
      c.BirthTown.clear();
      c.BirthRegion.clear();
      c.BirthPlaceShort.clear();
      if (run.settings.CheckInitials) {
        c.GivenName1 = Initial(c.GivenName1);
        c.GivenName2 = Initial(c.GivenName2);
        // "Ann Mary Lee" becomes "A M Lee".
        c.DisplayName = c.GivenName1 + " " + c.GivenName2 + " " + c.Surname;
      }
    }
    if (shown != nullptr) NoteShownNames(*shown, c);
    std::array<std::string, 5>& rootNames = privacy.rootNames;
    // Roots are stored after masking, so a private root is shown with initials; index 0 stays
    // unused.
    for (int tree = 1; tree <= 4; ++tree) {
      if (c.CurrentPerson == TreeRootOf(trees, tree)) rootNames[tree] = c.DisplayName;
    }
  });
}

const std::string& TreeRootDisplayName(const PrivacyState& privacy, int tree) {
  // at() throws for a tree number outside 0 to 4.
  return privacy.rootNames.at(static_cast<std::size_t>(tree));
}

}  // namespace kinweave
