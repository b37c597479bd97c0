// Photo links: reading the list, copying images, matching individuals, photo pages, and
// the icons, legend and Compact tree thumbnails that lead to them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "gedcom/tables.h"
#include "pages/output_names.h"
#include "pages/photos/media_photos.h"
#include "pages/photos/photo_list.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::CountMatches;
using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;
using testing::WriteFile;

// A run with a photo list, the list's images (and any others named) in the program folder.
struct PhotoSite : testing::SmallSite {
  // The base fixture gets the settings with the list text filled in, and a callback that writes
  // each named image into the run's folder as "GIF89a " followed by its own name, so every copied
  // file can be told apart by its contents.
  PhotoSite(const std::string& lines, const std::string& list, RunSettings settings,
            std::initializer_list<const char*> images)
      : SmallSite(lines, Prepared(std::move(settings), list), [&](testing::RunFixture& run) {
          for (const char* image : images) {
            WriteFile(run.folder / image, std::string("GIF89a ") + image);
          }
        }) {}
  // Static because it is called in the base-class initializer, where no PhotoSite member can be
  // used yet; it takes the settings by value and returns them with the list text set.
  static RunSettings Prepared(RunSettings s, const std::string& list) {
    s.PhotoLinksText = list;
    return s;
  }
};

// Most runs here turn photo links on; passing false keeps the same settings with links off, so
// tests can check what still happens without them.
RunSettings PhotoLinks(bool on = true) {
  RunSettings s;
  s.FirstNameText = "none";
  s.PhotoLinksEnable = on;
  return s;
}

// ---- The list ------------------------------------------------------------------------

TEST(PhotoList, LinesFillTheirEntries) {
  // Five lines mixing CRLF and bare LF endings, one without "=", one with an empty first name and
  // one with no final line break.
  const std::vector<PhotoEntry> entries = ParsePhotoList(
      "John Henry /Smith/ (1867) = a.jpg, $b.jpg\r\n"
      "Just a note without an equals sign\r\n"
      "Mary /Jones/=,  c d.gif ,,$e.jpg\n"
      "/Nobody/ = x.jpg\r\n"
      "Ann /Late/ = never.jpg");
  // A line without "=" still makes an entry, so entry positions follow the list's line numbers.
  ASSERT_EQ(entries.size(), 5u) << "the last line is read without its line break";
  EXPECT_EQ(entries[4].Images[0], "never.jpg");
  const PhotoEntry& john = entries[0];
  EXPECT_TRUE(john.listed);
  EXPECT_EQ(john.FirstName, "John");
  EXPECT_EQ(john.MiddleName, "Henry");
  EXPECT_EQ(john.Surname, "Smith");
  EXPECT_EQ(john.BirthYear, "1867");
  EXPECT_EQ(john.Images[0], "a.jpg");
  EXPECT_EQ(john.Images[1], "$b.jpg");
  // Images[2] is read although only two images are listed, so unused slots hold empty strings.
  EXPECT_EQ(john.Images[2], "");

  EXPECT_FALSE(entries[1].listed) << "a line without \"=\" leaves its entry empty";

  const PhotoEntry& mary = entries[2];
  EXPECT_EQ(mary.FirstName, "Mary");
  // The slash that starts the surname ends the given names, so Mary gets no middle name.
  EXPECT_EQ(mary.MiddleName, "") << "the name continues with the surname";
  EXPECT_EQ(mary.Surname, "Jones");
  EXPECT_EQ(mary.BirthYear, "");
  // " c d.gif " loses its inner and outer blanks, and the empty names between commas are skipped,
  // so $e.jpg lands in slot 1 rather than slot 3.
  EXPECT_EQ(mary.Images[0], "cd.gif") << "blanks removed, empty names left out";
  EXPECT_EQ(mary.Images[1], "$e.jpg");

  // A line that starts with the surname's slash leaves the first name empty.
  EXPECT_EQ(entries[3].FirstName, "");
  EXPECT_EQ(entries[3].Surname, "Nobody");
}

