// Statistics gathered in the third pass and the statistics and map pages drawn from them.
#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/output_folder.h"
#include "app/support_images.h"
#include "gedcom/tables.h"
#include "pages/output_names.h"
#include "pages/stats/place_tables.h"
#include "pages/stats/stats_state.h"
#include "pages/stats/stats_steps.h"
#include "pages/stats/stats_text.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::RunFixture;

RunSettings MapsAndStats() {
  RunSettings s;
  s.MapUSA = true;
  s.MapEuro = true;
  s.GedcomStatsCheck = true;
  s.FirstNameText = "none";
  return s;
}

// A run whose steps are called one by one on current-record fields set by the test.
struct StatsFixture {
  explicit StatsFixture(RunSettings settings = MapsAndStats())
      : fixture("0 HEAD\n0 TRLR\n", std::move(settings)), run(*fixture.run) {
    LoadStateAndCountryTables(stats());
  }
  StatsState& stats() { return fixture.states->stats; }
  GroupState& group() { return fixture.states->group; }
  StyleState& style() { return fixture.states->style; }
  // One individual through GedStatsAccrue.
  void Accrue(long person, const std::string& year, const std::string& region,
              const std::string& sex = "", const std::string& died = "") {
    CurrentRecord& c = run.current;
    c = CurrentRecord{};
    c.CurrentPerson = static_cast<Integer>(person);
    c.BirthYear = year;
    c.BirthRegion = region;
    c.Sex = sex;
    c.DeathYear = died;
    GedStatsAccrue(run, stats(), fixture.states->privacy);
  }
  RunFixture fixture;
  Run& run;
};

// Where a birth was counted: a state or a country and its period.
struct Counted {
  PlaceKind kind;
  int number;
  int band;
  bool operator==(const Counted&) const = default;
};

std::optional<Counted> WhereCounted(const StatsState& stats) {
  for (int s = 1; s <= kStateCount; ++s) {
    const int band = stats.states[s].FirstBand();
    if (band != 0) return Counted{PlaceKind::UsaState, s, band};
  }
  for (int c = 1; c <= kCountryCount; ++c) {
    const int band = stats.countries[c].FirstBand();
    if (band != 0) return Counted{PlaceKind::Country, c, band};
  }
  return std::nullopt;
}

TEST(StatsAccrual, BirthPlacesAndPeriods) {
  using K = PlaceKind;
  struct Case {
    const char* region;
    const char* year;
    std::optional<Counted> counted;
  };
  const Case cases[] = {
      {"Massachusetts", "1850", Counted{K::UsaState, 21, 3}},
      {" N.Y.", "1799", Counted{K::UsaState, 32, 1}},  // 1799 lies below 1800
      {"new york", "1 950", Counted{K::UsaState, 32, 5}},
      {"Virginia", "2230", std::nullopt},  // in no period: tried as a country, not counted
      {"Germany", "1650", Counted{K::Country, 2, 1}},
      {"Germany", "1450", std::nullopt},              // countries count from 1501 on...
      {"Ohio", "1450", Counted{K::UsaState, 35, 1}},  // ... states from 101 on
      {"Prussia", "1850", std::nullopt},
      {"West Germany", "1850", Counted{K::Country, 2, 3}},
      {"Indiana", "1850", Counted{K::UsaState, 14, 3}},
      {"New England", "1850", Counted{K::Country, 3, 3}},
      {"UK", "1850", Counted{K::Country, 33, 3}},
      {"United Kingdom", "1950", Counted{K::Country, 33, 5}},
      {"Ukraine", "1900", Counted{K::Country, 38, 4}},
      {"Mexico", "1900", Counted{K::Country, 30, 4}},
      {"New Mexico", "1900", Counted{K::UsaState, 31, 4}},
      {"Ohio", "", std::nullopt},
      // letter case never counts
      {"oH", "1850", Counted{K::UsaState, 35, 3}},
      {"WEST GERMANY", "1850", Counted{K::Country, 2, 3}},
      {"PRUSSIA", "1850", std::nullopt},
      {"united KINGDOM", "1950", Counted{K::Country, 33, 5}},
  };
  for (const Case& c : cases) {
    StatsFixture f;
    f.Accrue(1, c.year, c.region);
    EXPECT_EQ(WhereCounted(f.stats()), c.counted) << c.region << " " << c.year;
  }
}

