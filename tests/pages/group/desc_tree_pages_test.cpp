// Family group pages drawn as descendant trees, written by whole runs over small GEDCOM
// texts, and the pieces of their finishing that need no run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "gedcom/tables.h"
#include "pages/group/desc_tree_page.h"
#include "pages/group/group_steps.h"
#include "pages/output_names.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;

RunSettings DescTree() {
  RunSettings s;
  s.FirstNameText = "none";
  s.CheckDescTree = true;
  return s;
}

struct Site : testing::SmallSite {
  explicit Site(const std::string& lines, RunSettings settings = DescTree())
      : SmallSite(lines, std::move(settings)) {}
  // The section of family f in its block file.
  std::string Section(long family) const {
    const std::string block = Page("gp" + std::to_string(family - family % 5) + ".htm");
    const std::size_t at = block.find("ID=\"head" + std::to_string(family % 5) + "\"");
    if (at == std::string::npos) return {};
    return block.substr(at, block.find("ID=\"head", at + 1) - at);
  }
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// George and Ann (family 2, no parents known) have John, who marries Mary, the daughter of
// Rose (family 4, no husband); John and Mary (family 1) have Anne, who marries Peter
// (family 3, only the wife's parents known), Bob without a family and Carl.
constexpr const char* kThreeGenerations = R"(0 HEAD
0 @I1@ INDI
1 NAME George /Smith/
1 CHR
2 DATE 1820
2 PLAC Richmond, Henrico, Virginia
1 DEAT
2 DATE 1890
1 FAMS @F2@
0 @I2@ INDI
1 NAME Ann /Lee/
1 BIRT
2 DATE 1822
1 FAMS @F2@
0 @I3@ INDI
1 NAME John /Smith/
1 BIRT
2 DATE 1850
1 FAMC @F2@
1 FAMS @F1@
0 @I4@ INDI
1 NAME Mary /Jones/
1 FAMC @F4@
1 FAMS @F1@
0 @I5@ INDI
1 NAME Anne /Smith/
1 FAMC @F1@
1 FAMS @F3@
0 @I6@ INDI
1 NAME Bob /Smith/
1 FAMC @F1@
0 @I7@ INDI
1 NAME Carl /Smith/
1 BIRT
2 DATE 1875
2 PLAC Boston, Suffolk, Massachusetts
1 DEAT
2 DATE 1900
2 PLAC Salem
1 FAMC @F1@
0 @I8@ INDI
1 NAME Peter /Brown/
1 FAMS @F3@
0 @F1@ FAM
1 HUSB @I3@
1 WIFE @I4@
1 CHIL @I5@
1 CHIL @I6@
1 CHIL @I7@
1 MARR
2 DATE 1870
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 MARR
2 DATE 1845
0 @F3@ FAM
1 HUSB @I8@
1 WIFE @I5@
1 MARR
2 DATE 12 JUN 1890
0 @I9@ INDI
1 NAME Rose /Grey/
1 FAMS @F4@
0 @F4@ FAM
1 WIFE @I9@
1 CHIL @I4@
0 TRLR
)";

