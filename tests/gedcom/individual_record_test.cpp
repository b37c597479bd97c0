/*
 * Checks how the text of an individual record becomes the fields of a CurrentRecord. ParseName and
 * ParseSex read the NAME and SEX lines; the year helpers pull a printable year out of a date
 * value; the place helpers split a place into town, region and a short form of fixed widths.
 * ParseRecordText drives all of them for a whole record inside a RunFixture and leaves the result
 * in run->current, while run and index counters keep growing across records. Most cases are run
 * with CRLF, LF and CR line ends, which must give the same values.
 */
#include "gedcom/individual_record.h"

#include <gtest/gtest.h>

#include "gedcom/name_parser.h"
#include "gedcom/place_text.h"
#include "gedcom/tree_roots.h"
#include "gedcom/year_window.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ParseRecordText;
using testing::RunFixture;

// Expected splits: the surname is the text between slashes, and a missing closing slash still ends
// it at the line end. Text after the surname is dropped, and no slashes or empty slashes give the
// surname "?". Only the first two given names fill the given fields, but the display keeps them
// all.
TEST(Names, ValueRules) {
  struct Case {
    const char* value;
    const char* display;
    const char* given1;
    const char* given2;
    const char* surname;
  };
  const Case cases[] = {
      {"John Albert /Smith/", "John Albert Smith", "John", "Albert", "Smith"},
      {"John/Smith/", "John Smith", "John", "", "Smith"},
      {"John /Smith/ Jr.", "John Smith", "John", "", "Smith"},
      {"George Albert Francis /Smith/", "George Albert Francis Smith", "George", "Albert", "Smith"},
      {"/Smith/ John", "Smith", "", "", "Smith"},
      {"Mary //", "Mary ", "Mary", "", "?"},
      {"Mary Ann", "Mary Ann", "Mary", "Ann", "?"},
      {"Cher", "Cher", "Cher", "", "?"},
      {"John /Smith", "John Smith", "John", "", "Smith"},
  };
  for (const Case& c : cases) {
    // Every case is parsed once for each line-end style.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
      const ParsedName name = ParseName("INDI" + end + "1 NAME " + c.value + end + "1 SEX M" + end);
      EXPECT_EQ(name.DisplayName, c.display) << c.value;
      EXPECT_EQ(name.GivenName1, c.given1) << c.value;
      // The message gives the line-end length (2 or 1), since the characters themselves do not
      // print readably.
      EXPECT_EQ(name.GivenName2, c.given2) << c.value << " line end " << end.size();
      EXPECT_EQ(name.Surname, c.surname) << c.value;
    }
  }
  // A 120-, 60- and 343-character name is far wider than any page field, yet every part must come
  // back whole.
  const std::string given(120, 'g'), middle(60, 'm'), surname(343, 's');
  const ParsedName longName =
      ParseName("INDI\n1 NAME " + given + " " + middle + " /" + surname + "/\n1 SEX F\n");
  EXPECT_EQ(longName.DisplayName, given + " " + middle + " " + surname) << "long names are kept";
  EXPECT_EQ(longName.GivenName1, given);
  EXPECT_EQ(longName.GivenName2, middle);
  EXPECT_EQ(longName.Surname, surname);
  // With no NAME line the display name is empty.
  EXPECT_EQ(ParseName("INDI\n1 SEX M\n").DisplayName, "");
  // A slash further down the record is no surname.
  EXPECT_EQ(ParseName("INDI\n1 NAME Nominoe\n1 OBJE\n2 FILE Nominoe_Dol.jpg / x\n").Surname, "?");
  // A slash inside a DATE value of a later event is not taken as a surname either.
  EXPECT_EQ(ParseName("INDI\n1 NAME Anne\n1 BIRT\n2 DATE 1759/60\n1 DEAT\n2 DATE 1760\n").Surname,
            "?");
}

TEST(Names, SexAndKeys) {
  EXPECT_EQ(ParseSex("INDI\n1 SEX M\n"), "M");
  EXPECT_EQ(ParseSex("INDI\n1 SEX F\n"), "F");
  EXPECT_EQ(ParseSex("INDI\n1 NAME A /B/\n"), "");
  EXPECT_EQ(NameKeyOf("Smith", "John"), "0383228392729342733");
  // Even an unknown surname with no given name still gets a key.
  EXPECT_EQ(NameKeyOf("?", ""), "0-14");
}