TEST(StatsAccrual, TotalsEarliestBirthAndCombining) {
  StatsFixture f;
  f.Accrue(7, "1850", "Ohio");
  f.Accrue(3, "1820", "Ohio");
  f.Accrue(9, "1830", "Ohio");
  f.Accrue(4, "1900", "France");
  const PlaceCounts& ohio = f.stats().states[35];
  EXPECT_EQ(ohio.count, 3);
  EXPECT_EQ(ohio.bandCount[2], 2);
  EXPECT_EQ(ohio.earliestYear, 1820);
  EXPECT_EQ(ohio.earliestPerson, 3);
  EXPECT_EQ(f.stats().UsaEarliestBand, 2);
  CombineStatisticsTotals(f.stats());
  EXPECT_EQ(f.stats().UsaOnlyTotal, 3);
  EXPECT_EQ(f.stats().UsaTotal, 4);
  EXPECT_EQ(f.stats().CountryTotal, 4);
}

TEST(StatsAccrual, MarriageAgesAndLifeSpansBySex) {
  StatsFixture f;
  f.run.persons().SpouseFamily[1].Set(1, 1);
  f.run.persons().SpouseFamily[2].Set(1, 2);
  f.run.families().MarriageYear[1] = 1870;  // at 20: counted
  f.run.families().MarriageYear[2] = 1865;  // at 15: not
  f.Accrue(1, "1850", "", "M", "1867");     // 17 years: no adult life span
  f.Accrue(2, "1850", "", "M", "1868");     // 18: counted
  f.Accrue(1, "1850", "", "F", "1950");     // 100
  f.Accrue(1, "1850", "", "", "1950");      // no sex: nowhere
  EXPECT_EQ(f.stats().male.marriageAge.sum, 20);
  EXPECT_EQ(f.stats().male.marriageAge.count, 1);
  EXPECT_EQ(f.stats().male.lifeSpan.sum, 18);
  EXPECT_EQ(f.stats().male.lifeSpan.count, 1);
  EXPECT_EQ(f.stats().female.marriageAge.sum, 20);
  EXPECT_EQ(f.stats().female.lifeSpan.sum, 100);
}

// Every name is counted, however many different ones come first; names differing in case
// are different names; a private individual's names are left out.
TEST(StatsAccrual, EveryNameOfPublicIndividualsCounted) {
  RunSettings settings = MapsAndStats();
  settings.CheckPrivacy = true;
  StatsFixture f(settings);
  f.fixture.states->privacy.PrivateFlag[2] = 1;
  auto named = [&](long person, const std::string& first, const std::string& middle) {
    f.run.current = CurrentRecord{};
    f.run.current.CurrentPerson = static_cast<Integer>(person);
    f.run.current.Sex = "M";
    f.run.current.GivenName1 = first;
    f.run.current.GivenName2 = middle;
    GedStatsAccrue(f.run, f.stats(), f.fixture.states->privacy);
  };
  for (int k = 1; k <= 100; ++k) named(1, "Name" + std::to_string(k), "");
  named(1, "Zoe", "Ann");
  named(1, "zoe", "");
  named(1, "Zoe", "");
  named(2, "Zoe", "Private");
  const NameList& first = f.stats().male.firstNames;
  ASSERT_EQ(first.entries.size(), 102u);
  EXPECT_EQ(first.entries[100].name, "Zoe");
  EXPECT_EQ(first.entries[100].count, 2);
  EXPECT_EQ(first.entries[101].name, "zoe");
  ASSERT_EQ(f.stats().male.middleNames.entries.size(), 1u);
  EXPECT_EQ(f.stats().male.middleNames.entries[0].name, "Ann");
}

