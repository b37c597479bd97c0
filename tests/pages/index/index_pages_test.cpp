// Letter pages, the master index page and the surname pages written by whole runs over
// small GEDCOM texts.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;
using testing::WriteFile;

RunSettings NoTrees() {
  RunSettings s;
  s.FirstNameText = "none";
  return s;
}

struct Site : testing::SmallSite {
  explicit Site(const std::string& lines, RunSettings settings = NoTrees(),
                const std::string& letterTemplate = "")
      : SmallSite(lines, std::move(settings), [&](testing::RunFixture& run) {
          if (!letterTemplate.empty()) WriteFile(run.folder / "kinwvr28.kwd", letterTemplate);
        }) {}
  bool Has(const std::string& name) const { return Exists(name); }
  // The problems of the site check other than links to tree pages, which are not written yet.
  std::string Problems() const {
    static const std::regex kTreeLink(R"(.*link to missing page "t[234]?p[0-9]+\.html?"$)");
    std::string unexpected;
    for (const std::string& problem : CheckGeneratedSite(Out()).problems) {
      if (!std::regex_match(problem, kTreeLink)) unexpected += problem + "\n";
    }
    return unexpected;
  }
};

std::string Person(int n, const std::string& name, const std::string& more = "") {
  return "0 @I" + std::to_string(n) + "@ INDI\n1 NAME " + name + "\n" + more;
}

// The entry lines of a letter page in page order, as a browser shows them: links and
// anchors without their tags.
std::vector<std::string> Entries(const std::string& page) {
  const std::size_t from = page.find("<HR  NOSHADE SIZE=1>") + 20;
  const std::string list = page.substr(from, page.find("</pre>") - from);
  static const std::regex kTag("<[^>]*>");
  std::vector<std::string> entries;
  std::istringstream lines(std::regex_replace(list, kTag, ""));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) entries.push_back(line);
  }
  return entries;
}

