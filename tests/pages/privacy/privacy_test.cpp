// Who counts as living, and that nothing of a living person's birth reaches the site.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/run_driver.h"
#include "app/support_files.h"
#include "gedcom/tables.h"
#include "pages/privacy/privacy_steps.h"
#include "pages/stats/stats_state.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::Gedcom;
using testing::RunFixture;

RunSettings Privacy(const std::string& year, std::vector<std::string> living = {}) {
  RunSettings s;
  s.CheckPrivacy = true;
  s.TextBirthYear = year;
  s.PrivacyNames = std::move(living);
  s.FirstNameText = "none";
  return s;
}

// The people of the decision table: @I1@ .. @I9@.
const char* const kPeople = R"(0 HEAD
0 @I1@ INDI
1 NAME Born /Fifty/
1 BIRT
2 DATE 1950
0 @I2@ INDI
1 NAME Died /Somewhere/
1 BIRT
2 DATE 1950
1 DEAT
2 PLAC Boston
0 @I3@ INDI
1 NAME Old /Timer/
1 BIRT
2 DATE 1899
0 @I4@ INDI
1 NAME No /Year/
0 @I5@ INDI
1 NAME John /Smith/
1 DEAT
2 DATE 1990
0 @I6@ INDI
1 NAME John Henry /Smith/
0 @I7@ INDI
1 NAME Baby /New/
1 BIRT
2 DATE 3 MAR 2022
0 @I8@ INDI
1 NAME Just /Dead/
1 BIRT
2 DATE 1950
1 DEAT Y
0 @I9@ INDI
1 NAME Young /Child/
1 FAMC @F1@
0 @I10@ INDI
1 NAME Young /Father/
1 BIRT
2 DATE 1980
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I10@
1 CHIL @I9@
0 TRLR
)";

std::vector<int> PrivateRows(RunSettings settings) {
  RunFixture f(Gedcom(kPeople), std::move(settings));
  testing::ReadStructure(f);
  DecidePrivacy(*f.run, f.states->privacy);
  std::vector<int> rows;
  for (int person = 1; person <= 10; ++person) {
    if (IsPrivate(f.states->privacy, person)) rows.push_back(person);
  }
  return rows;
}

TEST(Privacy, WhoCountsAsLiving) {
  // 1950 without death data, 2022, the child of a father born 1980 (estimated 2000), the
  // father; not: a death place, 1899, no year at all, a manual name with death data
  // unlisted, "1 DEAT Y".
  EXPECT_EQ(PrivateRows(Privacy("1900")), (std::vector<int>{1, 7, 9, 10}));
  // No threshold: everybody without death data.
  EXPECT_EQ(PrivateRows(Privacy("")), (std::vector<int>{1, 3, 4, 6, 7, 9, 10}));
  // The manual entry John, any middle name, Smith: John Smith even with a death date, and
  // John Henry Smith.
  EXPECT_EQ(PrivateRows(Privacy("3000", {"John,,Smith"})), (std::vector<int>{5, 6}));
  EXPECT_EQ(PrivateRows(Privacy("3000", {"John,Henry,Smith"})), (std::vector<int>{5, 6}))
      << "a person without a middle name matches any middle name of the entry";
  RunSettings off = Privacy("1900", {"John,,Smith"});
  off.CheckPrivacy = false;
  EXPECT_EQ(PrivateRows(off), std::vector<int>{});
}

TEST(Privacy, UsableYears) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"12 JAN 1867", 1867},
      {"2022", 2022},
      {"3 MAR 85", 0},
      {"ABT", 0},
      {"", 0},
      {"2031", 0},
      {"12 MAR 2021 ", 2021},
      {"INT 12 MAR 2021 (from hospital record)", 2021},
      {"12 MAR 2026 ", 2026},
      {"1996 BC", 0}};
  for (const auto& [date, year] : cases) EXPECT_EQ(UsableYear(date, 2026), year) << date;
}

