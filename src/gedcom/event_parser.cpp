/*
 * Fills the current record's birth and death fields from its raw GEDCOM text. EventValue finds the
 * first block of an event tag and takes the rest of its first matching date or place line.
 * ParseBirth falls back to the christening block for the date and place separately. Each parse
 * runs under Guarded with its own code, and the year, town and region steps run under codes of
 * their own. FinishPlace derives town, region and short place from the place before commas are
 * repaired, then repairs both the place and the short place.
 */
#include "gedcom/event_parser.h"

#include <algorithm>

#include "gedcom/place_text.h"
#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "run/error_policy.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

constexpr std::string_view kBirth = "1 BIRT";
constexpr std::string_view kChristening = "1 CHR";
constexpr std::string_view kDeath = "1 DEAT";
constexpr std::string_view kDate = "2 DATE";
constexpr std::string_view kPlace = "2 PLAC";

// Date, place, year, town, region and short place of one event.
struct EventFields {
  // These are pointers into CurrentRecord, so one Clear and one FinishPlace serve both birth and
  // death.
  std::string* date;
  std::string* place;
  std::string* year;
  std::string* town;
  std::string* region;
  std::string* shortPlace;
};

EventFields BirthFields(CurrentRecord& c) {
  return {&c.BirthDateText, &c.BirthPlace,  &c.BirthYear,
          &c.BirthTown,     &c.BirthRegion, &c.BirthPlaceShort};
}

EventFields DeathFields(CurrentRecord& c) {
  return {&c.DeathDateText, &c.DeathPlace,  &c.DeathYear,
          &c.DeathTown,     &c.DeathRegion, &c.DeathPlaceShort};
}

void Clear(const EventFields& f) {
  for (std::string* field : {f.date, f.place, f.year, f.town, f.region, f.shortPlace}) {
    field->clear();
  }
}

using ShortPlaceRule = std::string (*)(std::string_view, std::string_view, std::string_view);

// The error codes of the town and region steps of one event.
struct PlaceCodes {
  std::string_view town;
  std::string_view region;
};

// Town and region from the place, the short place, then the comma repair of place and
// short place.
void FinishPlace(const EventFields& f, PlaceCodes codes, ShortPlaceRule shortPlace) {
  *f.town = Guarded(codes.town, [&] { return PlaceTown(*f.place); });
  *f.region = Guarded(codes.region, [&] { return PlaceRegion(*f.place); });
  *f.shortPlace = shortPlace(*f.place, *f.town, *f.region);
  *f.place = RepairCommas(*f.place);
  *f.shortPlace = RepairCommas(*f.shortPlace);
}

}  // namespace

std::string EventValue(std::string_view record, std::string_view eventTag,
                       std::string_view valueTag) {
  const std::size_t block = FindExact(record, eventTag);
  // A match at position 0 counts as no block.
  if (block == std::string_view::npos || block == 0) return {};
  const std::size_t blockEnd = NextLevel1Line(record, block);
  // The value line must start before blockEnd, the position NextLevel1Line gives after the block,
  // so a DATE belonging to a later event is not taken.
  const std::size_t line = FindExact(record, valueTag, block);
  if (line == std::string_view::npos || line == 0 || line + 1 > blockEnd) {
    return {};
  }
  std::size_t start = line + valueTag.size();
  // Only one blank is skipped: "2 DATE  1900" yields " 1900".
  if (start < record.size() && record[start] == ' ') ++start;
  std::size_t end = start;
  while (end < record.size() && record[end] != '\r' && record[end] != '\n') ++end;
  // A bare tag such as "2 DATE" with nothing after it yields "".
  if (start >= end) return {};
  return std::string(record.substr(start, end - start));
}

void ClearBirthFields(Run& run) {
  Clear(BirthFields(run.current));
  // The christening fields are written only on fallback, so they are cleared here with the birth
  // fields to keep the last record's values out.
  run.current.ChrDateText.clear();
  run.current.ChrPlace.clear();
}

void ClearDeathFields(Run& run) {
  Clear(DeathFields(run.current));
}

void ParseBirth(Run& run) {
  Guarded(codes::kParseBirth, [&] {
    CurrentRecord& c = run.current;
    const std::string& record = c.RecordText;
    c.BirthDateText = EventValue(record, kBirth, kDate);
    if (c.BirthDateText.empty()) {
      // The flag is set whenever the birth date is missing, even when the christening has no date
      // either.
      run.ChrFallbackUsed = 1;
      c.ChrDateText = EventValue(record, kChristening, kDate);
      // For example, a CHR date of "5 MAY 1850" gives "Chr. 5 MAY 1850", and BirthYearOf reads the
      // year from that prefixed text.
      if (!c.ChrDateText.empty()) c.BirthDateText = "Chr. " + c.ChrDateText;
    }
    c.BirthPlace = EventValue(record, kBirth, kPlace);
    // The place fallback does not depend on the date, so a BIRT date can pair with a CHR place.
    if (c.BirthPlace.empty()) {
      c.ChrPlace = EventValue(record, kChristening, kPlace);
      c.BirthPlace = c.ChrPlace;
    }
    // Suffixes are removed before town and region are derived from the place.
    c.BirthPlace = RemovePlaceSuffixes(c.BirthPlace);
    c.BirthYear = Guarded(codes::kBirthYear,
                          [&] { return BirthYearOf(c.BirthDateText, LatestYear(run.runDate)); });
    FinishPlace(BirthFields(c), {codes::kBirthTown, codes::kBirthRegion}, ShortBirthPlace);
  });
}

void ParseDeath(Run& run) {
  Guarded(codes::kParseDeath, [&] {
    CurrentRecord& c = run.current;
    c.DeathDateText = EventValue(c.RecordText, kDeath, kDate);
    // Death has no fallback event, and its place loses its suffixes as soon as it is read.
    c.DeathPlace = RemovePlaceSuffixes(EventValue(c.RecordText, kDeath, kPlace));
    c.DeathYear = Guarded(codes::kDeathYear,
                          [&] { return DeathYearOf(c.DeathDateText, LatestYear(run.runDate)); });
    FinishPlace(DeathFields(c), {codes::kDeathTown, codes::kDeathRegion}, ShortDeathPlace);
  });
}

}  // namespace kinweave
