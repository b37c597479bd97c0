#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/tables.h"
#include "pages/group/group_queries.h"
#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/site_links.h"
#include "pages/stats/place_tables.h"
#include "pages/stats/stats_state.h"
#include "pages/stats/stats_steps.h"
#include "pages/stats/stats_text.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

constexpr int kUsaMapTemplate = 108;
constexpr int kEuropeMapTemplate = 114;
constexpr int kFirstDensityMarker = 78;
constexpr int kLastDensityMarker = 107;
constexpr int kNarrow = 15;
constexpr int kWide = 38;
constexpr int kClassicListSlots = 11;

constexpr int kSmallStates[] = {7, 8, 19, 20, 21, 29, 30, 32, 33, 39, 45, 46};
// Vermont (45) is in both groups: the template's placeholder width decides.
constexpr int kOtherStates[] = {1,  2,  3,  4,  5,  6,  9,  10, 11, 12, 13, 14, 15,
                                16, 17, 18, 22, 23, 24, 25, 26, 27, 28, 31, 34, 35,
                                36, 37, 38, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50};
constexpr int kLargeCountries[] = {5, 6, 7, 12, 17, 18, 34, 38, 40};
// Countries the Europe page lists beside its map, in this order, before the USA.
constexpr int kCountriesBesideEurope[] = {10, 24, 25, 26, 27, 28, 30, 32};

template <class Numbers>
bool Contains(const Numbers& numbers, int n) {
  for (const int m : numbers) {
    if (m == n) return true;
  }
  return false;
}

// What a place's marker shows and where it leads.
struct PlaceMarker {
  int band = 0;  // the earliest period with a birth; 0: no birth counted
  long count = 0;
  long linkPerson = 0;          // the earliest-born public individual; 0: none
  long year = kNoEarliestYear;  // that individual's birth year
};

PlaceMarker MarkerOf(const PlaceCounts& place) {
  return {place.FirstBand(), place.count, place.earliestPublicPerson, place.earliestPublicYear};
}

// What pointing at a marker tells: the place, its births and the earliest public year.
std::string MarkerWords(std::string_view place, const PlaceMarker& marker) {
  std::string words = place.empty() ? "" : std::string(place) + ": ";
  words += std::to_string(marker.count) + (marker.count == 1 ? " birth" : " births");
  if (marker.year != kNoEarliestYear) words += ", the earliest in " + std::to_string(marker.year);
  return words;
}

// The place a map marker stands for: the TITLE of the tag right before its image.
std::string_view TitleBefore(std::string_view page, std::size_t image) {
  if (image < 2 || page.substr(image - 2, 2) != "\">") return {};
  const std::size_t open = page.rfind("TITLE=\"", image - 2);
  if (open == std::string_view::npos) return {};
  return page.substr(open + 7, image - 2 - (open + 7));
}

// "d" + period + width + weight: "h" from a twentieth of all mapped births on, "m" from
// a fiftieth, "s" below.
std::string MarkerImage(const PlaceMarker& marker, int width, long total) {
  const char weight = marker.count * 20 >= total ? 'h' : marker.count * 50 >= total ? 'm' : 's';
  return "d" + std::to_string(marker.band) + std::to_string(width) + weight;
}

// The family group section of the earliest-born individual; a person without one (or no
// person) links to nothing.
std::string LinkStart(const Run& run, const GroupState& group, long person) {
  const long family = LinkedFamilyOf(run, group, person);
  if (family == 0) return "<A>";
  return "<A HREF=\"" + GroupPageLink(family, run.PageExtension) + "\">";
}

std::string Placeholder(std::string_view image, int width) {
  return "<IMG SRC=\"" + std::string(image) + ".gif\" WIDTH=" + std::to_string(width) +
         " HEIGHT=17 ALT=\"\">";
}

// Puts a marker in place of the first placeholder image of that name and width; the
// template closes the link after it. The marker's words name the place (given, or the
// TITLE the map puts around the marker).
void FillPlaceholder(const Run& run, const GroupState& group, std::string& page,
                     std::string_view image, int width, const PlaceMarker& marker, long total,
                     std::string_view place = {}) {
  const std::string placeholder = Placeholder(image, width);
  const std::size_t at = page.find(placeholder);
  if (at == std::string::npos) return;
  const std::string words =
      EncodeText(MarkerWords(place.empty() ? TitleBefore(page, at) : place, marker));
  page.replace(at, placeholder.size(),
               LinkStart(run, group, marker.linkPerson) + "<IMG SRC=\"" +
                   MarkerImage(marker, width, total) + ".gif\" WIDTH=" + std::to_string(width) +
                   " HEIGHT=17 BORDER=0 ALT=\"" + words + "\" TITLE=\"" + words + "\">");
}