// A large file has more births in one place than a 16-bit count holds.
TEST(StatsAccrual, CountsPastSixteenBits) {
  StatsFixture f;
  for (int k = 0; k < 32768; ++k) f.Accrue(1, "1850", "Ohio");
  EXPECT_EQ(f.stats().states[35].count, 32768);
  EXPECT_EQ(f.stats().UsaTotal, 32768);
}

TEST(StatsPage, AverageTexts) {
  struct Case {
    Long sum, count;
    const char* text;
    const char* shown;
    long bar;
  };
  const Case cases[] = {{393, 16, "24.5625", "24.5", 168},
                        {45, 2, "22.5", "22.5", 154},
                        {60, 2, "30", "30", 210},
                        {201, 2, "100.5", "100.", 700},
                        {73, 3, "24.3333333333333", "24.3", 168}};
  for (const Case& c : cases) {
    const std::string text = AverageText(c.sum, c.count);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(ShownAverage(text), c.shown);
    EXPECT_EQ(BarLength(text), c.bar) << c.text;
  }
}

std::string StatsPageOf(StatsFixture& f) {
  StatsNameAge(f.run, f.stats(), f.style());
  return f.run.pages.Read(StatisticsPageName(".htm"));
}

TEST(StatsPage, AgeBars) {
  StatsFixture f;
  f.stats().male.marriageAge = {45, 2};    // 20 and 25
  f.stats().female.marriageAge = {60, 2};  // 30
  f.stats().male.lifeSpan = {70, 1};
  const std::string page = StatsPageOf(f);
  EXPECT_NE(
      page.find(
          "<TABLE  WIDTH=700 CELLSPACING=0 CELLPADDING=0 BORDER=0>"
          "<TR><TD>Average Male Marriage Age</TD></TR>"
          "<TR><TD><IMG SRC=\"agm.gif\"WIDTH=154 HEIGHT=15 ALT=\"\">&nbsp;&nbsp;22.5</TD></TR>"
          "<TR><TD>Average Female Marriage Age</TD></TR>"
          "<TR><TD><IMG SRC=\"agf.gif\"WIDTH=210 HEIGHT=15 ALT=\"\">&nbsp;&nbsp;30</TD></TR>"
          // no woman's life span: neither life span is shown
          "<TR><TD>Average Male Adult Lifespan</TD></TR>"
          "<TR><TD><IMG SRC=\"agm.gif\"WIDTH=ml HEIGHT=15 ALT=\"\">&nbsp;&nbsp;"
          "No data available</TD></TR>"
          "<TR><TD>Average Female Adult Lifespan</TD></TR>"
          "<TR><TD><IMG SRC=\"agf.gif\"WIDTH=fl HEIGHT=15 ALT=\"\">&nbsp;&nbsp;"
          "No data available</TD></TR></TABLE><HR  NOSHADE SIZE=2>\r\n"),
      std::string::npos)
      << page;
  EXPECT_NE(page.find("<font size=\"+1\">Name/Age Stats</font>"), std::string::npos);
}

TEST(StatsPage, NameBlocksAndNoAgeStats) {
  RunSettings settings = MapsAndStats();
  settings.NoAgeStats = true;
  StatsFixture f(settings);
  NameList& names = f.stats().male.firstNames;
  for (int k = 1; k <= 40; ++k) names.entries.push_back({"N" + std::to_string(k), Integer(k)});
  f.stats().female.middleNames.entries.push_back({"<Ann>", 1});
  const std::string page = StatsPageOf(f);
  EXPECT_EQ(page.find("<TABLE"), std::string::npos);
  EXPECT_EQ(page.find("Name/Age"), std::string::npos);
  EXPECT_NE(page.find("<font size=\"+1\">Name Stats</font>"), std::string::npos);
  // The 36 most frequent, nine to a line, each followed by its separator.
  EXPECT_NE(
      page.find("Male First Names</FONT></B></CENTER><DIV CLASS=\"names\">(40)N40,   (39)N39,"),
      std::string::npos);
  EXPECT_NE(page.find("(32)N32<BR>(31)N31,   "), std::string::npos);
  EXPECT_NE(page.find("(14)N14<BR>(13)N13,   "), std::string::npos);
  EXPECT_NE(page.find("(5)N5,   </DIV><HR  NOSHADE SIZE=2>"), std::string::npos);
  EXPECT_EQ(page.find("(4)N4"), std::string::npos);
  // No male middle name: the heading alone.
  EXPECT_NE(page.find("Male Middle Names</FONT></B></CENTER><DIV CLASS=\"names\"></DIV><HR"),
            std::string::npos);
  EXPECT_NE(page.find("(1)&lt;Ann&gt;,   "), std::string::npos);
  EXPECT_NE(page.find("<A HREF=\"kwvindex.htm\">Index</CENTER>"), std::string::npos);
}

