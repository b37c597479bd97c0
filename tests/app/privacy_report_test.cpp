// The privacy report: who is treated as living and why, and the search of the written site
// for their data beside their names.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/privacy_report.h"
#include "app/privacy_scan.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "run/run.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;

// Every kind of leak privacy must hold against: birth dates with a trailing blank and with
// text after the year, a note record cited only at level 2, a baptism only, a spouse's
// year, a grandchild estimated through a parent without dates, an NI note, a living
// person's lone birth country on the map. The dead Old Timer stays public.
const char* const kLeaks = R"(0 HEAD
0 @I1@ INDI
1 NAME Tess /Trailing/
1 BIRT
2 DATE 12 MAR 2021 
2 PLAC Tessborough
0 @I2@ INDI
1 NAME Ivy /Interp/
1 BIRT
2 DATE INT 12 MAR 2021 (from hospital record)
2 PLAC Ivyham, Lund, Sweden
1 NOTE Ivy keeps a diary of her first words.
0 @I3@ INDI
1 NAME Livia /Lee/
1 BIRT
2 DATE 3 APR 2019
2 PLAC Liviaton
2 NOTE @N1@
0 @NI3@ NOTE Livia's grandmother wrote this NI note in her album.
0 @N1@ NOTE Livia was born at St Mary hospital, room 12
0 @I4@ INDI
1 NAME Bap /Only/
1 BAPM
2 DATE 2010
0 @I5@ INDI
1 NAME Nodates /Man/
1 FAMS @F1@
0 @I6@ INDI
1 NAME Young /Wife/
1 BIRT
2 DATE 1995
2 PLAC Wifeville
1 FAMS @F1@
0 @I7@ INDI
1 NAME Grand /Pa/
1 BIRT
2 DATE 1960
2 PLAC Grandton
1 FAMS @F2@
0 @I8@ INDI
1 NAME Grand /Ma/
1 BIRT
2 DATE 1962
1 FAMS @F2@
0 @I9@ INDI
1 NAME Mid /Parent/
1 FAMC @F2@
1 FAMS @F3@
0 @I11@ INDI
1 NAME Grand /Kid/
1 FAMC @F3@
0 @I10@ INDI
1 NAME Old /Timer/
1 BIRT
2 DATE 1850
2 PLAC Bergen, Norway
1 DEAT
2 DATE 1920
0 @F1@ FAM
1 HUSB @I5@
1 WIFE @I6@
1 MARR
2 DATE 12 JUN 2015
2 PLAC Marryfield
0 @F2@ FAM
1 HUSB @I7@
1 WIFE @I8@
1 CHIL @I9@
0 @F3@ FAM
1 HUSB @I9@
1 CHIL @I11@
0 TRLR
)";

RunSettings ReportSettings(const fs::path& report) {
  RunSettings s;
  s.CheckPrivacy = true;
  s.TextBirthYear = "1970";
  s.FirstNameText = "Old";
  s.LastNameText = "Timer";
  s.CheckNote = s.CheckSour = true;
  s.GedcomStatsCheck = s.MapEuro = s.MapUSA = true;
  s.PrivacyReportFile = report;
  return s;
}

std::string Site(const fs::path& folder) {
  std::string site;
  for (const auto& entry : fs::directory_iterator(folder)) site += ReadFile(entry.path());
  return site;
}