void FillMapPlace(const Run& run, const GroupState& group, std::string& page, int number, int width,
                  const PlaceCounts& place, long total) {
  if (place.FirstBand() == 0) return;
  FillPlaceholder(run, group, page, std::to_string(number), width, MarkerOf(place), total);
}

template <std::size_t N>
void BlankEmptyPlaces(std::string& page, const std::array<PlaceCounts, N>& places) {
  for (std::size_t n = 1; n < N; ++n) {
    if (places[n].FirstBand() == 0) {
      ReplaceFirstExact(page, "\"" + std::to_string(n) + ".gif", "\"bg.gif");
    }
  }
}

std::string SlotImage(std::size_t slot) {
  return "e" + std::to_string(slot);
}
std::string SlotLabel(std::size_t slot) {
  return "eur" + std::to_string(slot) + "<";
}

// The list holds as many places as there are: past its last slot, the last slot's list
// item is repeated with the next slot numbers.
void GrowList(std::string& page, std::size_t places) {
  std::size_t slots = 0;
  while (page.find(SlotLabel(slots + 1)) != std::string::npos) ++slots;
  if (slots == 0 || places <= slots) return;
  const std::size_t image = page.find("\"" + SlotImage(slots) + ".gif");
  const std::size_t label = page.find(SlotLabel(slots));
  const std::size_t start = image == std::string::npos ? image : page.rfind("<LI", image);
  const std::size_t end = page.find("</LI>", label);
  if (start == std::string::npos || end == std::string::npos || label < image) return;
  const std::string item = page.substr(start, end + 5 - start);
  std::string added;
  for (std::size_t slot = slots + 1; slot <= places; ++slot) {
    std::string copy = item;
    ReplaceFirstExact(copy, "\"" + SlotImage(slots) + ".gif", "\"" + SlotImage(slot) + ".gif");
    ReplaceFirstExact(copy, SlotLabel(slots), SlotLabel(slot));
    added += copy;
  }
  page.insert(end + 5, added);
}

struct ListedPlace {
  std::string_view name;
  PlaceMarker marker;
};

void FillList(const Run& run, const GroupState& group, std::string& page,
              const std::vector<ListedPlace>& places, long total) {
  GrowList(page, places.size());
  for (std::size_t k = 1; k <= places.size(); ++k) {
    FillPlaceholder(run, group, page, SlotImage(k), kNarrow, places[k - 1].marker, total,
                    places[k - 1].name);
    ReplaceFirstExact(page, SlotLabel(k), std::string(places[k - 1].name) + "<");
  }
}

void ClearEmptySlots(std::string& page) {
  for (std::size_t k = 1; k <= kClassicListSlots; ++k) {
    ReplaceFirstExact(page, SlotLabel(k), "<");
    ReplaceFirstExact(page, "\"" + SlotImage(k) + ".gif", "\"bg.gif");
  }
}

std::string ReadMapTemplate(const Run& run, int number) {
  PageText page;
  page.ReadWhole(run.programFolder / SupportFileName(number));
  ReplaceFirstExact(page.text, "\"kwvindex.htm", "\"kwvindex" + run.PageExtension);
  FillSearchLink(run, page.text);
  return page.text;
}

// Deletes from the output folder each density marker that none of the pages shows.
void DeleteUnshownMarkers(const Run& run, const std::vector<const std::string*>& pages) {
  for (int n = kFirstDensityMarker; n <= kLastDensityMarker; ++n) {
    const std::string& image = run.SupportImageName[n];
    bool shown = false;
    for (const std::string* page : pages) shown = shown || page->find(image) != std::string::npos;
    std::error_code ignored;  // a marker whose support file was missing was never copied
    if (!shown) std::filesystem::remove(run.OutputDirectory() / image, ignored);
  }
}

