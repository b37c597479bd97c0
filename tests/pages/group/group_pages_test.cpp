// Family group pages written by whole runs over small GEDCOM texts.
#include <gtest/gtest.h>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "pages/group/group_page.h"
#include "pages/group/group_state.h"
#include "pages/marker_words.h"
#include "run/error_policy.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::CountMatches;
using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;

struct Site : testing::SmallSite {
  explicit Site(const std::string& lines, RunSettings settings = NoTrees())
      : SmallSite(lines, std::move(settings)) {}
  static RunSettings NoTrees() {
    RunSettings s;
    s.FirstNameText = "none";
    return s;
  }
};

TEST(GroupPages, FamilyTwelveIsSectionTwoOfBlockTen) {
  const Site site(R"(0 HEAD
0 @I30@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 1850
2 PLAC Boston,Suffolk,Massachusetts
1 DEAT
2 DATE Bet 1900 and 1906
1 FAMS @F12@
0 @I31@ INDI
1 NAME Mary /Jones/
1 FAMS @F12@
0 @I40@ INDI
1 NAME Anne /Smith/
1 BIRT
2 DATE Chr. 12 MAY 1850
1 FAMC @F12@
0 @F12@ FAM
1 HUSB @I30@
1 WIFE @I31@
1 CHIL @I40@
1 MARR
2 DATE 4 JUL 1849
2 PLAC Salem,Essex,Massachusetts
0 TRLR
)");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("gp10.htm");
  EXPECT_NE(page.find("ID=\"head2\""), std::string::npos);
  EXPECT_NE(page.find("Born: 1850          <SPAN"), std::string::npos);      // widened to 14
  EXPECT_NE(page.find("Died: Bet 1900 and 1906 <SPAN"), std::string::npos);  // a blank after
  EXPECT_NE(page.find("<SPAN>Chr. 12 MAY 1850</SPAN>"), std::string::npos);  // 16: as it is
  EXPECT_NE(page.find("Married: 4 JUL 1849    Salem, Essex, Massachusetts"), std::string::npos);
  EXPECT_NE(page.find("<SPAN>Anne Smith</SPAN>"), std::string::npos);  // no own family: no link
  EXPECT_EQ(CountMatches(page, "<DIV CLASS=\"k\">"), 1u);              // rows 2..15 removed
  EXPECT_EQ(CountMatches(page, "<BODY"), 1u);
  EXPECT_FALSE(std::filesystem::exists(site.f.folder / "kwvout" / "gp12.htm"));
}

// Families 1 to 4 fill gp0; family 5 has no page, so family 6 (only a wife) starts gp5.
TEST(GroupPages, FiveFamiliesToABlockFileJoinedIntoOneDocument) {
  std::string lines = "0 HEAD\n";
  for (int f : {1, 2, 3, 4, 6}) {
    const char* role = f == 6 ? "Ann" : "Man";
    lines += "0 @I" + std::to_string(f) + "@ INDI\n1 NAME " + role + std::to_string(f) +
             " /Doe/\n1 FAMS @F" + std::to_string(f) + "@\n";
  }
  for (int f : {1, 2, 3, 4}) {
    lines += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(f) + "@\n";
  }
  lines += "0 @F5@ FAM\n0 @F6@ FAM\n1 WIFE @I6@\n";
  const Site site(lines + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string block = site.Page("gp0.htm");
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NE(block.find("ID=\"head" + std::to_string(k) + "\""), std::string::npos) << k;
  }
  EXPECT_EQ(CountMatches(block, "<BODY"), 1u);
  EXPECT_EQ(CountMatches(block, "</BODY>"), 1u);
  const std::string second = site.Page("gp5.htm");
  EXPECT_EQ(second.find("ID=\"head0\""), std::string::npos);
  EXPECT_NE(second.find("ID=\"head1\""), std::string::npos);
  EXPECT_NE(second.find("<TITLE>Ann6 Doe, b:  - </TITLE>"), std::string::npos);
  EXPECT_EQ(second.find("husb"), std::string::npos);  // every husband element removed
}

TEST(GroupPages, AManWithTwoWivesAndAFamilyBeforeItsMembers) {
  const Site site(R"(0 HEAD
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1870
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I3@
0 @I1@ INDI
1 NAME Adam /Doe/
1 FAMS @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME Beth /Roe/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Cora /Poe/
1 FAMS @F2@
0 TRLR
)");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string block = site.Page("gp0.htm");
  EXPECT_NE(block.find("Married: 1870"), std::string::npos);  // the family came first
  EXPECT_NE(block.find("<A HREF=\"gp0.htm#head2\">Cora Poe</A>"), std::string::npos);
  EXPECT_NE(block.find("<A HREF=\"gp0.htm#head1\">Beth Roe</A>"), std::string::npos);
  EXPECT_EQ(block.find("husbmarr"), std::string::npos);
}