// Every byte of the site, in each style and as descendant trees, holds nothing of the
// living; the report names each of them with the rule and finds no data on the site.
TEST(PrivacyReport, NoLeakInAnyStyleAndTheReportNamesEveryRule) {
  struct Style {
    bool RunSettings::*style;
    bool descTree;
  };
  const Style styles[] = {{&RunSettings::Classic, false},
                          {&RunSettings::Compact, false},
                          {&RunSettings::Vertical, false},
                          {&RunSettings::Compact, true}};
  for (const Style& style : styles) {
    testing::TempFolder outside;
    RunSettings settings = ReportSettings(outside / "report.txt");
    settings.*style.style = true;
    settings.CheckDescTree = style.descTree;
    RunFixture f(Gedcom(kLeaks), settings);
    PrepareProgramFolder(f.folder.path());
    ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
    const std::string site = Site(f.folder / "kwvout");
    ASSERT_NE(site.find("Bergen"), std::string::npos) << "the dead stay visible";
    for (const char* hidden :
         {"2021", "Tessborough", "Ivyham", "diary", "2019", "Liviaton", "St Mary", "NI note",
          "2010", "1995", "Wifeville", "2015", "Marryfield",
          "TITLE=\"Sweden\"><IMG SRC=\"d"}) {  // a birth marker; the plain label is always there
      EXPECT_EQ(site.find(hidden), std::string::npos) << hidden;
    }
    EXPECT_EQ(f.states->PrivateDataHits, 0);
    const std::string report = ReadFile(outside / "report.txt");
    for (const char* reason : {
             "Tess Trailing: born 2021, no death",
             "Ivy Interp: born 2021, no death",
             "Livia Lee: born 2019, no death",
             "Bap Only: birth year 2010 estimated from the baptism in 2010, no death",
             "Nodates Man: birth year 1995 estimated from the marriage in 2015 less 20 years",
             "Young Wife: born 1995",
             "Mid Parent: birth year 1980 estimated from the parent Grand Pa (born 1960) plus "
             "20 years",
             "Grand Kid: birth year 2000 estimated from the parent Mid Parent (born 1980, "
             "itself estimated) plus 20 years",
         }) {
      EXPECT_NE(report.find(reason), std::string::npos) << reason << "\n" << report;
    }
    EXPECT_NE(report.find("Treated as living: 8\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Old Timer"), std::string::npos);
    EXPECT_EQ(report.find("Grand Pa:"), std::string::npos);
    EXPECT_NE(site.find("Grandton"), std::string::npos) << "born 1960, before the privacy year";
    const std::string last = report.substr(report.rfind('\n', report.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("No private data found in ")) << last;
    EXPECT_NE(f.ui.messages.front().second.find("No private data found in "), std::string::npos);
  }
}

// A page that shows a living person's data beside the name is listed by file and line, and
// the run counts the hits.
TEST(PrivacyReport, ListsEachLeakByFileAndLine) {
  testing::TempFolder outside;
  RunFixture f(Gedcom(kLeaks), ReportSettings(outside / "report.txt"));
  PrepareProgramFolder(f.folder.path());
  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  testing::WriteFile(f.folder / "kwvout" / "leak.htm",
                     "<HTML><BODY>\n<PRE>\n<A HREF=\"x.htm\">Wife, Young</A> ( 1995 - )\n"
                     "<A HREF=\"y.htm\">Timer, Old</A> ( 1850 - 1920)\n</PRE>\n"
                     "<DIV CLASS=\"fam\"><DIV><B>Nodates Man</B></DIV>\n"
                     "<DIV CLASS=\"marr\">Married: 12 JUN 2015 Marryfield</DIV></DIV>\n");
  EXPECT_EQ(WritePrivacyReport(*f.run, *f.states).privateDataHits, 5);
  const std::string report = ReadFile(outside / "report.txt");
  for (const char* hit :
       {"leak.htm line 3: birth date \"1995\" beside Young Wife",
        "leak.htm line 3: birth year \"1995\" beside Young Wife",
        "leak.htm line 7: marriage date \"12 JUN 2015\"", "leak.htm line 7: marriage year \"2015\"",
        "leak.htm line 7: marriage place \"Marryfield\""}) {
    EXPECT_NE(report.find(hit), std::string::npos) << hit << "\n" << report;
  }
  EXPECT_TRUE(
      report.ends_with("Private data found: 5 hits in " +
                       std::to_string(std::distance(fs::directory_iterator(f.folder / "kwvout"),
                                                    fs::directory_iterator())) +
                       " files.\n"))
      << report;
}

// The units of the search: a value counts beside its owner's name in the innermost unit
// that names anybody.
TEST(PrivacyReport, AValueCountsOnlyInTheUnitOfItsOwnersName) {
  const std::vector<std::pair<std::string, std::size_t>> pages = {
      // an index line, surname first, in a PRE list beside other lines
      {"<PRE>\n<A>Lee, Livia</A> ( 2019 - )\n<A>Old, Timer</A> ( 1850 - )\n</PRE>", 1},
      // the same year on a public person's line of the list
      {"<PRE>\n<A>Lee, Livia</A> ( Private - )\n<A>Timer, Old</A> ( 2019 - )\n</PRE>", 0},
      // two tree cells on one line: the living birth place in the public person's cell
      {"<TD><DIV>Livia Lee b. Private</DIV></TD><TD><DIV>Old Timer b. Liviaton</DIV></TD>", 0},
      {"<TD><DIV>Livia Lee b. Liviaton</DIV></TD><TD><DIV>Old Timer</DIV></TD>", 1},
      // a place list that names nobody
      {"<TABLE><TR><TD>Liviaton</TD><TD>1</TD></TR></TABLE>", 0},
      // words split by markup and references, letter case and a child number
      {"<SPAN><B>1Livia LEE</B> b.&nbsp;3&nbsp;apr <I>2019</I></SPAN>", 2},
      {"<TITLE>Livia Lee, b: &#76;iviaton</TITLE>", 1},
      // a note entry: one line from its heading to its end, the person's anchor counts
      {"<HR><A NAME=\"iin3\"></A>Note for: L Lee<HR> born 2019 at Liviaton<HR>\n", 2},
  };
  PrivateDataScan scan;
  scan.AddName(3, "Livia Lee");
  scan.AddName(3, "Lee Livia");
  scan.AddAnchor(3, "iin3");
  scan.AddName(10, "Old Timer");
  scan.AddName(10, "Timer Old");
  scan.AddValue("3 APR 2019", {3});
  scan.AddValue("2019", {3});
  scan.AddValue("Liviaton", {3});
  for (const auto& [page, hits] : pages) {
    EXPECT_EQ(scan.ScanPage(page).size(), hits) << page;
  }
}

TEST(PrivacyReport, IsRefusedInsideTheOutputFolderAndThroughALink) {
  testing::TempFolder outside;
  const fs::path output = outside / "kwvout";
  fs::create_directories(output / "sub");
  fs::create_symlink(outside / "real.txt", outside / "link.txt");
  EXPECT_NE(PrivacyReportPathProblem(output / "r.txt", output), "");
  EXPECT_NE(PrivacyReportPathProblem(output / "sub" / ".." / "r.txt", output), "");
  EXPECT_NE(PrivacyReportPathProblem(outside / "link.txt", output), "");
  EXPECT_NE(PrivacyReportPathProblem(output, output), "");
  EXPECT_EQ(PrivacyReportPathProblem(outside / "r.txt", output), "");
  EXPECT_EQ(PrivacyReportPathProblem(outside / "kwvout-report.txt", output), "");

  RunFixture f(Gedcom(kLeaks), ReportSettings(outside / "unused.txt"));
  f.run->settings.PrivacyReportFile = f.folder / "kwvout" / "report.txt";
  PrepareProgramFolder(f.folder.path());
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
  EXPECT_FALSE(fs::exists(f.folder / "kwvout" / "report.txt"));
}

// Every shared file, privacy from 1930, with every page kind: the report finds nothing.
TEST(PrivacyReport, FindsNoPrivateDataOnTheSharedFiles) {
  if (!fs::is_directory(KINWEAVE_SHARED_GEDCOM)) {
    GTEST_SKIP() << "the shared GEDCOM files are not beside this checkout: "
                 << KINWEAVE_SHARED_GEDCOM;
  }
  for (const auto& entry : fs::directory_iterator(KINWEAVE_SHARED_GEDCOM)) {
    if (testing::LowerExtension(entry.path()) != ".ged") continue;
    SCOPED_TRACE(entry.path().filename().string());
    testing::TempFolder outside;
    RunSettings settings = ReportSettings(outside / "report.txt");
    settings.TextBirthYear = "1930";
    settings.FirstNameText = "none";
    settings.CheckDescTree = true;
    RunFixture f(ReadFile(entry.path()), settings);
    PrepareProgramFolder(f.folder.path());
    if (AKinWeaveStart(*f.run, *f.states) != RunEnd::Success) continue;  // the file's own stop
    const std::string report = ReadFile(outside / "report.txt");
    EXPECT_EQ(f.states->PrivateDataHits, 0) << report.substr(report.find("Private data on"));
  }
}

}  // namespace
}  // namespace kinweave