// Every line is read: a real list has more than a hundred people with pictures.
TEST(PhotoList, NoLimitOnTheNumberOfLines) {
  std::string list;
  // 150 lines, each with CRLF, so the last entry's first name is P150.
  for (int i = 1; i <= 150; ++i) list += "P" + std::to_string(i) + " /Many/ = p.jpg\r\n";
  const std::vector<PhotoEntry> entries = ParsePhotoList(list);
  ASSERT_EQ(entries.size(), 150u);
  EXPECT_EQ(entries[149].FirstName, "P150");
}

// One name for a photo page, whoever links to it; the program's own pages keep theirs.
TEST(PhotoList, PageNames) {
  // Each case pairs a first image with its page name: the first leading "$" is dropped, lowercase
  // .jpg and .gif are cut but .JPG and .jpeg are kept, and a base that equals one of the program's
  // page names (letter case aside, as with GP0) gets "photo~" in front, while near names such as
  // gp12a and ipad do not.
  const struct {
    const char* firstImage;
    const char* page;
  } cases[] = {
      {"$JaneDoe.jpg", "JaneDoe.htm"},
      {"a.JPG", "a.JPG.htm"},
      {"$a$b.jpg", "a$b.htm"},
      {"old.gif", "old.htm"},
      {"kwvindex.jpg", "photo~kwvindex.htm"},
      {"GP0.jpg", "photo~GP0.htm"},
      {"$tp1.gif", "photo~tp1.htm"},
      {"t3p12.jpg", "photo~t3p12.htm"},
      {"ipa.jpg", "photo~ipa.htm"},
      {"gp12a.jpg", "gp12a.htm"},
      {"ipad.jpg", "ipad.htm"},
      {"surnfreq.jpeg", "surnfreq.jpeg.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PhotoPageBase(c.firstImage) + ".htm", c.page) << c.firstImage;
}

// ---- Whole runs ----------------------------------------------------------------------

// Two John Smiths told apart by the birth year; Mary is their mother.
const char* const kSmiths = R"(0 HEAD
0 @I1@ INDI
1 NAME Mary /Smith/
1 SEX F
1 FAMS @F1@
0 @I2@ INDI
1 NAME John /Smith/
1 BIRT
2 DATE 1867
1 FAMC @F1@
0 @I3@ INDI
1 NAME John /Smith/
1 BIRT
2 DATE 12 MAY 1890
1 FAMC @F1@
0 @F1@ FAM
1 WIFE @I1@
1 CHIL @I2@
1 CHIL @I3@
0 TRLR
)";

// Row 1 has the year 1890 and two images, the second marked "$"; row 2 differs from the NAME lines
// only in letter case and has no year; Mary's only image is a "$" image.
TEST(PhotoPages, MatchingIconsAndPages) {
  const PhotoSite site(kSmiths,
                       "John /Smith/ (1890) = young.jpg, $youngthumb.gif\r\n"
                       "john /SMITH/ = old.JPG, second.jpg\r\n"
                       "Mary /Smith/ = $mary.jpg\r\n",
                       PhotoLinks(),
                       {"young.jpg", "youngthumb.gif", "old.JPG", "second.jpg", "mary.jpg"});
  ASSERT_EQ(site.end, RunEnd::Success);
  const PhotoState& p = site.f.states->photos;
  // Indexes are individual numbers and rows count from 1, with 0 meaning no photo. I2 was born in
  // 1867, so row 1's 1890 rules it out and it falls to the yearless row 2; I3 matches row 1.
  EXPECT_EQ(p.PhotoRow[2], 2) << "an entry with a birth year never matches another year";
  EXPECT_EQ(p.PhotoRow[3], 1);
  // ThumbColumn is the column of the row's "$" image: 2 for $youngthumb.gif in row 1, and 0 for
  // row 2, which has none.
  EXPECT_EQ(p.ThumbColumn[3], 2);
  EXPECT_EQ(p.ThumbColumn[2], 0);

  const std::string group = site.Page("gp0.htm");
  // I2, without a thumbnail, gets the pt.gif icon, linked to the page named after row 2's first
  // image.
  EXPECT_NE(group.find("&nbsp;&nbsp;<A HREF=\"old.JPG.htm\" TITLE=\"Photos\"><IMG SRC=\"pt.gif\""),
            std::string::npos)
      << "a child without a thumbnail shows the photo icon";
  // I3's icon is its "$" image at HEIGHT=40, while the link goes to the page named from young.jpg,
  // the row's first image.
  EXPECT_NE(
      group.find("<A HREF=\"young.htm\" TITLE=\"Photos\"><IMG SRC=\"youngthumb.gif\" HEIGHT=40"),
      std::string::npos);
  // A lone "$" image serves as both page name and thumbnail.
  EXPECT_NE(
      group.find("</B>&nbsp;&nbsp;<A HREF=\"mary.htm\" TITLE=\"Photos\"><IMG SRC=\"mary.jpg\" "
                 "HEIGHT=40 ALT=\"Photos\" BORDER=0></A>&nbsp;&nbsp;"),
      std::string::npos)
      << "the wife's icon follows her name";

  // The page shows the name linked to the family section and numbers each picture against the
  // row's image count.
  const std::string old = site.Page("old.JPG.htm");
  // The name leads to the family section, and each picture's ALT tells it from the others.
  EXPECT_NE(old.find("<CENTER><A HREF=\"gp0.htm#head1\" TITLE=\"Family of John Smith\">John "
                     "Smith</A><BR><BR></CENTER><CENTER><IMG SRC =\"old.JPG\" ALT=\"Photo of John "
                     "Smith (1 of 2)\">"),
            std::string::npos)
      << old;
  EXPECT_NE(old.find("&nbsp;&nbsp;&nbsp;<IMG SRC =\"second.jpg\""), std::string::npos)
      << "side by side";
  EXPECT_NE(old.find("<A HREF=\"kwvindex.htm\">Index</A></CENTER></BODY></HTML>"),
            std::string::npos);
  EXPECT_NE(site.Page("young.htm").find("<IMG SRC =\"youngthumb.gif\""), std::string::npos);
  EXPECT_NE(site.Page("mary.htm").find("<IMG SRC =\"mary.jpg\""), std::string::npos)
      << "$mary.jpg names the page and shows mary.jpg";
  // Every listed image, "$" ones included, is copied under its name without the "$".
  for (const char* image : {"young.jpg", "youngthumb.gif", "old.JPG", "second.jpg", "mary.jpg"}) {
    EXPECT_TRUE(site.Exists(image)) << image;
  }
  // The legend cell after pt.gif takes the first "$" image in list order, which is row 1's
  // youngthumb.gif, not mary.jpg.
  EXPECT_NE(
      site.Page("kwvindex.htm")
          .find("pt.gif\" BORDER=0></CENTER></TD><TD WIDTH=40><CENTER><IMG SRC=\"youngthumb.gif\""),
      std::string::npos)
      << "the first image written with \"$\" is the legend's sample";
  // The index page has two "Photo" legend cells.
  EXPECT_EQ(CountMatches(site.Page("kwvindex.htm"), "<TD><CENTER>Photo</CENTER></TD>"), 2u);
  EXPECT_EQ(site.Notices(), std::vector<std::string>{});
  EXPECT_EQ(site.Problems(), "");
}

TEST(PhotoPages, StackedImagesAndACollidingName) {
  // PhotoVertical puts each image in its own CENTER block, separated by BR, instead of side by
  // side.
  RunSettings stacked = PhotoLinks();
  stacked.PhotoVertical = true;
  // kwvindex.jpg would name its page after the front page, so the page becomes photo~kwvindex.htm.
  const PhotoSite site(kSmiths, "Mary /Smith/ = kwvindex.jpg, b.jpg, c.jpg\r\n", stacked,
                       {"kwvindex.jpg", "b.jpg", "c.jpg"});
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("photo~kwvindex.htm");
  EXPECT_NE(
      page.find(
          "<IMG SRC =\"kwvindex.jpg\" ALT=\"Photo of Mary Smith (1 of 3)\"></CENTER><BR><CENTER>"
          "<IMG SRC =\"b.jpg\""),
      std::string::npos)
      << "stacked";
  EXPECT_NE(page.find("</CENTER><BR><CENTER><IMG SRC =\"c.jpg\""), std::string::npos);
  EXPECT_NE(site.Page("kwvindex.htm").find("Frequent Surnames"), std::string::npos)
      << "the front page is not overwritten";
  EXPECT_NE(site.Page("gp0.htm").find("HREF=\"photo~kwvindex.htm\""), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// Entries whose first images make the same page name (letter case aside) get pages of
// their own, and each icon opens its own.
TEST(PhotoPages, EntriesWithTheSamePageNameKeepTheirOwnPages) {
  // a.jpg and $A.gif both give the base "a" when letter case is ignored; the later entry keeps its
  // own case and gets "~2".
  const PhotoSite site(kSmiths, "Mary /Smith/ = a.jpg\r\nJohn /Smith/ (1867) = $A.gif\r\n",
                       PhotoLinks(), {"a.jpg", "A.gif"});
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_NE(site.Page("a.htm").find("Mary Smith"), std::string::npos);
  EXPECT_NE(site.Page("A~2.htm").find("John Smith"), std::string::npos);
  const std::string group = site.Page("gp0.htm");
  EXPECT_NE(group.find("HREF=\"a.htm\""), std::string::npos);
  EXPECT_NE(group.find("HREF=\"A~2.htm\""), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// Images are copied whether or not photo links are on; with them off nothing links to them.
TEST(PhotoPages, ImagesCopiedWithPhotoLinksOff) {
  // With links off, the image is still copied, but the individual gets no row and no page, icon or
  // legend sample is written.
  const PhotoSite site(kSmiths, "Mary /Smith/ = $mary.jpg\r\n", PhotoLinks(false), {"mary.jpg"});
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_TRUE(site.Exists("mary.jpg"));
  EXPECT_FALSE(site.Exists("mary.htm"));
  EXPECT_EQ(site.f.states->photos.PhotoRow[1], 0);
  EXPECT_EQ(site.Page("gp0.htm").find("mary"), std::string::npos);
  EXPECT_EQ(site.Page("kwvindex.htm").find("mary.jpg"), std::string::npos);
}

// A name that is not a plain image file of the program folder is refused with the
// missing-image message, and its whole entry is left out; a missing file only gets the
// message.
TEST(PhotoPages, RefusedAndMissingImages) {
  // Each name is refused in turn: a parent folder, a drive, a scheme, a subfolder, "$bg.gif" and a
  // file that is not an image; the notice puts two blanks on each side of the name as listed.
  for (const char* name :
       {"../x.jpg", "C:x.jpg", "javascript:alert(1).jpg", "sub/x.gif", "$bg.gif", "notes.txt"}) {
    const PhotoSite site(kSmiths, "Mary /Smith/ = fine.jpg, " + std::string(name) + "\r\n",
                         PhotoLinks(), {"fine.jpg"});
    ASSERT_EQ(site.end, RunEnd::Success) << name;
    EXPECT_EQ(site.Notices(),
              std::vector<std::string>{"photo image file  " + std::string(name) +
                                       "  is not in the same directory as KinWeave.exe"})
        << name;
    // The refused name takes fine.jpg down with it: Mary gets no row and fine.jpg is neither
    // copied nor given a page.
    EXPECT_EQ(site.f.states->photos.PhotoRow[1], 0) << name;
    EXPECT_FALSE(site.Exists("fine.htm")) << name;
    EXPECT_FALSE(site.Exists("fine.jpg")) << name;
    EXPECT_EQ(site.Problems(), "") << name;
  }
  // No image is written, so $gone.jpg is absent: only the notice is given and the entry stays.
  const PhotoSite missing(kSmiths, "Mary /Smith/ = $gone.jpg\r\n", PhotoLinks(), {});
  EXPECT_EQ(missing.Notices(),
            std::vector<std::string>{"photo image file  $gone.jpg  is not in the same directory as "
                                     "KinWeave.exe"});
  EXPECT_TRUE(missing.Exists("gone.htm")) << "the page still shows where the picture belongs";
}

// A private individual's pictures are not copied and nothing links to them; a public
// individual with the same names keeps the shared entry.
TEST(PhotoPages, PrivateIndividualsShowNoPhotos) {
  // With 1880 as the privacy year, I3, born in 1890, is private, while I2, born in 1867, is
  // public.
  RunSettings s = PhotoLinks();
  s.CheckPrivacy = true;
  s.TextBirthYear = "1880";
  const PhotoSite site(kSmiths,
                       "John /Smith/ (1890) = $young.jpg\r\n"
                       "John /Smith/ (1867) = $old.jpg\r\n"
                       "Mary /Smith/ = $mary.jpg\r\n"
                       "John /Smith/ (1890) = $young2.jpg\r\n",
                       s, {"young.jpg", "old.jpg", "mary.jpg", "young2.jpg"});
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.f.states->photos.PhotoRow[3], 0);
  // Both 1890 entries belong to I3, so the second one's files are held back too.
  for (const char* hidden : {"young.jpg", "young.htm", "young2.jpg", "young2.htm"}) {
    EXPECT_FALSE(site.Exists(hidden)) << hidden;  // every entry of the private person
  }
  EXPECT_TRUE(site.Exists("old.jpg"));
  EXPECT_TRUE(site.Exists("old.htm"));
  const std::string index = site.Page("kwvindex.htm");
  EXPECT_EQ(index.find("young.jpg"), std::string::npos);
  // With young.jpg held back, the legend's sample is old.jpg, the next "$" image in list order.
  EXPECT_NE(index.find("<IMG SRC=\"old.jpg\""), std::string::npos)
      << "the legend takes the first published thumbnail";
  EXPECT_EQ(site.Page("gp0.htm").find("young"), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// ---- Compact tree thumbnails ---------------------------------------------------------

// Person n's parents are 2n and 2n + 1 for every n up to `last` / 2; person n is named
// P<n>, born 2000 less 20 years a generation.
std::string Ancestors(int last) {
  // Builds a full ancestor tree by numbers: person n's father is 2n and mother 2n + 1.
  std::string lines = "0 HEAD\n";
  for (int n = 1; n <= last; ++n) {
    // __builtin_clz counts leading zero bits, so 31 less that count is floor(log2 n): n = 5 gives
    // 29 zeros, generation 2, birth year 1960.
    const int generation = 31 - __builtin_clz(static_cast<unsigned>(n));
    lines += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME P" + std::to_string(n) +
             " /Line/\n1 BIRT\n2 DATE " + std::to_string(2000 - 20 * generation) + "\n";
    // Only persons whose both parents exist get FAMC, and every person but 1 is a spouse in the
    // family numbered n / 2.
    if (2 * n + 1 <= last) lines += "1 FAMC @F" + std::to_string(n) + "@\n";
    if (n > 1) lines += "1 FAMS @F" + std::to_string(n / 2) + "@\n";
  }
  // With last = 15 this writes families F1 to F7, so persons 8 to 15 have no parents.
  for (int n = 1; 2 * n + 1 <= last; ++n) {
    lines += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB @I" + std::to_string(2 * n) +
             "@\n1 WIFE @I" + std::to_string(2 * n + 1) + "@\n";
  }
  return lines + "0 TRLR\n";
}

// A Compact tree with thumbnails, rooted at P1 Line, the root the tree pages start from.
RunSettings Thumbnails() {
  RunSettings s;
  s.Compact = true;
  s.PhotoLinksEnable = true;
  s.CompactThumb = true;
  s.FirstNameText = "P1";
  s.LastNameText = "Line";
  return s;
}

TEST(TreeThumbnails, WithoutADollarImageThePageKeepsItsWidth) {
  // p8.jpg has no "$", so P8 has no thumbnail and both WIDTH=770 marks stay.
  const PhotoSite site(Ancestors(15), "P8 /Line/ = p8.jpg\r\n", Thumbnails(), {"p8.jpg"});
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("tp1.htm");
  EXPECT_EQ(CountMatches(page, "WIDTH=770"), 2u);
  EXPECT_EQ(page.find("p8.jpg"), std::string::npos);
}

TEST(TreeThumbnails, GreatGrandparentsWidenThePageOnce) {
  // P9 and P12 are great-grandparents (8 to 15) with "$" images; the page widens to 790 once for
  // both.
  const PhotoSite site(Ancestors(15),
                       "P9 /Line/ = $p9.jpg\r\nP12 /Line/ = Jane.jpg, $JaneThumb.jpg\r\n",
                       Thumbnails(), {"p9.jpg", "Jane.jpg", "JaneThumb.jpg"});
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("tp1.htm");
  EXPECT_EQ(CountMatches(page, "WIDTH=790"), 2u);
  EXPECT_EQ(CountMatches(page, "WIDTH=770"), 0u);
  // Six ct1 connectors are widened to 50, and P12's thumbnail follows a narrowed ct6 spacer.
  EXPECT_EQ(CountMatches(page, "ct1.gif\" WIDTH=50"), 6u) << "the other six connectors widened";
  EXPECT_EQ(CountMatches(page, "ct6.gif\" WIDTH=15 HEIGHT=55 ALT=\"\">"), 2u);
  EXPECT_NE(
      page.find("ct6.gif\" WIDTH=15 HEIGHT=55 ALT=\"\"><A HREF=\"Jane.htm\" TITLE=\"Photos\"><IMG "
                "SRC=\"JaneThumb.jpg\" ALT=\"Photo\" WIDTH=35 BORDER=0></A></TD>"),
      std::string::npos);
  EXPECT_EQ(site.Problems(), "");

  RunSettings html = Thumbnails();
  // With HtmlExt both the tree page and the photo page it links to end in .html.
  html.HtmlExt = true;
  const PhotoSite longer(Ancestors(15), "P12 /Line/ = Jane.jpg, $JaneThumb.jpg\r\n", html,
                         {"Jane.jpg", "JaneThumb.jpg"});
  EXPECT_NE(longer.Page("tp1.html").find("<A HREF=\"Jane.html\""), std::string::npos);
  EXPECT_TRUE(longer.Exists("Jane.html")) << "the photo page takes the run's extension";
}

TEST(TreeThumbnails, RootParentsAndContinuationPages) {
  // Ancestors(31) gives five generations, so persons 16 to 31 exist and P8 has ancestors beyond
  // the first page.
  const PhotoSite site(Ancestors(31),
                       "P1 /Line/ = $root.jpg\r\nP2 /Line/ = $p2.jpg\r\nP3 /Line/ = $p3.jpg\r\n"
                       "P8 /Line/ = $p8.jpg\r\n",
                       Thumbnails(), {"root.jpg", "p2.jpg", "p3.jpg", "p8.jpg"});
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("tp1.htm");
  // The root's thumbnail sits in a bg.gif cell and cal.gif is absent from the page.
  EXPECT_NE(page.find("<!--thumb--><TD><IMG SRC=\"bg.gif\" ALT=\"\" WIDTH=35 HEIGHT=55><A "
                      "HREF=\"root.htm\" TITLE=\"Photos\"><IMG SRC=\"root.jpg\" ALT=\"Photo\" "
                      "WIDTH=35 BORDER=0></A></TD>"),
            std::string::npos)
      << "the root's thumbnail takes the back arrow's place, and the pruner leaves it";
  EXPECT_EQ(page.find("cal.gif"), std::string::npos);
  // The father's thumbnail follows a 65-wide spacer; the mother's is aligned to the top.
  EXPECT_NE(
      page.find("bg.gif\" WIDTH=65 HEIGHT=55 ALT=\"\"><A HREF=\"p2.htm\" TITLE=\"Photos\"><IMG "
                "SRC=\"p2.jpg\" ALT=\"Photo\" WIDTH=35 BORDER=0></A></TD>"),
      std::string::npos);
  EXPECT_NE(page.find("SRC=\"p3.jpg\" ALT=\"Photo\" WIDTH=35 BORDER=0 ALIGN=\"TOP\"></A></TD>"),
            std::string::npos)
      << "the mother's line hangs from the top";
  EXPECT_NE(page.find("SRC=\"p8.jpg\""), std::string::npos);
  // P8 is also the root of its continuation page: the picture stands beside the half arrow.
  const long continuation = site.f.states->trees.Tree1Page[16];
  const std::string next = site.Page("tp" + std::to_string(continuation) + ".htm");
  EXPECT_NE(
      next.find("calt.gif\" WIDTH=35 HEIGHT=55 BORDER=0></A><A HREF=\"p8.htm\" "
                "TITLE=\"Photos\"><IMG SRC=\"p8.jpg\" ALT=\"Photo\" WIDTH=35 BORDER=0></A></TD>"),
      std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// P2 has a thumbnail at position 2 of tree 1 (root P1), or, with P4 the root of tree 1 and
// P1 the root of tree 2, only in tree 2; the template lacks that row's marker.
TEST(TreeThumbnails, ATemplateWithoutTheRowMarkerEndsTheRun) {
  // In tree 2, P1 is the root of the second tree while tree 1 starts at P4, so P2's thumbnail row
  // appears only there.
  for (const int tree : {1, 2}) {
    RunSettings s = Thumbnails();
    s.PhotoLinksText = "P2 /Line/ = $p2.jpg\r\n";
    if (tree == 2) {
      s.FirstNameText = "P4";
      s.RootFirstName[2] = "P1";
      s.RootLastName[2] = "Line";
    }
    RunFixture f(Gedcom(Ancestors(7)), s);
    std::string compact = ReadFile(f.folder / "kinwvr36.kwd");
    // The replacement has the same eight characters as "<!--6-->", so the rest of the template
    // stays in place.
    compact.replace(compact.find("<!--6-->"), 8, "<!--x-->");
    WriteFile(f.folder / "kinwvr36.kwd", compact);
    EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
    // rfind from position 0 checks that the message starts with the expected prefix, which differs
    // between the two trees.
    EXPECT_EQ(f.run->AbortMessage.rfind(tree == 1 ? "Error 5 - PTCT." : "Error 5 - PTC234T.", 0),
              0u)
        << f.run->AbortMessage;
  }
}

// Media links: which files an individual's OBJE structures name, and the plain names
// their copies get.
TEST(MediaPhotos, LinkedFilesAndTheirNames) {
  PhotoState photos;
  // M1's file is a Windows path whose form is jpg.
  photos.mediaRecords["M1"] = {{"C:\\FTM\\a.jpg", "jpg", false}};
  // Three files come back: one.gif, two and M1's file, which is the primary one. cited.jpg, under
  // BIRT, and @M9@, with no record, are not among them.
  const std::vector<MediaFile> files = LinkedMediaFiles(
      "INDI\n1 OBJE\n2 FORM gif\n2 FILE one.gif\n2 FILE two\n3 FORM image/png\n"
      "1 BIRT\n2 OBJE\n3 FILE cited.jpg\n1 OBJE @M1@\n2 _PRIM Y\n1 OBJE @M9@\n",
      photos);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].file, "one.gif");
  EXPECT_TRUE(IsPictureFile(files[0]));
  // A FORM one level below a FILE line belongs to that file; one.gif takes the gif FORM beside its
  // FILE line.
  EXPECT_EQ(files[1].form, "image/png");
  EXPECT_TRUE(IsPictureFile(files[1]));
  EXPECT_TRUE(files[2].primary);
  EXPECT_FALSE(IsPictureFile({"movie.mp4", "", false}));
  // A pdf form rules the file out even though its name ends in .jpg.
  EXPECT_FALSE(IsPictureFile({"scan.jpg", "pdf", false}));

  // Folders are dropped and each run of characters outside the allowed set becomes one underscore:
  // "$ (" in Ann's name gives one "_" and ")" another.
  EXPECT_EQ(SafeImageName("C:\\FTM\\Photo of John.JPG", "jpg"), "Photo_of_John.JPG");
  EXPECT_EQ(SafeImageName("media/Ann$ (1).png", "png"), "Ann_1_.png");
  // A name without an extension takes the form as its extension.
  EXPECT_EQ(SafeImageName("scans/portrait", "gif"), "portrait.gif");
  // The two bytes of the accented letter become a single underscore, and ".jpeg" is kept with a
  // jpg form.
  EXPECT_EQ(SafeImageName("G\xC3\xB6ran.jpeg", "jpg"), "G_ran.jpeg");
}

}  // namespace
}  // namespace kinweave