// A family of 21 children and a man of 8 marriages: every child gets a row and every other
// wife is listed.
TEST(GroupPages, EveryChildAndEveryMarriageIsShown) {
  std::string lines = "0 HEAD\n0 @I1@ INDI\n1 NAME Adam /Many/\n";
  for (int w = 1; w <= 8; ++w) lines += "1 FAMS @F" + std::to_string(w) + "@\n";
  for (int w = 1; w <= 8; ++w) {
    lines += "0 @I" + std::to_string(100 + w) + "@ INDI\n1 NAME Mate" + std::to_string(w) +
             " /Doe/\n1 FAMS @F" + std::to_string(w) + "@\n";
  }
  for (int c = 1; c <= 21; ++c) {
    lines += "0 @I" + std::to_string(200 + c) + "@ INDI\n1 NAME Child" + std::to_string(c) +
             " /Many/\n1 FAMC @F1@\n";
  }
  for (int w = 1; w <= 8; ++w) {
    lines += "0 @F" + std::to_string(w) + "@ FAM\n1 HUSB @I1@\n1 WIFE @I" +
             std::to_string(100 + w) + "@\n";
    if (w == 1) {
      for (int c = 1; c <= 21; ++c) lines += "1 CHIL @I" + std::to_string(200 + c) + "@\n";
    }
  }
  const Site site(lines + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string block = site.Page("gp0.htm");
  const std::string first = block.substr(0, block.find("ID=\"head2\""));
  EXPECT_EQ(CountMatches(first, "<DIV CLASS=\"k\">"), 21u);
  for (int c = 1; c <= 21; ++c) {
    EXPECT_NE(first.find(">Child" + std::to_string(c) + " Many<"), std::string::npos) << c;
  }
  for (int w = 2; w <= 8; ++w) {
    EXPECT_NE(first.find("\">Mate" + std::to_string(w) + " Doe</A>"), std::string::npos) << w;
  }
  EXPECT_EQ(CheckGeneratedSite(site.f.folder / "kwvout").problems, std::vector<std::string>{});
}

// The family's CHIL list decides its children, each once, then those who claim it by FAMC
// alone; a child whose first FAMC names another family is still shown; the parents shown
// are those of the first family with both spouses.
TEST(GroupPages, EveryChildOfTheFileInEachFamilyAndOneParentsFamily) {
  const std::string lines = R"(0 HEAD
0 @I1@ INDI
1 NAME Hugh /Hart/
1 FAMS @F1@
0 @I2@ INDI
1 NAME Ida /Hart/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Anna /Hart/
0 @I4@ INDI
1 NAME Bert /Hart/
1 FAMC @F1@
0 @I5@ INDI
1 NAME Carl /Hart/
1 FAMC @F2@
1 FAMC @F1@
1 FAMS @F3@
0 @I6@ INDI
1 NAME Dora /Hart/
1 FAMC @F1@
0 @I7@ INDI
1 NAME Olga /Lind/
1 FAMS @F2@
0 @I8@ INDI
1 NAME Eva /Ek/
1 FAMS @F3@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 CHIL @I4@
1 CHIL @I3@
1 CHIL @I5@
0 @F2@ FAM
1 WIFE @I7@
1 CHIL @I5@
0 @F3@ FAM
1 HUSB @I5@
1 WIFE @I8@
0 TRLR
)";
  for (const bool descTree : {false, true}) {
    RunSettings settings = Site::NoTrees();
    settings.CheckDescTree = descTree;
    const Site site(lines, settings);
    ASSERT_EQ(site.end, RunEnd::Success);
    const std::string block = site.Page("gp0.htm");
    const std::size_t f1 = block.find("ID=\"head1\"");
    const std::size_t f2 = block.find("ID=\"head2\"");
    const std::size_t f3 = block.find("ID=\"head3\"");
    ASSERT_TRUE(f1 < f2 && f2 < f3) << descTree;
    const std::string first = block.substr(f1, f2 - f1);
    const std::size_t anna = first.find("Anna Hart"), bert = first.find("Bert Hart"),
                      carl = first.find("Carl Hart"), dora = first.find("Dora Hart");
    EXPECT_TRUE(anna < bert && bert < carl && carl < dora && dora != std::string::npos) << descTree;
    EXPECT_EQ(CountMatches(first, "Anna Hart"), 1u) << descTree;
    EXPECT_NE(block.substr(f2, f3 - f2).find("Carl Hart"), std::string::npos) << descTree;
    // Carl's own family shows the parents of F1, the first family with both spouses.
    const std::string third = block.substr(f3);
    EXPECT_NE(third.find("Hugh Hart"), std::string::npos) << descTree;
    EXPECT_NE(third.find("Ida Hart"), std::string::npos) << descTree;
    EXPECT_EQ(third.find("Olga Lind"), std::string::npos) << descTree;
    EXPECT_EQ(CheckGeneratedSite(site.f.folder / "kwvout").problems, std::vector<std::string>{});
  }
}