// The USA as one place of the Europe page's list: its earliest period, all its births, and
// the earliest-born public individual of any state.
PlaceMarker UsaMarker(const StatsState& stats) {
  PlaceMarker usa{stats.UsaEarliestBand, stats.UsaOnlyTotal, 0};
  Integer earliest = kNoEarliestYear;
  for (int state = 1; state <= kStateCount; ++state) {
    const PlaceCounts& place = stats.states[state];
    if (place.earliestPublicPerson != 0 && place.earliestPublicYear < earliest) {
      earliest = place.earliestPublicYear;
      usa.linkPerson = place.earliestPublicPerson;
      usa.year = earliest;
    }
  }
  return usa;
}

// A map on which no marker stands says so under its heading, so that it does not read as
// a page that failed to load.
void SayWhenNoBirths(std::string& page, bool anyOnMap) {
  if (anyOnMap) return;
  const std::size_t heading = FindNoCase(page, "</H1>");
  if (heading == std::string::npos) return;
  page.insert(heading + 5,
              "\n<P CLASS=\"intro\"><B>No births in this area are recorded in this file.</B></P>");
}

bool AnyStateBirths(const StatsState& stats) {
  for (int state = 1; state <= kStateCount; ++state) {
    if (stats.states[state].FirstBand() != 0) return true;
  }
  return false;
}

// Births in a country drawn on the Europe map (not one of those listed beside it).
bool AnyEuropeBirths(const StatsState& stats) {
  for (int country = 1; country <= kCountryCount; ++country) {
    if (stats.countries[country].FirstBand() != 0 && !Contains(kCountriesBesideEurope, country)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void GedStatsOut(Run& run, const StatsState& stats, const GroupState& group) {
  if (!run.settings.MapUSA) return;
  Guarded(codes::kGedStatsOut, [&] {
    std::string page = ReadMapTemplate(run, kUsaMapTemplate);
    BlankEmptyPlaces(page, stats.states);
    for (const int state : kSmallStates) {
      FillMapPlace(run, group, page, state, kNarrow, stats.states[state], stats.UsaTotal);
    }
    for (const int state : kOtherStates) {
      FillMapPlace(run, group, page, state, kWide, stats.states[state], stats.UsaTotal);
    }
    std::vector<ListedPlace> listed;
    for (int country = 1; country <= kCountryCount; ++country) {
      const PlaceCounts& place = stats.countries[country];
      if (place.FirstBand() != 0) listed.push_back({CountryName(country), MarkerOf(place)});
    }
    FillList(run, group, page, listed, stats.UsaTotal);
    if (!run.settings.MapEuro) DeleteUnshownMarkers(run, {&page});
    ClearEmptySlots(page);
    SayWhenNoBirths(page, AnyStateBirths(stats));
    run.pages.Write(UsaMapPageName(run.PageExtension), page);
  });
}

void EuroMapOut(Run& run, const StatsState& stats, const GroupState& group) {
  if (!run.settings.MapEuro) return;
  Guarded(codes::kEuroMapOut, [&] {
    std::string page = ReadMapTemplate(run, kEuropeMapTemplate);
    BlankEmptyPlaces(page, stats.countries);
    for (const bool large : {false, true}) {
      for (int country = 1; country <= kCountryCount; ++country) {
        if (Contains(kLargeCountries, country) != large) continue;
        FillMapPlace(run, group, page, country, large ? kWide : kNarrow, stats.countries[country],
                     stats.CountryTotal);
      }
    }
    std::vector<ListedPlace> listed;
    for (const int country : kCountriesBesideEurope) {
      const PlaceCounts& place = stats.countries[country];
      if (place.FirstBand() != 0) listed.push_back({CountryName(country), MarkerOf(place)});
    }
    if (stats.UsaEarliestBand != 0) listed.push_back({"USA", UsaMarker(stats)});
    FillList(run, group, page, listed, stats.CountryTotal);
    if (run.settings.MapUSA) {
      DeleteUnshownMarkers(run, {&page, &run.pages.Read(UsaMapPageName(run.PageExtension))});
    } else {
      DeleteUnshownMarkers(run, {&page});
    }
    ClearEmptySlots(page);
    SayWhenNoBirths(page, AnyEuropeBirths(stats));
    run.pages.Write(EuropeMapPageName(run.PageExtension), page);
  });
}

}  // namespace kinweave
