/*
 * Fills the person table for each individual record. ParseIndividualNumber sets CurrentPerson from
 * the record's row and cuts the record text. ParseName1 stores the name fields, a sortable name
 * key and the rank columns, then runs the tree-root matches. ParseParentFamily and
 * ParseSpouseFamilies store the family rows the record links to. Every step after the first
 * indexes by run.current.CurrentPerson, so ParseIndividualNumber has to run first for each record.
 */
#include "gedcom/individual_record.h"

#include <algorithm>
#include <vector>

#include "gedcom/name_parser.h"
#include "gedcom/record_text.h"
#include "gedcom/reference.h"
#include "gedcom/tables.h"
#include "gedcom/text_decoder.h"
#include "gedcom/tree_roots.h"
#include "run/ascii_case.h"
#include "run/error_policy.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {

void ParseIndividualNumber(Run& run) {
  Guarded(codes::kParseIndividualNumber, [&] {
    const long long row = RowOf(run.persons(), run.reader.RecordId);
    if (row == 0) throw RunAbort(kIndividualLimitMessage);
    run.current.CurrentPerson = ToLong(row);
  });
  CutIndividualRecord(run);
}

std::string NameKeyOf(std::string_view surname, std::string_view givenName1) {
  std::string key = "0";
  for (std::string_view part : {surname, givenName1}) {
    // Each code is written without separator or fixed width: "s" (115) gives 38, "m" gives 32. A
    // character below code 77 gives a negative number with its minus sign.
    for (char c : part) key += std::to_string(static_cast<unsigned char>(LowerAscii(c)) - 77);
  }
  return key;
}

void ParseName1(Run& run, TreeRoots& roots) {
  Guarded(codes::kParseName1, [&] {
    CurrentRecord& c = run.current;
    PersonTable& persons = run.persons();
    ParsedName name = ParseName(c.RecordText);
    c.DisplayName = std::move(name.DisplayName);
    c.GivenName1 = std::move(name.GivenName1);
    c.GivenName2 = std::move(name.GivenName2);
    c.Surname = std::move(name.Surname);

    Increment(run.NamedCount);
    // k, the count of named records so far, is both the person's rank-list slot and their parse
    // position.
    const Integer k = run.NamedCount;
    const Integer person = c.CurrentPerson;
    // Ranked and filed by base letters: Ångström with the A names.
    const std::string surname = FoldToBaseLetters(c.Surname);
    persons.NameKey[person] = NameKeyOf(surname, FoldToBaseLetters(c.GivenName1));
    persons.RankList[k] = person;
    persons.RankParsePosition[person] = k;
    persons.ParsePosition[person] = k;
    const char initial = surname.empty() ? '\0' : LowerAscii(surname[0]);
    persons.SurnameInitial[person] =
        (initial >= 'a' && initial <= 'z') ? surname.substr(0, 1) : std::string("?");

    MatchTree1Root(run, roots);
    FindRoot1Latest(run, roots);
    MatchTreeRoots234(run, roots);
  });
}

namespace {

bool IsLevel1Tag(std::string_view record, std::size_t tag) {
  // The character before the matched tag must be the digit 1, standing at the record's start or
  // after a line end. A "2 FAMC" line is therefore skipped.
  return tag >= 1 && record[tag - 1] == '1' &&
         (tag == 1 || record[tag - 2] == '\n' || record[tag - 2] == '\r');
}

}  // namespace

void ParseParentFamily(Run& run) {
  Guarded(codes::kParseParentFamily, [&] {
    const std::string& record = run.current.RecordText;
    std::vector<Integer>& claimed = run.persons().ClaimedParentFamilies[run.current.CurrentPerson];
    // Cleared and reset so only this record's FAMC lines are counted.
    claimed.clear();
    run.current.CurrentParentFamily = 0;
    for (Reference famc = FindReference(run.families(), record, " FAMC ", 0); famc.Found();
         famc = FindReference(run.families(), record, " FAMC ", famc.next)) {
      if (!IsLevel1Tag(record, famc.tag)) continue;
      const long long family = LinkedRow(run, famc);
      if (family == 0) continue;
      if (run.current.CurrentParentFamily == 0) run.current.CurrentParentFamily = ToLong(family);
      // A family named twice is kept once; the first valid one is also CurrentParentFamily.
      if (std::find(claimed.begin(), claimed.end(), family) == claimed.end()) {
        claimed.push_back(ToLong(family));
      }
    }
  });
}

void ParseSpouseFamilies(Run& run) {
  Guarded(codes::kParseSpouseFamilies, [&] {
    const std::string& record = run.current.RecordText;
    auto& slots = run.persons().SpouseFamily[run.current.CurrentPerson];
    int slot = 0;
    for (Reference fams = FindReference(run.families(), record, " FAMS ", 0); fams.Found();
         fams = FindReference(run.families(), record, " FAMS ", fams.next)) {
      const long long family = LinkedRow(run, fams);
      // Unlike FAMC, every FAMS occurrence counts at any level. A family listed twice takes two
      // slots.
      if (family != 0) slots.Set(++slot, ToLong(family));
    }
  });
}

}  // namespace kinweave