// The most frequent names end up last with their counts, the empty places first; more
// than 100 names are sorted whole.
TEST(StatsPage, SortedByCount) {
  NameList names;
  for (const int count : {3, 1, 7, 2})
    names.entries.push_back({std::to_string(count), Integer(count)});
  std::vector<NameCount> sorted = SortedByCount(names);
  ASSERT_EQ(sorted.size(), 100u);
  EXPECT_EQ(sorted[95].count, 0);
  EXPECT_EQ(sorted[96].name + sorted[97].name + sorted[98].name + sorted[99].name, "1237");
  for (int k = 0; k < 150; ++k) names.entries.push_back({"x", Integer(k % 13)});
  sorted = SortedByCount(names);
  ASSERT_EQ(sorted.size(), 154u);
  EXPECT_TRUE(
      std::is_sorted(sorted.begin(), sorted.end(),
                     [](const NameCount& a, const NameCount& b) { return a.count < b.count; }));
}

// A map run with the density markers in the output folder.
struct MapFixture : StatsFixture {
  explicit MapFixture(RunSettings settings = MapsAndStats()) : StatsFixture(std::move(settings)) {
    PrepareOutputFolder(run.OutputDirectory());
    FillSupportImageNames(run);
    InstallMapImages(run);
  }
  // A place with births in one period, its earliest-born public individual given.
  static void Births(PlaceCounts& place, int band, int count, long earliest) {
    place.bandCount[band] = static_cast<Integer>(count);
    place.count = static_cast<Integer>(count);
    place.earliestPublicPerson = static_cast<Integer>(earliest);
  }
  // The pages without the markers' words (ALT and TITLE), which are checked on their own.
  std::string UsaPage() {
    GedStatsOut(run, stats(), group());
    return Unworded(run.pages.Read(UsaMapPageName(run.PageExtension)));
  }
  std::string EuropePage() {
    EuroMapOut(run, stats(), group());
    return Unworded(run.pages.Read(EuropeMapPageName(run.PageExtension)));
  }
  static std::string Unworded(const std::string& page) {
    return std::regex_replace(page, std::regex(R"( ALT="[^"]*"( TITLE="[^"]*")?)"), "");
  }
};

std::string MarkerAt(const std::string& link, const std::string& image, int width) {
  return "<A" + link + "><IMG SRC=\"" + image + ".gif\" WIDTH=" + std::to_string(width) +
         " HEIGHT=17 BORDER=0></A>";
}

TEST(MapPages, MarkerWeightsAndLinks) {
  for (const auto& [count, image] :
       std::vector<std::pair<int, std::string>>{{6, "d115h"}, {3, "d115m"}, {1, "d115s"}}) {
    MapFixture f;
    f.run.persons().SpouseFamily[5].Set(1, 12);
    f.run.families().Husband[12] = 5;
    f.group().GroupPageWritten[12] = 1;
    MapFixture::Births(f.stats().states[46], 1, count, 5);  // Virginia, a small state
    f.stats().UsaTotal = 100;
    EXPECT_NE(f.UsaPage().find(MarkerAt(" HREF=\"gp10.htm#head2\"", image, 15)), std::string::npos)
        << count;
  }
  MapFixture f;
  f.run.persons().ParentFamily[5] = 7;
  f.group().GroupPageWritten[7] = 1;  // a family with a page has a section to link to
  MapFixture::Births(f.stats().states[35], 4, 10, 5);  // Ohio, wide
  f.stats().states[35].earliestPublicYear = 1861;
  MapFixture::Births(f.stats().states[14], 2, 1, 0);  // Indiana: no public individual
  MapFixture::Births(f.stats().states[13], 3, 1, 6);  // Illinois: a person without family
  f.stats().UsaTotal = 40;
  const std::string page = f.UsaPage();
  // Pointing at a marker names the place, its births and the earliest public birth year.
  const std::string worded = f.run.pages.Read(UsaMapPageName(f.run.PageExtension));
  for (const char* words : {"Ohio: 10 births, the earliest in 1861", "Indiana: 1 birth"}) {
    EXPECT_NE(worded.find(std::string("ALT=\"") + words + "\" TITLE=\"" + words + "\">"),
              std::string::npos)
        << words;
  }
  EXPECT_NE(page.find(MarkerAt(" HREF=\"gp5.htm#head2\"", "d438h", 38)), std::string::npos);
  EXPECT_NE(page.find(MarkerAt("", "d238m", 38)), std::string::npos);
  EXPECT_NE(page.find(MarkerAt("", "d338m", 38)), std::string::npos);
  EXPECT_NE(page.find("<IMG SRC=\"bg.gif\" WIDTH=38 HEIGHT=17></A><B>AL</B>"), std::string::npos);
  EXPECT_EQ(page.find("\"1.gif"), std::string::npos);
  EXPECT_EQ(page.find("eur1<"), std::string::npos);
}

// Every country with births is listed beside the USA map, beyond the template's eleven
// slots; the Europe page lists the countries off its map and the USA.
TEST(MapPages, ListsBesideTheMaps) {
  MapFixture f;
  for (int country = 1; country <= 12; ++country) {
    MapFixture::Births(f.stats().countries[country], 5, 1, 0);
  }
  MapFixture::Births(f.stats().countries[32], 3, 1, 0);  // Australia
  MapFixture::Births(f.stats().states[1], 2, 2, 0);
  MapFixture::Births(f.stats().states[2], 1, 2, 0);
  f.stats().UsaEarliestBand = 1;
  f.stats().UsaOnlyTotal = 4;
  f.stats().UsaTotal = f.stats().CountryTotal = 100;
  const std::string usa = f.UsaPage();
  for (int country : {1, 11, 12, 32}) {
    EXPECT_NE(usa.find("</A>" + std::string(CountryName(country)) + "</LI>"), std::string::npos)
        << country;
  }
  EXPECT_NE(usa.find(MarkerAt("", "d515s", 15) + "Bulgaria</LI>"), std::string::npos);
  const std::string europe = f.EuropePage();
  EXPECT_NE(europe.find(MarkerAt("", "d515s", 15) + "Canada</LI>"), std::string::npos);
  EXPECT_NE(europe.find(MarkerAt("", "d315s", 15) + "Australia</LI>"), std::string::npos);
  EXPECT_NE(europe.find(MarkerAt("", "d115m", 15) + "USA</LI>"), std::string::npos);
  EXPECT_LT(europe.find(">Canada<"), europe.find(">Australia<"));
  EXPECT_EQ(europe.find("\"e3.gif"), std::string::npos);
  // Bulgaria (12) is a large country on the map.
  EXPECT_NE(europe.find(MarkerAt("", "d538s", 38) + "<B>Bulgaria"), std::string::npos);

  // A map without a marker of its own says so, even when its list names places.
  const std::string noBirths = "No births in this area are recorded in this file.";
  EXPECT_EQ(usa.find(noBirths), std::string::npos);
  EXPECT_EQ(europe.find(noBirths), std::string::npos);
  MapFixture none;
  MapFixture::Births(none.stats().countries[10], 3, 1, 0);  // Canada, beside the Europe map
  none.stats().CountryTotal = 1;
  EXPECT_NE(none.UsaPage().find("</H1>\n<P CLASS=\"intro\"><B>" + noBirths), std::string::npos);
  const std::string europeNone = none.EuropePage();
  EXPECT_EQ(europeNone.find("USA</LI>"), std::string::npos);
  EXPECT_NE(europeNone.find(noBirths), std::string::npos);
}

// Marker images no page shows are deleted; the legend's stay.
TEST(MapPages, UnshownMarkersDeleted) {
  auto kept = [](bool usa, bool europe) {
    RunSettings settings = MapsAndStats();
    settings.MapUSA = usa;
    settings.MapEuro = europe;
    MapFixture f(settings);
    MapFixture::Births(f.stats().states[46], 1, 1, 0);  // d115h on the USA page
    // Ireland: d538h on the Europe map, d515h in the USA page's list
    MapFixture::Births(f.stats().countries[5], 5, 1, 0);
    f.stats().UsaTotal = f.stats().CountryTotal = 2;
    GedStatsOut(f.run, f.stats(), f.group());
    EuroMapOut(f.run, f.stats(), f.group());
    std::vector<std::string> images;
    for (const auto& entry : fs::directory_iterator(f.run.OutputDirectory())) {
      const std::string name = entry.path().filename().string();
      if (name.size() == 9 && name[0] == 'd') images.push_back(name);
    }
    std::sort(images.begin(), images.end());
    return images;
  };
  const std::vector<std::string> legend = {"d138m.gif", "d238m.gif", "d338h.gif", "d338m.gif",
                                           "d338s.gif", "d438m.gif", "d538m.gif"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.end(), legend.begin(), legend.end());
    std::sort(more.begin(), more.end());
    return more;
  };
  EXPECT_EQ(kept(true, true), with({"d115h.gif", "d515h.gif", "d538h.gif"}));
  EXPECT_EQ(kept(true, false), with({"d115h.gif", "d515h.gif"}));
  EXPECT_EQ(kept(false, true), with({"d538h.gif"}));
}

