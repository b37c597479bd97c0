// Note pages written by whole runs over small GEDCOM texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "pages/notes/tag_labels.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;

// The text of the pages whose names start with one of the prefixes (by default the note
// and source pages), page by page.
std::string RunNotes(const std::string& lines, RunSettings s = {},
                     const std::vector<std::string>& prefixes = {"np", "sp"}) {
  s.CheckNote = true;
  s.CheckSour = true;
  s.FirstNameText = "none";
  RunFixture f(Gedcom(lines), std::move(s));
  PrepareProgramFolder(f.folder.path());
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  EXPECT_EQ(CheckGeneratedSite(f.folder / "kwvout").problems, std::vector<std::string>{});
  std::string site;
  for (const auto& entry : fs::directory_iterator(f.folder / "kwvout")) {
    const std::string name = entry.path().filename().string();
    if (std::any_of(prefixes.begin(), prefixes.end(),
                    [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; })) {
      site += "==" + entry.path().filename().string() + "\n" + ReadFile(entry.path());
    }
  }
  return site;
}

// Note records and inline notes are both published; a note record joins CONC directly and
// keeps its words, an inline note joins CONC with a blank and labels its tags.
TEST(NotePages, RecordsAndInlineNotesSideBySide) {
  const std::string site = RunNotes(R"(0 HEAD
0 @I1@ INDI
1 NAME Ann /Lee/
1 NOTE @N7@
1 NOTE An inline note beside the record
2 CONC , joined
2 CONT DATE labelled here
1 FAMS @F1@
0 @I2@ INDI
1 NAME Bob /Lee/
1 BIRT
2 NOTE Bob's own birth note
0 @F1@ FAM
1 WIFE @I1@
0 @N7@ NOTE Ann kept a diary <script>alert(1)</script>
1 CONT DATE of the first entry in Liver
1 CONC pool, NAME unknown
0 @NOTE9@ NOTE Nobody refers to this one
0 TRLR
)");
  EXPECT_NE(site.find("<A NAME=\"rnn7\"></A>"), std::string::npos);
  EXPECT_NE(site.find("Ann kept a diary &lt;script&gt;alert(1)&lt;/script&gt;<BR> "
                      "DATE of the first entry in Liverpool, NAME unknown<HR"),
            std::string::npos)
      << site;
  EXPECT_NE(site.find("Nobody refers to this one"), std::string::npos);
  EXPECT_NE(site.find("<A NAME=\"iin1\"></A>"), std::string::npos);
  EXPECT_NE(site.find("<BR> An inline note beside the record , joined<BR> <B>Date:</B> labelled "
                      "here<HR"),
            std::string::npos)
      << site;
  EXPECT_NE(site.find("<BR> Bob's own birth note<HR"), std::string::npos) << site;
}