// The window is the last four characters of the date, or the whole date when shorter. For example
// "1 JAN 850" gives " 850". In these cases BirthYearOf keeps the three-digit and padded windows,
// while DeathYearOf gives a year only for the four-digit ones.
TEST(Years, SlidingWindowWithBirthAndDeathRules) {
  struct Case {
    const char* date;
    const char* window;
    const char* birth;
    const char* death;
  };
  const Case cases[] = {
      {"12 JAN 1867", "1867", "1867", "1867"},
      {"ABT 1867", "1867", "1867", "1867"},
      {"1 JAN 850", " 850", " 850", ""},
      {"JAN", "JAN", "", ""},
      {"ABT 2020", "2020", "2020", "2020"},
      {"999", "999", "999", ""},
      {"1 85", "1 85", "1 85", ""},
      {"", "", "", ""},
      {"45", "45", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(YearWindow(c.date), c.window) << c.date;
    EXPECT_EQ(BirthYearOf(c.date), c.birth) << c.date;
    EXPECT_EQ(DeathYearOf(c.date), c.death) << c.date;
  }
  // A date of 100 characters gives the window "?".
  EXPECT_EQ(YearWindow(std::string(100, 'x')), "?");
}

// A year before the common era keeps its era on the page and is never a number.
TEST(Years, BeforeTheCommonEra) {
  // BC, B.C., BCE and lower-case forms all print as "1996 BC", for birth and death alike.
  // YearNumber gives 0 for them, so they never take part in year arithmetic.
  for (const char* date : {"1996 BC", "1996 B.C.", "ABT 1996 BCE", "12 MAR 1996 bc"}) {
    EXPECT_EQ(BirthYearOf(date), "1996 BC") << date;
    EXPECT_EQ(DeathYearOf(date), "1996 BC") << date;
    EXPECT_EQ(YearNumber(BirthYearOf(date)), 0) << date;
  }
  EXPECT_EQ(BirthYearOf("44 BC"), "44 BC");
  // The era letters must stand as their own word after a year. Letters inside another word, inside
  // a parenthesised note, or with no year do not count.
  for (const char* date : {"1996", "ABC 1996", "1996 (BC Archive)", "BCE"}) {
    EXPECT_FALSE(IsBeforeCommonEra(date)) << date;
  }
  EXPECT_EQ(YearNumber("1867"), 1867);
}

TEST(Places, TownRegionSuffixesAndShortForms) {
  RunFixture f("");
  // The trailing country part USA is dropped from the birth place, the town is the first part, and
  // the region is the last part left.
  ParseRecordText(f,
                  Gedcom("INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 12 JAN 1867\n"
                         "2 PLAC Boston, Suffolk, Massachusetts, USA\n1 DEAT\n"
                         "2 PLAC Great Yarmouth and Gorleston Borough, Norfolk County, England\n"));
  const CurrentRecord& c = f.run->current;
  EXPECT_EQ(c.BirthPlace, "Boston, Suffolk, Massachusetts");
  EXPECT_EQ(c.BirthTown, "Boston");
  EXPECT_EQ(c.BirthRegion, "Massachusetts");
  EXPECT_EQ(c.BirthPlaceShort, "Boston, Massachusetts");
  EXPECT_EQ(c.BirthYear, "1867");
  // In the short death place the town is cut to 19 characters and the region to 5. Here that gives
  // "Great Yarmouth and " and "Engla".
  EXPECT_EQ(c.DeathPlaceShort, "Great Yarmouth and , Engla");

  EXPECT_EQ(ShortBirthPlace("Llanfairpwllgwyngyllgogerych", "Llanfairpwllgwyngyllgogerych",
                            "Llanfairpwllgwyngyllgogerych"),
            " Llanfairpwllgwyngyllgogerych");
  // The same 19- and 5-character cuts give "Saint Petersburg Go" and "Russi".
  EXPECT_EQ(ShortDeathPlace("Saint Petersburg Governorate Town, Russian Empire",
                            "Saint Petersburg Governorate Town", "Russian Empire"),
            "Saint Petersburg Go, Russi");
  // Widths count characters, and a cut keeps whole characters.
  EXPECT_EQ(ShortBirthPlace("Sankt Pölten, Österreich", "Sankt Pölten", "Österreich"),
            "Sankt Pölten, Österreich");
  // The town keeps 19 characters and the region 5, counted as characters rather than bytes.
  EXPECT_EQ(ShortDeathPlace("Święta Katarzyna Gmina Siechnice, Dolnośląskie",
                            "Święta Katarzyna Gmina Siechnice", "Dolnośląskie"),
            "Święta Katarzyna Gm, Dolno");
  // A trailing US country part goes even with no blank after the comma; "US Army" in the middle is
  // left alone.
  EXPECT_EQ(RemovePlaceSuffixes("Austin,US"), "Austin");
  EXPECT_EQ(RemovePlaceSuffixes("Camp, US Army, Germany"), "Camp, US Army, Germany");
  // A blank is added after each comma that lacks one.
  EXPECT_EQ(RepairCommas("Boston,Suffolk, Mass"), "Boston, Suffolk, Mass");
  EXPECT_EQ(RepairCommas(",,a,   b,"), ", , a,   b, ");  // one blank more at most
  // Only one blank after the last comma is removed.
  EXPECT_EQ(PlaceRegion("a,  b"), " b");
}

// The BIRT block has an empty DATE and PLAC, so the christening date and place are used instead.
// The date gets a "Chr. " prefix, and ChrFallbackUsed counts the use.
TEST(Events, ChristeningFallbackAndEmptyValues) {
  RunFixture f("");
  ParseRecordText(f, Gedcom("INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE\n2 PLAC\n1 CHR\n"
                            "2 DATE 5 MAY 1850\n2 PLAC York, England\n"));
  EXPECT_EQ(f.run->current.BirthDateText, "Chr. 5 MAY 1850");
  EXPECT_EQ(f.run->current.BirthPlace, "York, England");
  EXPECT_EQ(f.run->current.BirthYear, "1850");
  EXPECT_EQ(f.run->ChrFallbackUsed, 1);

  // A second record parsed on the same fixture: its fields start afresh, but the index keeps the
  // earliest birth year of 1850 from the first record.
  ParseRecordText(f, Gedcom("INDI\n1 NAME Bob /Lee/\n1 DEAT\n2 DATE 3 MAR 1901\n1 BIRT\n"
                            "2 PLAC Leeds\n"));
  EXPECT_EQ(f.run->current.Sex, "") << "no SEX line: nothing carried from the previous record";
  EXPECT_EQ(f.run->current.BirthDateText, "") << "a DATE of another block does not count";
  EXPECT_EQ(f.run->current.DeathYear, "1901");
  EXPECT_EQ(f.states->index.EarliestBirthYear, 1850);
}

// Dates and places longer than any page width keep their full text, and the year is still found at
// the start of a long date.
TEST(Events, LongDatesAndPlacesKeepTheirText) {
  RunFixture f("");
  const std::string place = "The farm of " + std::string(130, 'p');
  const std::string date = "ABT 1850 (" + std::string(110, 'd') + ")";
  ParseRecordText(f, Gedcom("INDI\n1 BIRT\n2 DATE " + date + "\n2 PLAC " + place +
                            "\n1 DEAT\n2 PLAC " + place + ", Kent\n"));
  EXPECT_EQ(f.run->current.BirthDateText, date);
  EXPECT_EQ(f.run->current.BirthYear, "1850");
  EXPECT_EQ(f.run->current.BirthPlace, place);
  EXPECT_EQ(f.run->current.BirthTown, place);
  EXPECT_EQ(f.run->current.DeathTown, place);
  EXPECT_EQ(f.run->current.DeathRegion, "Kent");
}

TEST(Events, LineEndStylesGiveTheSameValues) {
  const std::string lines =
      "INDI\n1 NAME John Albert /Smith/\n1 SEX M\n1 BIRT\n2 DATE 12 JAN 1867\n"
      "2 PLAC Boston, Suffolk, Massachusetts, USA\n1 DEAT\n2 DATE 1920\n2 PLAC Salem\n";
  std::vector<CurrentRecord> parsed;
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    RunFixture f("");
    ParseRecordText(f, Gedcom(lines, end));
    CurrentRecord c = f.run->current;
    // The stored record text still holds the original line ends, so it is cleared before comparing
    // the rest.
    c.RecordText.clear();
    parsed.push_back(c);
  }
  for (const CurrentRecord& c : parsed) {
    EXPECT_EQ(c.DisplayName, "John Albert Smith");
    EXPECT_EQ(c.Sex, "M");
    EXPECT_EQ(c.BirthDateText, "12 JAN 1867");
    EXPECT_EQ(c.BirthPlaceShort, "Boston, Massachusetts");
    EXPECT_EQ(c.DeathPlace, "Salem");
    EXPECT_EQ(c.DeathYear, "1920");
  }
}