TEST(MapPages, MissingTemplateEndsTheRun) {
  for (const auto& [number, code] :
       std::vector<std::pair<int, std::string>>{{108, "GSO"}, {114, "EMO"}}) {
    MapFixture f;
    fs::remove(f.run.programFolder / SupportFileName(number));
    try {
      number == 108 ? GedStatsOut(f.run, f.stats(), f.group())
                    : EuroMapOut(f.run, f.stats(), f.group());
      FAIL() << code;
    } catch (const RunAbort& abort) {
      EXPECT_EQ(abort.what(),
                "Error 53 - " + code + ".  KinWeave cannot process this GEDCOM file.");
    }
  }
}

// With privacy on, a marker still counts every birth but links to the earliest-born
// public individual's family.
TEST(MapPages, PrivateEarliestBirthNotLinked) {
  RunSettings settings = MapsAndStats();
  settings.CheckPrivacy = true;
  MapFixture f(settings);
  f.fixture.states->privacy.PrivateFlag[1] = 1;
  f.run.persons().SpouseFamily[1].Set(1, 3);
  f.run.persons().SpouseFamily[2].Set(1, 8);
  f.run.families().Husband[3] = 1;
  f.run.families().Husband[8] = 2;
  f.group().GroupPageWritten[3] = 1;
  f.group().GroupPageWritten[8] = 1;
  f.Accrue(1, "1790", "Virginia");
  f.Accrue(2, "1850", "Virginia");
  CombineStatisticsTotals(f.stats());
  EXPECT_EQ(f.stats().states[46].earliestPerson, 1);
  EXPECT_NE(f.UsaPage().find(MarkerAt(" HREF=\"gp5.htm#head3\"", "d115h", 15)), std::string::npos);
  EXPECT_NE(f.EuropePage().find(MarkerAt(" HREF=\"gp5.htm#head3\"", "d115h", 15) + "USA<"),
            std::string::npos);
}

}  // namespace
}  // namespace kinweave