// Every file of the site is searched for the birth data of the living people: a child born
// 2022, a wife whose record follows the family record, a child of young parents without
// dates. The dead grandfather's data stay.
TEST(Privacy, NoLivingBirthDataAnywhereOnTheSite) {
  const std::string gedcom = R"(0 HEAD
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 CHIL @I4@
1 MARR
2 DATE 12 JUN 2015
2 PLAC Marryfield
0 @I1@ INDI
1 NAME Paul /Parent/
1 BIRT
2 DATE 14 FEB 1988
2 PLAC Paulsbirthton
1 FAMC @F2@
1 FAMS @F1@
0 @I2@ INDI
1 NAME Élise Wendy /Parent/
1 BIRT
2 DATE 9 SEP 1990
2 PLAC Wendysbirthton
1 FAMS @F1@
0 @I3@ INDI
1 NAME Kid /Parent/
1 BIRT
2 DATE 1 JAN 2022
2 PLAC Kidsbirthton
1 FAMC @F1@
0 @I4@ INDI
1 NAME Nodate /Parent/
1 BIRT
2 PLAC Nodatesbirthton
1 FAMC @F1@
0 @I5@ INDI
1 NAME Grand /Parent/
1 BIRT
2 DATE 1920
2 PLAC Grandsbirthton
1 DEAT Y
1 FAMS @F2@
0 @F2@ FAM
1 HUSB @I5@
1 CHIL @I1@
0 TRLR
)";
  RunSettings living = Privacy("1930");
  living.OptionLiving = true;
  living.CheckInitials = true;
  for (const RunSettings& settings : {Privacy("1930"), living}) {
    RunFixture f(Gedcom(gedcom), settings);
    PrepareProgramFolder(f.folder.path());
    ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
    std::string site;
    for (const auto& entry : fs::directory_iterator(f.folder / "kwvout")) {
      site += testing::ReadFile(entry.path());
    }
    ASSERT_NE(site.find("Grandsbirthton"), std::string::npos);  // the dead stay visible
    for (const char* hidden : {"1988", "Paulsbirthton", "1990", "Wendysbirthton", "2022",
                               "Kidsbirthton", "Nodatesbirthton", "2015", "Marryfield"}) {
      EXPECT_EQ(site.find(hidden), std::string::npos) << hidden;
    }
    if (settings.OptionLiving) {
      EXPECT_NE(site.find(" Living"), std::string::npos);
      EXPECT_NE(site.find("K  Parent"), std::string::npos);   // initials, no middle name
      EXPECT_NE(site.find("É W Parent"), std::string::npos);  // a whole first character
      EXPECT_EQ(site.find("Kid Parent"), std::string::npos);
    } else {
      EXPECT_NE(site.find(" Private"), std::string::npos);
    }
  }
}

// Birth years estimated from what the file says: a baptism, a spouse's year, and a chain
// of estimates from grandparents through a parent without dates.
TEST(Privacy, EstimatesFollowTheFamily) {
  const std::string gedcom = R"(0 HEAD
0 @I1@ INDI
1 NAME Bap /Only/
1 BAPM
2 DATE 2010
0 @I2@ INDI
1 NAME Nodates /Man/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Young /Wife/
1 BIRT
2 DATE 1995
1 FAMS @F1@
0 @I4@ INDI
1 NAME Grand /Pa/
1 BIRT
2 DATE 1960
1 FAMS @F2@
0 @I5@ INDI
1 NAME Grand /Ma/
1 BIRT
2 DATE 1962
1 FAMS @F2@
0 @I6@ INDI
1 NAME Mid /Parent/
1 FAMC @F2@
1 FAMS @F3@
0 @I7@ INDI
1 NAME Grand /Child/
1 FAMC @F3@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I3@
0 @F2@ FAM
1 HUSB @I4@
1 WIFE @I5@
1 CHIL @I6@
0 @F3@ FAM
1 HUSB @I6@
1 CHIL @I7@
0 TRLR
)";
  RunFixture f(Gedcom(gedcom), Privacy("1970"));
  testing::ReadStructure(f);
  DecidePrivacy(*f.run, f.states->privacy);
  std::vector<int> rows;
  for (int person = 1; person <= 7; ++person) {
    if (IsPrivate(f.states->privacy, person)) rows.push_back(person);
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 6, 7}));
}

// A list entry that names nobody ends the run before anything is published, naming the
// entry and the nearest names of the file.
TEST(Privacy, AnEntryThatNamesNobodyEndsTheRun) {
  for (const std::string entry : {"Smith", "John Henry Smith", "Jon,,Smith"}) {
    RunFixture f(Gedcom(kPeople), Privacy("1900", {"Old,,Timer", entry}));
    PrepareProgramFolder(f.folder.path());
    ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted) << entry;
    const std::string message = f.ui.messages.back().second;
    EXPECT_NE(message.find("\"" + entry + "\" matches nobody"), std::string::npos) << message;
    EXPECT_NE(message.find("\"John Smith\""), std::string::npos) << message;
    EXPECT_TRUE(fs::is_empty(f.folder / "kwvout"));
  }
}

// A map place whose births are all of private people gets no marker; a place with public
// births keeps counting the private ones.
TEST(Privacy, MapsShowNoPlaceOfTheLivingAlone) {
  const std::string gedcom = R"(0 HEAD
0 @I1@ INDI
1 NAME Liv /Norse/
1 BIRT
2 DATE 2001
2 PLAC Oslo, Norway
0 @I2@ INDI
1 NAME Old /Norse/
1 BIRT
2 DATE 1850
2 PLAC Bergen, Sweden
1 DEAT Y
0 @I3@ INDI
1 NAME Liv /Swede/
1 BIRT
2 DATE 2002
2 PLAC Lund, Sweden
0 TRLR
)";
  RunSettings settings = Privacy("1930");
  settings.MapEuro = true;
  RunFixture f(Gedcom(gedcom), settings);
  PrepareProgramFolder(f.folder.path());
  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  long mapped = 0;
  for (const PlaceCounts& place : f.states->stats.countries) {
    if (place.count == 0) continue;
    EXPECT_NE(place.earliestPublicPerson, 0);
    mapped += place.count;
  }
  EXPECT_EQ(mapped, 2) << "Sweden with its living birth; no Norway";
}

}  // namespace
}  // namespace kinweave
