// The marriage line of a group page: read from the family record in the second pass and
// kept in the family's row, so that a family record standing before its members still
// reaches its page once the page exists.
#include "gedcom/event_parser.h"
#include "gedcom/family_record.h"
#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "pages/group/group_page.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "pages/html_encoders.h"
#include "pages/page_text.h"
#include "pages/privacy/privacy_queries.h"
#include "pages/stats/stats_queries.h"
#include "run/numeric_value.h"
#include "run/run.h"

namespace kinweave {
namespace {

constexpr std::size_t kClassicMarriageDateWidth = 14;  // the marker and two characters after it
constexpr std::size_t kDescTreeMarriageDateWidth = 12;

// Every "," followed by one blank.
std::string RepairCommas(std::string place) {
  PageText edit{std::move(place)};
  edit.ReplaceAll(",", ", ");
  edit.ReplaceAll(",  ", ", ");
  return std::move(edit.text);
}

Integer MarriageYearOf(const std::string& date, int latestYear) {
  const std::string year = BirthYearOf(date, latestYear);
  if (year.empty() || year == "?") return 0;
  return static_cast<Integer>(YearNumber(year));
}

}  // namespace

bool EitherSpousePrivate(const Run& run, const GroupStates& states, long family) {
  const FamilyTable& f = *run.familyTable;
  return IsPrivate(states.privacy, f.Husband[family]) || IsPrivate(states.privacy, f.Wife[family]);
}

MarriageFill MarriageFillOf(const Run& run, const GroupStates& states, long family) {
  const FamilyTable& f = *run.familyTable;
  MarriageFill marriage;
  if (f.MarriageRead[family] == 0) return marriage;
  marriage.read = true;
  marriage.date = f.MarriageDate[family];
  marriage.place = f.MarriagePlace[family];
  if (EitherSpousePrivate(run, states, family)) {
    // " Private", also when privacy is on without a choice; nothing with Blank or Living.
    marriage.date = run.settings.OptionBlank || run.settings.OptionLiving ? "" : " Private";
    marriage.place.clear();
  }
  marriage.dateWidth =
      run.settings.CheckDescTree ? kDescTreeMarriageDateWidth : kClassicMarriageDateWidth;
  return marriage;
}

void FillMarriage(const MarriageFill& marriage, std::string& text) {
  if (!marriage.read) return;
  const std::size_t date = FindExact(text, "husbmarrdate");
  if (date == std::string::npos) return;
  ReplaceFieldAt(text, date, marriage.dateWidth, SeparatedDate(marriage.date));
  if (!ReplaceField(text, "husbmarrplac", 12, EncodeText(marriage.place))) {
    throw RunError(kErrInvalidArgument, "no marriage place marker");
  }
}

void ParseMarriage(Run& run, const GroupStates& states) {
  try {
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    if (record.empty()) return;
    run.current.MarriageDateText = EventValue(record, "1 MARR", "2 DATE");
    run.current.MarriagePlace = RepairCommas(EventValue(record, "1 MARR", "2 PLAC"));
    const long family = FamilyNumberOf(run);
    FamilyTable& f = run.families();
    f.MarriageDate[family] = run.current.MarriageDateText;
    f.MarriagePlace[family] = run.current.MarriagePlace;
    f.MarriageRead[family] = 1;
    if (StatsPagesOn(states.stats) || run.settings.CheckDescTree) {
      f.MarriageYear[family] =
          MarriageYearOf(run.current.MarriageDateText, LatestYear(run.runDate));
    }
    if (states.group.GroupPageWritten[family] == 0) return;  // filled when the page is made
    AddGroupPageFill(states, family,
                     [marriage = MarriageFillOf(run, states, family)](GroupPageParts& page) {
                       FillMarriage(marriage, page.text);
                       EndGroupPageFill(page);
                     });
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception&) {
    ++run.ConversionFlagCount;
  }
}

}  // namespace kinweave