TEST(RootNames, YearFormAndMatching) {
  // The year in parentheses is split off the last name.
  const RootName root = ParseRootName("John", "", "smith (1867)");
  EXPECT_EQ(root.last, "smith");
  EXPECT_EQ(root.year, "1867");
  // A year with no surname is refused with a RunError.
  EXPECT_THROW(ParseRootName("John", "", "(1867)"), RunError);

  CurrentRecord person;
  person.GivenName1 = "John";
  person.GivenName2 = "Albert";
  person.Surname = "Smith";
  person.RecordText = Gedcom("INDI\n1 BIRT\n2 DATE 12 JAN 1867\n");
  // Given names and surname match regardless of case, and the year must equal the birth year found
  // in the record text.
  EXPECT_TRUE(MatchesRoot(root, person));
  EXPECT_TRUE(MatchesRoot(ParseRootName("JOHN", "albert", "Smith(1867)"), person));
  EXPECT_FALSE(MatchesRoot(ParseRootName("John", "", "Smith(1868)"), person));
  // A given root second name must equal the person's second given name.
  EXPECT_FALSE(MatchesRoot(ParseRootName("John", "Francis", "Smith"), person));
  person.RecordText = Gedcom("INDI\n1 CHR\n2 DATE 12 JAN 1867\n");
  // The year is looked for only under BIRT, so a christening date with the same year does not
  // match.
  EXPECT_FALSE(MatchesRoot(root, person)) << "a year form needs a birth date";
}

}  // namespace
}  // namespace kinweave