// Every record a person refers to, at any level, is linked once, in the order of the
// person's record, from the child row and the spouse header; inline citations stand
// beside the source records and leave the cited records to their icons.
TEST(NotePages, EveryReferencedRecordIsLinked) {
  const std::string lines = R"(0 HEAD
0 @I1@ INDI
1 NAME Dan /Roe/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Eve /Roe/
1 FAMC @F1@
1 FAMS @F2@
1 SOUR @S2@
1 NOTE @N2@
1 SOUR @S1@
1 BIRT
2 DATE 1850
2 SOUR @S3@
2 SOUR Family bible
3 CONT page 4
2 NOTE @N1@
1 DEAT
2 SOUR @S2@
0 @I4@ INDI
1 NAME Tom /Fry/
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I1@
1 CHIL @I3@
0 @F2@ FAM
1 HUSB @I4@
1 WIFE @I3@
0 @N1@ NOTE First note
0 @N2@ NOTE Second note
0 @S1@ SOUR
1 TITL One
0 @S2@ SOUR
1 TITL Two
0 @S3@ SOUR
1 TITL Three
0 TRLR
)";
  const auto icon = [](int blanks, const std::string& href, const std::string& image) {
    std::string link;
    for (int i = 0; i < blanks; ++i) link += "&nbsp;";
    const std::string words = image == "nt.gif" ? "Notes" : "Sources";
    return link + "<A HREF=\"" + href + "\" TITLE=\"" + words + "\"><IMG SRC=\"" + image +
           "\" ALT=\"" + words + "\" BORDER=0></A>";
  };
  const auto icons = [&](int blanks, bool ownSourceLast) {
    const std::string own = icon(blanks, "sp2.htm#rnn3", "st.gif");  // after the record pages
    return icon(blanks, "np1.htm#rnn2", "nt.gif") + "N2" + icon(blanks, "np1.htm#rnn1", "nt.gif") +
           "N1" + (ownSourceLast ? "" : own) + icon(blanks, "sp1.htm#rnn2", "st.gif") + "S2" +
           icon(blanks, "sp1.htm#rnn1", "st.gif") + "S1" + icon(blanks, "sp1.htm#rnn3", "st.gif") +
           "S3" + (ownSourceLast ? own : "");
  };
  const std::string group = RunNotes(lines, {}, {"gp"});
  EXPECT_NE(group.find(icons(3, false) + "<!--c1-->"), std::string::npos) << group;
  EXPECT_NE(group.find(icons(2, true)), std::string::npos) << group;
  const std::string notes = RunNotes(lines);
  EXPECT_NE(notes.find("<A NAME=\"rnn3\"></A>"), std::string::npos);
  // The owner is named as the heading, linked to the family section her index entry links to.
  EXPECT_NE(notes.find("Source for:</SPAN>&nbsp;&nbsp;&nbsp;<A HREF=\"gp0.htm#head2\">Eve Roe</A>"),
            std::string::npos)
      << notes;
  EXPECT_NE(notes.find("<BR>Family bible<BR>&nbsp; page 4<HR"), std::string::npos) << notes;
}

TEST(NotePages, InlineNotesNiRecordsAndTheCutMark) {
  std::string longNote = "0 @I3@ INDI\n1 NAME Long /Note/\n1 NOTE start\n";
  for (int i = 0; i < 1100; ++i) longNote += "2 CONT line " + std::to_string(i) + "\n";
  const std::string site = RunNotes(R"(0 HEAD
0 @I1@ INDI
1 NAME Bob /Ray/
1 NOTE First line
2 CONT second line
0 @NI1@ NOTE
1 CONT from the NI record
0 @NI1@ NOTE
1 CONT and its continuation
0 @I2@ INDI
1 NAME Cat /Ray/
1 NOTE @X1@
2 CONT not an inline note
)" + longNote + "0 TRLR\n");
  EXPECT_NE(site.find("<A NAME=\"iin1\"></A>"), std::string::npos);
  EXPECT_NE(site.find("<A>Bob Ray</A>"), std::string::npos) << "no family section, no link";
  EXPECT_NE(site.find("<BR> First line<BR> second line"), std::string::npos);
  EXPECT_NE(site.find("<BR> from the NI record"), std::string::npos);
  EXPECT_NE(site.find("<BR> and its continuation"), std::string::npos);
  EXPECT_EQ(site.find("iin2"), std::string::npos);
  EXPECT_NE(site.find("line 997<BR>[&hellip;]"), std::string::npos);
  EXPECT_EQ(site.find("line 998"), std::string::npos);
}