// Two records with one identifier are two people: each is indexed and sits in the family
// that its own record names, with one conversion flag and a notice naming the identifier.
TEST(GroupPages, RepeatedIdentifiersLoseNobody) {
  const Site site(R"(0 HEAD
0 @I1@ INDI
1 NAME Adam /Dup/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Cain /Dup/
1 FAMC @F1@
0 @I3@ INDI
1 NAME Abel /Dup/
1 FAMC @F1@
1 FAMS @F2@
0 @I4@ INDI
1 NAME Zoe /Other/
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I1@
1 CHIL @I3@
0 @F2@ FAM
1 HUSB @I3@
1 WIFE @I4@
0 TRLR
)");
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.f.run->ConversionFlagCount.load(), 1);
  const std::string block = site.Page("gp0.htm");
  const std::string first = block.substr(0, block.find("ID=\"head2\""));
  EXPECT_NE(first.find("Cain Dup"), std::string::npos);
  EXPECT_NE(first.find("Abel Dup"), std::string::npos);
  const std::string second = block.substr(block.find("ID=\"head2\""));
  EXPECT_NE(second.find("Abel Dup"), std::string::npos);
  EXPECT_EQ(second.find("Cain Dup"), std::string::npos);
  const std::string letter = site.Page("ipd.htm");
  EXPECT_NE(letter.find("Cain"), std::string::npos);
  EXPECT_NE(letter.find("Abel"), std::string::npos);
  bool named = false;
  for (const auto& message : site.f.ui.messages)
    named |= message.second.find("@I3@") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(CheckGeneratedSite(site.f.folder / "kwvout").problems, std::vector<std::string>{});
}

// FAMS and FAMC lines that name a family which does not list the person, and families
// whose spouses do not name them, make no link to a missing section and lose nobody.
TEST(GroupPages, LinksThatTheFamiliesDoNotAnswer) {
  const Site site(R"(0 HEAD
0 @I1@ INDI
1 NAME Adam /Link/
1 BIRT
2 DATE 1900
1 FAMS @F1@
1 FAMS @F2@
1 FAMC @F3@
0 @I2@ INDI
1 NAME Eve /Link/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Kid /Link/
1 BIRT
2 DATE 1930
1 FAMC @F1@
1 FAMS @F4@
0 @I4@ INDI
1 NAME Stray /Link/
1 FAMS @F3@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
0 @F2@ FAM
0 @F3@ FAM
1 CHIL @I4@
0 @F4@ FAM
1 HUSB @I4@
0 TRLR
)");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string block = site.Page("gp0.htm");
  const std::size_t f4 = block.find("ID=\"head4\"");
  ASSERT_NE(f4, std::string::npos) << "F4's husband does not name it, but it is his";
  EXPECT_NE(block.find("Stray Link", f4), std::string::npos);
  EXPECT_EQ(CheckGeneratedSite(site.f.folder / "kwvout").problems, std::vector<std::string>{});
}

// A family without spouses has no section, even when a later family of its block has one:
// the map's marker of its child links to nothing rather than to a missing section.
// A spouse who roots tree n links to it with that tree's icon; the other spouse, who stands
// in no tree, shows no icon.
TEST(GroupPages, TheSpouseTreeIconNamesItsTree) {
  const std::string lines = R"(0 HEAD
0 @I1@ INDI
1 NAME John /Smith/
1 FAMS @F1@
0 @I2@ INDI
1 NAME Mary /Jones/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Root /Other/
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
0 TRLR
)";
  const struct {
    int tree;
    const char* link;
  } kCases[] = {{1, "<A HREF=\"tp1.htm#ahn1treeanchor\"><IMG SRC=\"gt.gif\""},
                {2, "<A HREF=\"t2p1.htm#ahn1treeanchor\"><IMG SRC=\"g2.gif\""},
                {3, "<A HREF=\"t3p1.htm#ahn1treeanchor\"><IMG SRC=\"g3.gif\""},
                {4, "<A HREF=\"t4p1.htm#ahn1treeanchor\"><IMG SRC=\"g4.gif\""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tree);
    RunSettings s;
    s.FirstNameText = c.tree == 1 ? "Mary" : "Root";
    if (c.tree > 1) s.RootFirstName[c.tree] = "Mary";
    const Site site(lines, s);
    ASSERT_EQ(site.end, RunEnd::Success);
    const std::string page = site.Page("gp0.htm");
    const std::string wife = "<B CLASS=\"nm\">Mary Jones</B> " + std::string(c.link);
    EXPECT_EQ(CountMatches(page, wife), 1u) << page;
    EXPECT_EQ(CountMatches(page, "IMG SRC=\"g"), 1u) << "John stands in no tree";
  }
}

