// Reading version 7 files: the line rewriting, HTML notes and the years of its dates.
#include <gtest/gtest.h>

#include "gedcom/gedcom7_lines.h"
#include "gedcom/gedzip.h"
#include "gedcom/year_window.h"

namespace kinweave {
namespace {

// DeclaresGedcom7 wants a VERS starting with 7 under a GEDC line inside HEAD, with either line
// end. A 5.5.1 version, a VERS under SOUR, or a header with no GEDC all give false.
TEST(Gedcom7, HeaderDeclaresTheVersion) {
  EXPECT_TRUE(DeclaresGedcom7("0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n0 TRLR"));
  EXPECT_TRUE(DeclaresGedcom7("0 HEAD\n1 SOUR X\n1 GEDC\n2 FORM LINEAGE-LINKED\n2 VERS 7.0.14\n"));
  EXPECT_FALSE(DeclaresGedcom7("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"));
  EXPECT_FALSE(DeclaresGedcom7("0 HEAD\n1 GEDC\n1 SOUR X\n2 VERS 7.0\n"));
  EXPECT_FALSE(DeclaresGedcom7("0 HEAD\n1 SOUR X\n2 VERS 7.0\n"));
}

// The expected rewrites: a doubled @@ becomes one @. Links to @VOID@, and _UID and EXID lines, go
// together with all their subordinate lines. SNOTE becomes NOTE and loses its LANG. A MIME line is
// dropped once its note is read, as plain text or, for text/html, with each paragraph or break
// starting a CONT line.
TEST(Gedcom7, LinesBecomeTheLinesOfVersion5) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"1 NOTE @@me and @I\n2 CONT @@two\n", "1 NOTE @me and @I\n2 CONT @two\n"},
      {"1 FAMC @VOID@\n2 PEDI BIRTH\n1 SEX M\n", "1 SEX M\n"},
      {"1 CHIL @VOID@\n1 CHIL @I2@\n", "1 CHIL @I2@\n"},
      {"1 _UID 9\n2 DATE 1 JAN 1900\n1 EXID 12\n2 TYPE http://x\n1 SEX F\n", "1 SEX F\n"},
      {"1 OBJE @O1@\n2 _PRIM Y\n", "1 OBJE @O1@\n2 _PRIM Y\n"},
      {"0 @N1@ SNOTE Shared\n1 CONT text\n1 LANG en\n", "0 @N1@ NOTE Shared\n1 CONT text\n"},
      {"1 SNOTE @N1@\n", "1 NOTE @N1@\n"},
      {"1 NOTE a<b>\r\n2 MIME text/plain\r\n1 SEX M\r\n", "1 NOTE a<b>\r\n1 SEX M\r\n"},
      {"1 NOTE <p>One &amp; <b>two</b></p><p>three</p>\n2 MIME text/html\n2 SOUR @S1@\n",
       "1 NOTE One & two\n2 CONT three\n2 SOUR @S1@\n"},
      {"1 NOTE <i>x</i>\n2 CONT y&lt;z&gt;<br>w\n2 MIME text/html\n", "1 NOTE x y<z>\n2 CONT w\n"},
  };
  for (const Case& c : cases) {
    // A fresh reader for each case, so no line held back by one case can leak into the next.
    Gedcom7Lines lines;
    // The second argument true marks this text as the last piece, so nothing stays held.
    EXPECT_EQ(lines.Take(c.in, true), c.out) << c.in;
  }
}

// A NOTE is held until a line at its own level or higher arrives, because a MIME line under it
// decides how its text is read.
TEST(Gedcom7, ANoteCutByThePiecesWaitsForItsEnd) {
  Gedcom7Lines lines;
  // The NOTE and its possible MIME child are kept back, so only the SEX line comes out.
  EXPECT_EQ(lines.Take("1 SEX F\n1 NOTE a<br>b\n", false), "1 SEX F\n");
  // The MIME line marks the held note as HTML, and FAMS at level 1 closes it. The converted note
  // therefore comes out ahead of FAMS.
  EXPECT_EQ(lines.Take("2 MIME text/html\n1 FAMS @F1@\n", false),
            "1 NOTE a\n2 CONT b\n1 FAMS @F1@\n");
  // No line has followed this NOTE yet, so it stays held and the call gives empty text.
  EXPECT_EQ(lines.Take("1 NOTE last\n", false), "");
  // An empty last piece releases the held note unchanged.
  EXPECT_EQ(lines.Take("", true), "1 NOTE last\n");
}

TEST(Gedcom7, HtmlBecomesPlainText) {
  // Blanks and line ends fold into one blank, and a paragraph boundary becomes a line end. Decimal
  // and hex numeric references both give UTF-8. &nbsp; merges with the blank beside it, while an
  // unknown entity and a bare ampersand stay as written.
  EXPECT_EQ(HtmlToPlainText("<p>A  \n b</p>\n<p>&#233;t&#xE9; &quot;x&quot; &nbsp;&bogus; &</p>"),
            "A b\n\xC3\xA9t\xC3\xA9 \"x\" &bogus; &");
  // Tags are dropped but their content stays, even inside script.
  EXPECT_EQ(HtmlToPlainText("<script>x</script>"), "x");
}

TEST(Gedcom7, ArchiveEntriesStayInside) {
  for (const char* inside : {"gedcom.ged", "media/a.jpg", "a..b/c.jpg"}) {
    EXPECT_TRUE(IsInsideArchive(inside)) << inside;
  }
  for (const char* outside : {"../a.jpg", "media/../../a.jpg", "/etc/passwd", "C:\\a.jpg",
                              "\\server\\a.jpg", "a\\..\\..\\b.jpg", ""}) {
    EXPECT_FALSE(IsInsideArchive(outside)) << outside;
  }
}

// BirthYearOf reads the calendar words of the version 7 date grammar and gives a Gregorian year.
// French republican and Hebrew dates are converted, a range or approximation gives its first year,
// and BCE is written as BC.
TEST(Gedcom7, YearsOfTheDateGrammar) {
  struct Case {
    const char* date;
    const char* birth;
  } cases[] = {
      {"JULIAN 5 MAR 1700", "1700"},  {"GREGORIAN 1 JAN 1760", "1760"},
      {"FRENCH_R 1 VEND 10", "1801"}, {"FRENCH_R GERM 13", "1805"},
      {"FRENCH_R 11", "1802"},        {"HEBREW 15 NSN 5660", "1900"},
      {"HEBREW TSH 5700", "1939"},    {"44 BCE", "44 BC"},
      {"BET 1850 AND 1860", "1850"},  {"FROM 1900 TO 1910", "1900"},
      {"BEF 1820", "1820"},           {"AFT 1830", "1830"},
      {"ABT 1840", "1840"},           {"CAL 1845", "1845"},
      {"EST 1855", "1855"},           {"FROM HEBREW 5700 TO 1950", "1939"},
      {"@#DHEBREW@ 15 NSN 5660", ""},  // the 5.5 escape keeps its old reading
  };
  for (const Case& c : cases) EXPECT_EQ(BirthYearOf(c.date), c.birth) << c.date;
}

}  // namespace
}  // namespace kinweave