// The Shell sort can turn equal keys round: with Smith John, Zed, Adams, Smith John in file
// order, the later Smith John ranks first. The surname's anchor stays on the first one met.
TEST(IndexPages, EqualKeysTakeTheShellSortOrderAndTheAnchorTheFileOrder) {
  const Site site("0 HEAD\n" + Person(1, "John Xavier /Smith/", "1 BIRT\n2 DATE 1850\n") +
                  Person(2, "Ann /Zed/") + Person(3, "Bob /Adams/") +
                  Person(4, "John Yale /Smith/", "1 DEAT\n2 DATE 1901\n") + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("ips.htm");
  EXPECT_EQ(Entries(page), (std::vector<std::string>{"Smith, John Yale  (  - 1901)",
                                                     "Smith, John Xavier  ( 1850 - )"}));
  EXPECT_NE(page.find("\n<A NAME=\"Smith\"></A>Smith, John Xavier  "), std::string::npos);
  EXPECT_NE(site.Page("ipa.htm").find("SIZE=1><A NAME=\"Adams\"></A>Adams, Bob   \n"),
            std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// Without a surname an individual is "?" and stands on the Other page, first of all ranks
// and ordered by first name; spellings of one surname in other capitals rank together but
// are counted, anchored, linked and set apart; a letter without surnames has no page and no link.
TEST(IndexPages, OtherGroupCapitalsAndEmptyLetters) {
  const Site site("0 HEAD\n" + Person(1, "Zoe //") + Person(2, "Anna") + Person(3, "Tom /SMITH/") +
                  Person(4, "Al /smith/") + Person(5, "Bo /Smith/") + Person(6, "Cy /Smith/") +
                  Person(7, "Ed /1st/") + Person(8, "Fy /~Z/") + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string other = site.Page("ip9.htm");
  EXPECT_EQ(Entries(other),
            (std::vector<std::string>{"?, Anna   ", "?, Zoe   ", "1st, Ed   ", "~Z, Fy   "}))
      << "a surname whose key sorts after z still ranks in Other, before every letter";
  EXPECT_EQ(
      Entries(site.Page("ips.htm")),
      (std::vector<std::string>{"smith, Al   ", "Smith, Bo   ", "Smith, Cy   ", "SMITH, Tom   "}));
  const std::string counts = site.Page("srncount.htm");
  EXPECT_NE(counts.find("(1)<A HREF=\"ips.htm#smith\">smith</A>"), std::string::npos) << counts;
  EXPECT_NE(counts.find("(2)<A HREF=\"ips.htm#Smith\">Smith</A>"), std::string::npos);
  EXPECT_NE(counts.find("(1)<A HREF=\"ips.htm#SMITH\">SMITH</A>"), std::string::npos);
  EXPECT_NE(counts.find("(2)<A HREF=\"ip9.htm#_3F\">?</A>"), std::string::npos);

  // A blank line sets each spelling apart; none falls inside one.
  const std::string s = site.Page("ips.htm");
  EXPECT_NE(s.find("smith, Al   \n\n<A NAME=\"Smith\"></A>Smith, Bo   \nSmith, Cy   \n\n<A "),
            std::string::npos)
      << s;

  EXPECT_FALSE(site.Has("ipb.htm"));
  const std::string master = site.Page("kwvindex.htm");
  EXPECT_NE(master.find("<A>B</A>"), std::string::npos);
  EXPECT_NE(master.find("<A HREF=\"ips.htm\">S</A>"), std::string::npos);
  EXPECT_NE(master.find("\n8  -  Individuals\n6  -  Surnames\n"), std::string::npos) << master;
  EXPECT_NE(site.Page("ips.htm").find("<A>B</A>"), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// Surnames that break markup or anchors when written as they are: each gets one anchor
// name that its links reach, and none turns into attributes or a placeholder.
TEST(IndexPages, EverySurnameLinksToItsOwnAnchor) {
  const std::vector<std::string> surnames = {
      "Smith ",        "O'Brien",       "a#b",      "Smith&copy", "--2--", "x\" onmouseover=\"y",
      "M\xC3\xBCller", "M\xC3\xB6ller", "Smith_20", "when"};
  std::string lines = "0 HEAD\n";
  for (std::size_t i = 0; i < surnames.size(); ++i) {
    lines += Person(static_cast<int>(i + 1), "Ann /" + surnames[i] + "/");
  }
  const Site site(lines + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.f.run->ConversionFlagCount.load(), 0);
  const std::string counts = site.Page("srncount.htm");
  for (const char* link :
       {"ips.htm#Smith_20\"", "ipo.htm#O_27Brien\"", "ipa.htm#a_23b\"", "ips.htm#Smith_26copy\"",
        "ip9.htm#&#45;-2--\"", "ipx.htm#x_22_20onmouseover_3D_22y\"", "ipm.htm#M_C3_BCller\"",
        "ips.htm#Smith_5F20\"", "ipw.htm#&#119;hen\""}) {
    EXPECT_NE(counts.find(link), std::string::npos) << link;
  }
  EXPECT_EQ(site.Problems(), "");
}

RunSettings TreeRoots(bool html) {
  RunSettings s;
  s.FirstNameText = "John";
  s.RootFirstName[2] = "Mary";
  s.HtmlExt = html;
  return s;
}

// The counts and trees table replaces the counts block; the navigation loses its tree
// link, which is one character longer with ".html".
TEST(IndexPages, TreesTableAndNavigationWithEitherExtension) {
  for (const bool html : {false, true}) {
    const std::string ext = html ? ".html" : ".htm";
    SCOPED_TRACE(ext);
    const Site site("0 HEAD\n" + Person(1, "John /Smith/", "1 BIRT\n2 DATE 1850\n") +
                        Person(2, "Mary /Jones/") + "0 TRLR\n",
                    TreeRoots(html));
    ASSERT_EQ(site.end, RunEnd::Success);
    const std::string master = site.Page("kwvindex" + ext);
    EXPECT_NE(master.find("<TABLE BORDER=\"0\"><TR><TD WIDTH=250><PRE>family.ged\nFile size = "),
              std::string::npos)
        << master;
    EXPECT_NE(master.find("\n1850  -  Earliest Birth Year\n1850  -  Latest Birth Year</PRE></TD>"
                          "<TD WIDTH=40></TD><TD WIDTH=500><A HREF=\"tp1" +
                          ext +
                          "#ahn1treeanchor\" ><IMG SRC=\"gt.gif\" ALT=\"Ancestor tree 1\" "
                          "BORDER=0></A>&nbsp;&nbsp; "
                          "Ancestors of John Smith\n<BR><A HREF=\"t2p1" +
                          ext +
                          "#ahn1treeanchor\" ><IMG SRC=\"g2.gif\" ALT=\"Ancestor tree 2\" "
                          "BORDER=0></A>&nbsp;&nbsp; "
                          "Ancestors of Mary Jones</TD></TR></TABLE>"),
              std::string::npos)
        << master;
    EXPECT_NE(master.find("<PRE><CENTER><A HREF=\"surnfreq" + ext + "\">"), std::string::npos);
    if (html) {
      EXPECT_EQ(master.find(".htm\""), std::string::npos) << "every link takes .html";
    }
    EXPECT_NE(site.Page("ips" + ext).find("<A HREF=\"kwvindex" + ext + "\">INDEX</A>"),
              std::string::npos);
    const std::string letter = site.Page("ips" + ext);
    EXPECT_NE(letter.find("<A HREF=\"tp1" + ext + "#ahn1treeanchor\">"), std::string::npos);
    // An entry with a tree icon follows its surname's anchor on the same line, and the
    // title names the letter, not the person first entered.
    EXPECT_NE(letter.find("<A NAME=\"Smith\"></A>Smith, John   <A HREF=\"tp1"), std::string::npos)
        << letter;
    EXPECT_NE(letter.find("<TITLE>Surnames beginning with S</TITLE>"), std::string::npos);
    EXPECT_EQ(letter.find("John Smith, b:"), std::string::npos);
  }
}

// Without trees the front page has no trees cell, tree icon or "Tree" legend, and no page
// links to a tree page.
TEST(IndexPages, WithoutTreesNothingLinksToATree) {
  const Site site("0 HEAD\n" + Person(1, "John /Smith/", "1 FAMS @F1@\n") +
                  Person(2, "Mary /Jones/", "1 FAMS @F1@\n") + "0 @F1@ FAM\n1 HUSB @I1@\n" +
                  "1 WIFE @I2@\n0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string master = site.Page("kwvindex.htm");
  for (const char* gone : {"<TD WIDTH=500>", "gt.gif", "<TD><CENTER>Tree</CENTER></TD>", "tp1"}) {
    EXPECT_EQ(master.find(gone), std::string::npos) << gone;
  }
  EXPECT_NE(site.Page("ips.htm").find("&nbsp;&nbsp;|&nbsp;&nbsp;Ancestor tree</CENTER>"),
            std::string::npos);
  EXPECT_NE(site.Page("gp0.htm").find("<CENTER>Ancestor tree "), std::string::npos);
  const SiteCheckReport report = CheckGeneratedSite(site.f.folder / "kwvout");
  EXPECT_TRUE(report.Clean()) << report.Summary() << "\n" << report.problems.front();
}

// A child of a family record without husband or wife has no family section to link to:
// the letter page and the map marker of its birth place link to nothing, and the site
// checks clean. A surname that starts with a letter outside Latin is headed by that whole
// letter on the count page; an accented surname is filed under its base letter there.
TEST(IndexPages, NamesWithoutFamilySectionAndNonLatinInitials) {
  RunSettings settings = NoTrees();
  settings.MapUSA = true;
  settings.MapEuro = true;
  const Site site("0 HEAD\n" +
                      Person(1, "Ann /Orphan/",
                             "1 BIRT\n2 DATE 1790\n2 PLAC Richmond, Virginia\n1 FAMC @F2@\n") +
                      Person(2, "Li /\xE6\xBC\xA2/") + Person(3, "Al /\xC3\x85ngstr\xC3\xB6m/") +
                      Person(4, "Bo /Adams/") + Person(5, "Cy /Zed/") +
                      "0 @F2@ FAM\n1 CHIL @I1@\n0 TRLR\n",
                  settings);
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.Problems(), "");
  const std::string counts = site.Page("srncount.htm");
  EXPECT_NE(counts.find("<B>\xE6\xBC\xA2</B>"), std::string::npos);
  EXPECT_EQ(counts.find("<B>A</B>"), counts.rfind("<B>A</B>")) << counts;
}

// The count page heads each initial's surnames with the initial, the first without a line
// break before it, and wraps long runs; the frequency page puts equal counts in rising
// order of their lower-case surnames.
TEST(IndexPages, SurnameCountAndFrequencyLines) {
  std::string lines = "0 HEAD\n";
  int n = 0;
  for (const char* surname : {"Zed", "Brown", "carter", "Zed", "Brown", "adams", "Brown"}) {
    lines += Person(++n, std::string("Al /") + surname + "/");
  }
  for (int b = 1; b <= 12; ++b) lines += Person(++n, "Al /Bx" + std::to_string(b) + "/");
  const Site site(lines + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string counts = site.Page("srncount.htm");
  const std::string index = "<CENTER><A HREF=\"kwvindex.htm\">Index</A></CENTER>";
  EXPECT_NE(counts.find(index + "<BR>\r\n<B>A</B>&nbsp;&nbsp;\r\n(1)<A HREF=\"ipa.htm#adams\">"
                                "adams</A>,&nbsp; <BR><B>B</B>&nbsp;&nbsp;\r\n(3)<A "
                                "HREF=\"ipb.htm#Brown\">"),
            std::string::npos)
      << counts;
  EXPECT_NE(counts.find("</A>,&nbsp; <BR>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\r\n(1)"), std::string::npos)
      << "a long run wraps";
  EXPECT_NE(counts.find("<HR  NOSHADE SIZE=2></DIV><DIV CLASS=\"foot\">"), std::string::npos);
  EXPECT_TRUE(counts.ends_with("</BODY></HTML>\r\n"));

  const std::string freq = site.Page("surnfreq.htm");
  const std::string brown = "(3)<A HREF=\"ipb.htm#Brown\">Brown</A>,&nbsp; <BR>\r\n\r\n";
  const std::string zed = "(2)<A HREF=\"ipz.htm#Zed\">Zed</A>,&nbsp; <BR>\r\n\r\n";
  const std::string ones =
      "(1)<A HREF=\"ipa.htm#adams\">adams</A>,&nbsp; \r\n(1)<A "
      "HREF=\"ipb.htm#Bx1\">Bx1</A>,&nbsp; \r\n(1)<A "
      "HREF=\"ipb.htm#Bx10\">";
  EXPECT_NE(freq.find(index + "\r\n\r\n" + brown + zed + ones), std::string::npos) << freq;
  EXPECT_NE(freq.find("carter</A>,&nbsp; <BR>\r\n\r\n<BR><CENTER>"), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// A letter page that cannot take an entry stays whole: the individual is counted as a
// conversion flag, the run goes on, and the entry's placeholder is taken out.
TEST(IndexPages, AnEntryThatFailsLeavesItsPageWhole) {
  const std::string letterTemplate =
      "<HTML><BODY><CENTER>NAMES</FONT></CENTER><pre>--indi--</pre></BODY></HTML>";
  const Site site("0 HEAD\n" + Person(1, "Al /Smith/") + Person(2, "Bo /Smith/") + "0 TRLR\n",
                  NoTrees(), letterTemplate);
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.f.run->ConversionFlagCount.load(), 2);
  // The run rewrites the template with its settings first, which ends it in a CR LF.
  EXPECT_EQ(site.Page("ips.htm"),
            "<HTML><BODY><CENTER>NAMES</FONT></CENTER><pre></pre></BODY></HTML>\r\n\r\n");
}

// The surname table grows past its classic 2000 entries: every surname is counted, anchored
// and reached from the surname pages.
TEST(IndexPages, MoreThanTwoThousandSurnames) {
  std::string lines = "0 HEAD\n";
  for (int n = 1; n <= 2100; ++n) lines += Person(n, "Al /S" + std::to_string(n) + "/");
  const Site site(lines + "0 TRLR\n");
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_NE(site.Page("kwvindex.htm").find("\n2100  -  Surnames\n"), std::string::npos);
  EXPECT_NE(site.Page("ips.htm").find("<A NAME=\"S2100\"></A>"), std::string::npos);
  EXPECT_NE(site.Page("surnfreq.htm").find("ips.htm#S2100\""), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

}  // namespace
}  // namespace kinweave

namespace kinweave {
namespace {

// Two records with one identifier are ranked twice but file one entry: no placeholder is
// left, and no surname page links to an entry that is not there (the second record filed
// under another letter), each such record being flagged.
TEST(LetterPages, RecordsSharingAnIdentifierLeaveACleanSite) {
  for (const char* second : {"Joe /Williams/", "Ann /Carter/"}) {
    SCOPED_TRACE(second);
    const Site site("0 HEAD\n" + Person(1, "Robert /Williams/") + Person(3, "Joe /Williams/") +
                    Person(3, second) + "0 TRLR");
    ASSERT_EQ(site.end, RunEnd::Success);
    EXPECT_EQ(site.Problems(), "");
    EXPECT_GE(site.f.run->ConversionFlagCount.load(), 1);
  }
}

}  // namespace
}  // namespace kinweave