TEST(GroupPages, AFamilyWithoutSpousesHasNoSectionInItsBlock) {
  RunSettings settings = Site::NoTrees();
  settings.MapUSA = true;
  const Site site(R"(0 HEAD
0 @I1@ INDI
1 NAME Lone /Child/
1 BIRT
2 DATE 1900
2 PLAC Richmond, Virginia
1 FAMC @F10@
0 @I2@ INDI
1 NAME Al /Other/
1 FAMS @F11@
0 @F10@ FAM
1 HUSB @I98@
1 WIFE @I99@
1 CHIL @I1@
0 @F11@ FAM
1 HUSB @I2@
0 TRLR
)",
                  settings);
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.Page("gp10.htm").find("ID=\"head0\""), std::string::npos);
  EXPECT_EQ(CheckGeneratedSite(site.f.folder / "kwvout").problems, std::vector<std::string>{});
}

// Every child slot code makes markers that the site check knows as placeholders.
TEST(GroupPages, EverySlotCodeIsAPlaceholder) {
  for (long slot = 1; slot <= 120; ++slot) {
    const std::string marker = "chilname" + ChildSlotCode(slot);
    const MarkerMatcher::Match match = PlaceholderMatcher().Find(marker);
    EXPECT_EQ(match.pos, 0u) << marker;
    EXPECT_EQ(match.length, marker.size()) << marker;
  }
}

// Outside text that holds marker words or markup is shown as typed and leaves the page's
// own markup where it was.
TEST(GroupPages, HostileNamesAndPlacesStayText) {
  const Site site(R"(0 HEAD
0 @I1@ INDI
1 NAME Xchilname /Doe/
1 BIRT
2 PLAC Husbands Bosworth, Leicestershire
1 FAMS @F1@
0 @I2@ INDI
1 NAME <img src=x onerror=alert(1)> /Roe/
1 BIRT
2 PLAC Whenby, Yorkshire
1 FAMS @F1@
0 @I3@ INDI
1 NAME ABCDEFGHIchilhrefXX onmouseover=alert(1) /Smith/
1 FAMC @F1@
0 @I4@ INDI
1 NAME BGCOLOR="#112233"> Bob /Smith/
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
0 @F2@ FAM
1 HUSB @I4@
0 TRLR
)");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("gp0.htm");
  EXPECT_NE(page.find("X&#99;hilname Doe"), std::string::npos);
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt; Roe"), std::string::npos);
  EXPECT_NE(page.find("&#87;henby, Yorkshire"), std::string::npos);
  EXPECT_NE(page.find("&#72;usbands Bosworth"), std::string::npos);
  EXPECT_NE(page.find("<SPAN>ABCDEFGHI&#99;hilhrefXX onmouseover=alert(1) Smith</SPAN>"),
            std::string::npos);
  EXPECT_NE(page.find("&#66;GCOLOR=&quot;#112233&quot;&gt; Bob Smith"), std::string::npos);
  EXPECT_EQ(CountMatches(page, "<BODY"), 1u);  // the sections were joined at their own body tags
  EXPECT_EQ(CheckGeneratedSite(site.f.folder / "kwvout").problems, std::vector<std::string>{});
}

// A page is made from its fills in the order they came: a failing fill leaves the page as
// far as it got and is counted, or ends the run with its step's code; the rows of children
// 16 on go in at the end; a page that was never made is refused.
TEST(GroupPages, FillsMakeThePageInTheOrderTheyCame) {
  const auto fill = [](std::string piece, bool fails) {
    return [piece, fails](GroupPageParts& page) {
      page.text += piece;
      if (fails) throw RunError(kErrInvalidArgument, "fill fails");
    };
  };
  GroupPageFills fills;
  fills.fills.push_back({fill("<!--c" + ChildSlotCode(kMaxChildren) + "-->\n", false), {}});
  fills.fills.push_back({fill("a", true), {}});
  fills.fills.push_back({[](GroupPageParts& page) { page.extraRows = {"row16\n"}; }, {}});
  fills.fills.push_back({fill("b", false), {}});
  long faults = 0;
  EXPECT_EQ(GroupPageFromFills(std::move(fills), faults), "<!--cf-->\nrow16\nab");
  EXPECT_EQ(faults, 1);

  GroupPageFills ending;
  ending.fills.push_back({fill("a", true), codes::kGroupHusbandHeader});
  try {
    GroupPageFromFills(std::move(ending), faults);
    FAIL() << "no abort";
  } catch (const RunAbort& abort) {
    EXPECT_STREQ(abort.what(), "Error 5 - GHG.  KinWeave cannot process this GEDCOM file.");
  }
  EXPECT_THROW(GroupPageFromFills(GroupPageFills{}, faults), RunError);
}

}  // namespace
}  // namespace kinweave