// Pages end at the first entry past 6000 bytes; a record only private people refer to is
// not published, nor a private person's NI note; individual pages are numbered after the record
// pages.
TEST(NotePages, PageBreaksPrivacyAndNumbering) {
  std::string lines = "0 HEAD\n";
  for (int i = 1; i <= 8; ++i) {
    lines += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P" + std::to_string(i) +
             " /Doe/\n1 NOTE @N" + std::to_string(i) + "@\n";
  }
  lines += "0 @I9@ INDI\n1 NAME Young /Doe/\n1 BIRT\n2 DATE 2001\n2 NOTE @N10@\n1 NOTE @N9@\n";
  lines += "0 @NI9@ NOTE\n1 CONT ni secret words\n";
  lines += "0 @I10@ INDI\n1 NAME Own /Note/\n1 NOTE own words\n";
  for (int i = 1; i <= 10; ++i) {
    lines += "0 @N" + std::to_string(i) + "@ NOTE " + std::string(1500, 'a' + i) + "\n";
  }
  RunSettings s;
  s.CheckPrivacy = true;
  s.TextBirthYear = "1990";
  const std::string site = RunNotes(lines + "0 TRLR\n", s);
  EXPECT_NE(site.find("==np1.htm"), std::string::npos);
  EXPECT_NE(site.find("==np2.htm"), std::string::npos);
  // Only the private I9 refers to N9 and N10.
  EXPECT_EQ(site.find(std::string(1500, 'a' + 9)), std::string::npos);
  EXPECT_EQ(site.find(std::string(1500, 'a' + 10)), std::string::npos);
  EXPECT_EQ(site.find("ni secret words"), std::string::npos) << "nor as a note record";
  EXPECT_NE(site.find("own words"), std::string::npos);
}

TEST(SourcePages, RecordsWithLabelsAndCustomLinesLeftOut) {
  const std::string site = RunNotes(R"(0 HEAD
0 @I1@ INDI
1 NAME Ann /Lee/
1 SOUR Level one citation stays off the page
2 SOUR @S5@
0 @S5@ SOUR
1 TITL Parish register of St. Mary
1 AUTH Rev. J. Smith
1 _CUSTOM left out
1 REPO @R1@
1 TEXT baptized in the cont church
2 CONT second line
0 TRLR
)");
  EXPECT_NE(site.find("<A NAME=\"rnn5\"></A>"), std::string::npos);
  EXPECT_NE(site.find("<BR>&nbsp;<B>Title:</B> Parish register of St. Mary"
                      "<BR>&nbsp;<B>Author:</B> Rev. J. Smith"
                      "<BR>&nbsp;<B>Repository:</B> @R1@"
                      "<BR>&nbsp; baptized in the cont church<BR>&nbsp; second line"),
            std::string::npos)
      << site;
  EXPECT_EQ(site.find("left out"), std::string::npos);
  EXPECT_EQ(site.find("Level one"), std::string::npos);
}

TEST(SourcePages, InlineCitationsWithoutSourceRecords) {
  const std::string site = RunNotes(R"(0 HEAD
0 @I1@ INDI
1 NAME Ann /Lee/
1 BIRT
2 DATE 1850
2 SOUR Family bible
3 CONT page 4
3 CONC , top
0 TRLR
)");
  EXPECT_NE(site.find("<A NAME=\"rnn1\"></A>"), std::string::npos);
  EXPECT_NE(site.find("<BR>Family bible<BR>&nbsp; page 4 , top"), std::string::npos) << site;
}

TEST(NotePages, TagLabelsApplyOnce) {
  EXPECT_EQ(TagToEnglish("DATE 1850 PLAC Boston &nbsp;REPO<BR>"),
            "<B>Date:</B> 1850 <B>Place:</B> Boston &nbsp;<B>Repository:</B><BR>");
  EXPECT_EQ(TagToEnglish(TagToEnglish("NOTE: TITL AUTH ")), TagToEnglish("NOTE: TITL AUTH "));
  // Tags next to each other, inside words, at both ends, and near-tags left alone.
  EXPECT_EQ(TagToEnglish("CHAN: CHAN CHANX MARCHR NOTE:NOTE &nbsp;CALN<BR>CALN date DATE"),
            "<B>Change:</B> <B>Change:</B> CHANX MAR<B>Christening:</B> NOTE:<B>Note:</B> "
            "&nbsp;<B>Call Number:</B><BR><B>Call Number:</B> date DATE");
  EXPECT_EQ(TagToEnglish(""), "");
}

}  // namespace
}  // namespace kinweave