TEST(DescTreePages, ThreeGenerationsCollapseWhatIsUnknown) {
  const Site site(kThreeGenerations);
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.Problems(), "");

  // The wife's father is unknown: no link for him, no joiner to her mother.
  const std::string john = site.Section(1);
  EXPECT_TRUE(Has(john,
                  "<SPAN CLASS=\"pp f\"><SPAN CLASS=\"ev\"></SPAN><SPAN CLASS=\"ev d\">"
                  "</SPAN><SPAN CLASS=\"my\"></SPAN></SPAN><IMG SRC=\"bg.gif\" CLASS=\"cx j\""));
  EXPECT_TRUE(Has(john, "<B>Rose Grey</B>"));
  EXPECT_TRUE(Has(john, "f3.gif") && Has(john, "f4.gif") && !Has(john, "f10.gif"));
  EXPECT_TRUE(Has(john, "<A HREF=\"gp0.htm#head2\">George Smith</A>"));
  EXPECT_TRUE(Has(john, "<SPAN CLASS=\"ev\">Chr.1820,&nbsp;Virginia</SPAN>"));
  EXPECT_TRUE(Has(john, "<SPAN CLASS=\"ev d\">1890&nbsp;</SPAN>"));
  EXPECT_TRUE(Has(john, "<SPAN CLASS=\"my\">1845</SPAN>"));
  // Dates take their markers only, widened all the same.
  EXPECT_TRUE(Has(john, "Born:&nbsp;1850           </SPAN>"));
  EXPECT_TRUE(Has(john,
                  "<SPAN>b.&nbsp;1875           Boston, Suffolk, Massachusetts</SPAN>"
                  "<SPAN CLASS=\"km\"><SPAN CLASS=\"kmy\"></SPAN><SPAN CLASS=\"kmm\"></SPAN>"
                  "</SPAN><SPAN>d.&nbsp;1900           Salem</SPAN><BR></FONT></SPAN>"));
  // Three children: child 3 keeps its cell beside a spacer, the rows after it go.
  EXPECT_TRUE(Has(john, "<TD COLSPAN=7><IMG SRC=\"bg.gif\" WIDTH=390 HEIGHT=70></TD></TR>"));
  EXPECT_TRUE(Has(john, "<!--10-->") && !Has(john, "<!--12-->") && !Has(john, "<!--23-->"));
  // Anne married Peter: his name and their year in her row, her name linked to her family.
  EXPECT_TRUE(Has(john, "<A HREF=\"gp0.htm#head3\"><IMG SRC=\"f8.gif\""));
  EXPECT_TRUE(Has(john, "<SPAN CLASS=\"kmy\">1890</SPAN><SPAN CLASS=\"kmm\">Peter Brown</SPAN>"));
  // Bob has no family: no link, the connector blank.
  EXPECT_TRUE(Has(john,
                  "<IMG SRC=\"bg.gif\" WIDTH=16 HEIGHT=16 ALT=\"\" TITLE=\"Own family\">"
                  "<B CLASS=\"cn\">2Bob Smith</B><FONT"));

  // Only the wife's parents: the husband's area becomes spacers 10 and 370 wide, f3 f10.
  const std::string peter = site.Section(3);
  EXPECT_TRUE(Has(peter,
                  "<TR><!--3--><TD><IMG SRC=\"bg.gif\"WIDTH=10 HEIGHT=65></TD>"
                  "<TD COLSPAN=5><IMG SRC=\"bg.gif\" WIDTH=370 HEIGHT=65></TD>"));
  EXPECT_TRUE(Has(peter, "f10.gif") && Has(peter, "f4.gif") && !Has(peter, "f3.gif"));
  EXPECT_TRUE(Has(peter, "<A HREF=\"gp0.htm#head1\">John Smith</A>"));
  // No children: the rows go from the first one on.
  EXPECT_FALSE(Has(peter, "<!--8-->"));

  // A family with only a wife: every husband marker and element cleared.
  const std::string rose = site.Section(4);
  EXPECT_TRUE(Has(rose, "<B CLASS=\"nm\"></B>") && !Has(rose, "husb"));
  EXPECT_TRUE(Has(rose, "<B CLASS=\"nm\">Rose Grey</B>"));

  // No parents known: the grandparents' row goes entirely.
  const std::string george = site.Section(2);
  EXPECT_FALSE(george.empty());
  EXPECT_FALSE(Has(george, "<!--3-->"));
  EXPECT_TRUE(Has(george, "f10.gif") && Has(george, "f11.gif"));
  EXPECT_TRUE(Has(george, "Chr.:&nbsp;"));  // the christening fallback was used in this run
}

// A private spouse hides the marriage year of the child's row, not the spouse's name.
TEST(DescTreePages, APrivateSpouseHidesTheChildsMarriageYear) {
  RunSettings settings = DescTree();
  settings.CheckPrivacy = true;
  settings.TextBirthYear = "2100";
  settings.PrivacyNames = {"Peter,,Brown"};
  const Site site(kThreeGenerations, settings);
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string john = site.Section(1);
  EXPECT_TRUE(Has(john, "<SPAN CLASS=\"kmy\"></SPAN><SPAN CLASS=\"kmm\">Peter Brown</SPAN>"));
  EXPECT_TRUE(Has(john, "<SPAN CLASS=\"my\">1845</SPAN>"));  // George and Ann are not private
  EXPECT_EQ(site.Problems(), "");
}

// Seventeen children: child 16 beside child 15, child 17 in a row of its own pair; eight
// marriages: every other wife listed; and the site still checks clean.
TEST(DescTreePages, ChildrenAfterTheFifteenthComeInPairs) {
  std::string lines = "0 HEAD\n0 @I1@ INDI\n1 NAME Adam /Many/\n";
  for (int w = 1; w <= 8; ++w) lines += "1 FAMS @F" + std::to_string(w) + "@\n";
  for (int w = 1; w <= 8; ++w) {
    lines += "0 @I" + std::to_string(200 + w) + "@ INDI\n1 NAME Mate" + std::to_string(w) +
             " /Doe/\n1 FAMS @F" + std::to_string(w) + "@\n";
  }
  for (int w = 2; w <= 8; ++w) {
    lines += "0 @F" + std::to_string(w) + "@ FAM\n1 HUSB @I1@\n1 WIFE @I" +
             std::to_string(200 + w) + "@\n";
  }
  for (int c = 1; c <= 17; ++c) {
    lines += "0 @I" + std::to_string(100 + c) + "@ INDI\n1 NAME Child" + std::to_string(c) +
             " /Many/\n1 FAMC @F1@\n";
  }
  lines += "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I201@\n";
  for (int c = 1; c <= 17; ++c) lines += "1 CHIL @I" + std::to_string(100 + c) + "@\n";
  const Site site(lines + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Section(1);
  const std::size_t row15 = page.find("<!--22-->");
  const std::size_t row17 = page.find("<!--24-->");
  ASSERT_NE(row15, std::string::npos);
  ASSERT_NE(row17, std::string::npos);
  const std::size_t child16 = page.find(">gChild16 Many<");
  EXPECT_TRUE(row15 < page.find(">fChild15 Many<") && child16 < row17);
  EXPECT_NE(page.find("CLASS=\"kr\"", row15), std::string::npos);
  EXPECT_GT(page.find(">hChild17 Many<"), row17);
  EXPECT_TRUE(Has(page.substr(row17), "WIDTH=390 HEIGHT=70"));
  for (int w = 2; w <= 8; ++w) {
    EXPECT_TRUE(Has(page, "\">Mate" + std::to_string(w) + " Doe</A>")) << w;
  }
  EXPECT_EQ(site.Problems(), "");
}

TEST(DescTreePages, ChildsSpouseOnlyWhereThereIsOne) {
  // X's first family has no one beside him: his own row shows no spouse.
  const Site alone(R"(0 HEAD
0 @I1@ INDI
1 NAME Tom /Able/
1 FAMC @F2@
1 FAMS @F1@
0 @I2@ INDI
1 NAME Sam /Able/
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I1@
0 @F2@ FAM
1 HUSB @I2@
1 CHIL @I1@
0 TRLR
)");
  ASSERT_EQ(alone.end, RunEnd::Success);
  EXPECT_TRUE(Has(alone.Section(2), "<SPAN CLASS=\"kmm\"></SPAN>"));
  EXPECT_EQ(alone.f.run->ConversionFlagCount.load(), 0);

  // The spouse's parents' family has no page (no parent in it): there is nothing to fill.
  const Site orphan(R"(0 HEAD
0 @I1@ INDI
1 NAME Tom /Able/
1 FAMS @F1@
0 @I2@ INDI
1 NAME Eve /Baker/
1 FAMC @F2@
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
0 @F2@ FAM
1 CHIL @I2@
0 TRLR
)");
  ASSERT_EQ(orphan.end, RunEnd::Success);
  EXPECT_EQ(orphan.f.run->ConversionFlagCount.load(), 0);
  EXPECT_EQ(orphan.Problems(), "");
}

// A page is finished only after the last person who can still fill it: here the wife of
// the son, whose record comes last, puts her name into his row on his parents' page.
TEST(DescTreePages, ASpouseWhoseRecordComesLastStillFillsTheChildsRow) {
  const Site site(R"(0 HEAD
0 @I1@ INDI
1 NAME Sam /Able/
1 FAMS @F5@
0 @I2@ INDI
1 NAME Ann /Cole/
1 FAMS @F5@
0 @I3@ INDI
1 NAME Tom /Able/
1 FAMC @F5@
1 FAMS @F1@
0 @F5@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
0 @F1@ FAM
1 HUSB @I3@
1 WIFE @I4@
1 MARR
2 DATE 1890
0 @I4@ INDI
1 NAME Eve /Baker/
1 FAMS @F1@
0 TRLR
)");
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_TRUE(
      Has(site.Section(5), "<SPAN CLASS=\"kmy\">1890</SPAN><SPAN CLASS=\"kmm\">Eve Baker</SPAN>"));
  EXPECT_EQ(site.f.run->ConversionFlagCount.load(), 0);
  EXPECT_EQ(site.Problems(), "");
}

TEST(DescTreePages, GrandparentBornAndDiedTexts) {
  struct Case {
    const char* birthDate;
    const char* chrDate;
    const char* year;
    const char* region;
    const char* born;
  };
  for (const Case& c :
       {Case{"Chr. 1850", "1850", "1850", "Virginia", "Chr.1850,&nbsp;Virginia"},
        Case{"1850", "", "1850", "", "1850&nbsp;"}, Case{"", "", "", "Ohio", "&nbsp;Ohio"},
        Case{"ABT 1850", "1851", "1850", "Kent", "1850,&nbsp;Kent"},
        Case{"1850", "", "1850", "<b>", "1850,&nbsp;&lt;b&gt;"}}) {
    CurrentRecord r;
    r.BirthDateText = c.birthDate;
    r.ChrDateText = c.chrDate;
    r.BirthYear = c.year;
    r.BirthRegion = c.region;
    EXPECT_EQ(GrandparentBornText(r), c.born) << c.birthDate << " " << c.region;
  }
  CurrentRecord r;
  r.DeathYear = "1900";
  r.DeathRegion = "Ohio";
  EXPECT_EQ(GrandparentDiedText(r), "1900,&nbsp;Ohio");
}

// The photo icon text of the photo list, faked here: the husband's after his name, before
// the joiner to the wife; the wife's after it, with its own lead.
TEST(DescTreePages, SpousePhotosBesideTheirNames) {
  RunFixture f("0 HEAD\n0 TRLR\n");
  std::string page = ReadFile(f.folder / SupportFileName(61));
  ASSERT_FALSE(page.empty());
  InsertSpousePhoto(page, Spouse::Husband, "<A HREF=\"h.htm\"><IMG SRC=\"pt.gif\"></A>");
  InsertSpousePhoto(page, Spouse::Wife, "<A HREF=\"w.htm\"><IMG SRC=\"pt.gif\"></A>");
  InsertSpousePhoto(page, Spouse::Wife, "");
  const std::size_t joiner = page.find("f2.gif");
  const std::size_t husband = page.find(
      "husbname</B>&nbsp;&nbsp;&nbsp;&nbsp;<A HREF=\"h.htm\"><IMG SRC=\"pt.gif\"></A>"
      "&nbsp;&nbsp;<A HREF=\"husbhref\">");
  const std::size_t wife = page.find(
      "wifename</B>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<A HREF=\"w.htm\"><IMG SRC=\"pt.gif\"></A>"
      "&nbsp;&nbsp;<A HREF=\"wifehref\">");
  EXPECT_LT(husband, joiner);
  EXPECT_NE(wife, std::string::npos);
  EXPECT_GT(wife, joiner);
}

// The couple markers left go as erasing each in turn from the whole page would take them,
// also where erasing one joins the pieces of another (or of its prefix) around it.
TEST(DescTreePages, LeftoverCoupleMarkersGoAsEachErasedInTurn) {
  const std::vector<std::string> markers = {
      "husbfathname", "husbmothname",     "husbfathborn", "husbfathdied",     "husbmothborn",
      "husbmothdied", "husbfathmarryear", "wifefathname", "wifemothname",     "wifefathborn",
      "wifefathdied", "wifemothborn",     "wifemothdied", "wifefathmarryear", "husbname",
      "husbbirtdate", "husbbirtplac",     "husbmarrdate", "husbmarrplac",     "husbdeatdate",
      "husbdeatplac", "wifename",         "wifebirtdate", "wifebirtplac",     "wifemarrdate",
      "wifemarrplac", "wifedeatdate",     "wifedeatplac"};
  auto eachInTurn = [&markers](std::string text) {
    for (const std::string& marker : markers) {
      if (const std::size_t at = text.find(marker); at != std::string::npos) {
        text.erase(at, marker.size());
      }
    }
    return text;
  };
  std::vector<std::string> pages = {"",
                                    "<B>husbname</B> and <B>wifename</B>",
                                    "wifehusbfathnamename",
                                    "huwifefathnamesbname",
                                    "husbhusbnamename<TD>wifemothdiedwifefathdied",
                                    "wifwifenameewifename",
                                    "<A HREF=\"husbhref\">husbandwife</A>husbname"};
  // Pages of marker pieces in every order that a small seed gives.
  const std::vector<std::string> pieces = {"husb", "wife", "fath", "moth", "name", "died",
                                           "hu",   "sb",   "wi",   "fe",   "<B>",  "marryear"};
  unsigned seed = 12345;
  for (int page = 0; page < 400; ++page) {
    std::string text;
    for (int piece = 0; piece < 24; ++piece) {
      seed = seed * 1103515245U + 12345U;
      text += pieces[(seed >> 16) % pieces.size()];
    }
    pages.push_back(text);
  }
  for (const std::string& page : pages) {
    std::string erased = page;
    EraseLeftoverCoupleMarkers(erased);
    EXPECT_EQ(erased, eachInTurn(page)) << page;
  }
}

TEST(DescTreePages, AFaultInTheFinishingEndsTheRun) {
  RunFixture f("0 HEAD\n0 TRLR\n", DescTree());
  f.states->group.GroupPageWritten[3] = 1;  // a page that was never written
  try {
    GroupTreePrune(*f.run, GroupStatesOf(*f.states));
    FAIL() << "no abort";
  } catch (const RunAbort& abort) {
    EXPECT_STREQ(abort.what(), "Error 53 - GTP.  KinWeave cannot process this GEDCOM file.");
  }
}

}  // namespace
}  // namespace kinweave
