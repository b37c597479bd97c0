#include "pages/page_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>

#include "pages/output_names.h"
#include "run/page_store.h"
#include "test_support.h"

namespace kinweave {
namespace {

// The searches anchor on a needle's rarest character; whatever the anchor, they must give
// the answer of a plain search, from every start position.
TEST(TextSearch, AnchoredSearchesGiveThePlainAnswer) {
  const std::string base =
      "<TD><!hc9><A HREF=\"ahn12href\">ahn12text1</A> x!y ahN12TEXT1 kwvindex.htm KWVINDEX.html";
  const std::vector<std::string> needles = {
      "<!hc9>", "ahn12text1", "!y", "kwvindex.htm", "x", "<A HREF=\"", "1</A>", "missing", "html",
      "l",      "`",          "@",  "AHN12TEXT"};
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // Long enough that the searches go through it in blocks, with near misses at the block
  // edges and bytes that only match a letter once their case bit is set.
  std::string text = "@`[{";
  for (int copy = 0; copy < 6; ++copy) text += std::string(copy * 3, 'a') + base + "\xC3\xA9";
  text += "aHN12TEXT";
  for (const std::string& needle : needles) {
    for (std::size_t from = 0; from <= text.size(); ++from) {
      EXPECT_EQ(FindExact(text, needle, from), text.find(needle, from)) << needle << " " << from;
      EXPECT_EQ(FindNoCase(text, needle, from), lower(text).find(lower(needle), from))
          << needle << " " << from;
    }
  }
}

// While a step edits the page anywhere, in any order, the finder gives what a search from
// the start would: markers that begin alike, edits that make or break a marker (also
// across the edit's edges), markers that stand twice or not at all.
TEST(TextSearch, MarkerFinderFollowsEveryEdit) {
  const std::vector<std::string> markers = {"chilname3",     "chilhref3", "chil3", "<!--c3-->",
                                            "childeatplac3", "ab",        "abab"};
  const std::string pieces[] = {"chil", "name3", "href3",     "3",        "<!--c", "-->",
                                "ab",   "x",     "chilname3", "deatplac", "c",     ""};
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  auto piecesText = [&](int count) {
    std::string made;
    for (int i = 0; i < count; ++i) made += pieces[next(std::size(pieces))];
    return made;
  };
  for (int page = 0; page < 300; ++page) {
    std::string text = piecesText(static_cast<int>(next(60)));
    MarkerFinder finder(text, {markers.begin(), markers.end()});
    for (int edit = 0; edit < 12; ++edit) {
      for (std::size_t i = 0; i < markers.size(); ++i) {
        ASSERT_EQ(finder.Find(i), text.find(markers[i])) << text << " " << markers[i];
      }
      const std::size_t at = next(static_cast<std::uint32_t>(text.size() + 1));
      const std::size_t width = next(12);
      text.replace(at, std::min(width, text.size() - at), piecesText(static_cast<int>(next(3))));
      finder.Edited(at);
    }
  }
}

TEST(PageStore, EveryRewriteAddsOneLineBreakAndPagesReachTheFolder) {
  PageStore store;
  PageText page;
  page.text = "<HTML>marker</HTML>";
  page.WritePage(store, "gp12.htm");
  for (int touch = 0; touch < 2; ++touch) {
    page.ReadWhole(store, "gp12.htm");
    store.Delete("gp12.htm");
    EXPECT_FALSE(store.Exists("gp12.htm"));
    page.WritePage(store, "gp12.htm");
  }
  EXPECT_EQ(store.Read("gp12.htm"), "<HTML>marker</HTML>\r\n\r\n\r\n");

  store.Append("np1.htm", "<BR>");
  store.Append("np1.htm", "</BODY>");
  testing::TempFolder folder;
  store.WriteTo(folder.path());
  EXPECT_EQ(testing::ReadFile(folder / "gp12.htm"), "<HTML>marker</HTML>\r\n\r\n\r\n");
  EXPECT_EQ(testing::ReadFile(folder / "np1.htm"), "<BR></BODY>");
  EXPECT_THROW(store.Read("missing.htm"), RunError);

  // A link in a page's place is not followed out of the folder.
  testing::TempFolder elsewhere;
  testing::WriteFile(elsewhere / "kept.txt", "kept");
  std::filesystem::remove(folder / "np1.htm");
  std::filesystem::create_symlink(elsewhere / "kept.txt", folder / "np1.htm");
  store.Write("np1.htm", "<BR>");
  EXPECT_THROW(store.WriteTo(folder.path()), RunError);
  EXPECT_EQ(testing::ReadFile(elsewhere / "kept.txt"), "kept");
}

TEST(PageText, ReplacementIgnoresLetterCase) {
  PageText page;
  page.text = "<TITLE>HusbName</TITLE><B>husbname</B><I>HUSBNAME</I>";
  EXPECT_TRUE(page.ReplaceFirst("husbname", "Ann"));
  EXPECT_EQ(page.text, "<TITLE>Ann</TITLE><B>husbname</B><I>HUSBNAME</I>");
  EXPECT_EQ(page.ReplaceAll("HUSBname", "Lee"), 2u);
  EXPECT_EQ(page.text, "<TITLE>Ann</TITLE><B>Lee</B><I>Lee</I>");
  EXPECT_FALSE(page.ReplaceFirst("absent", "x"));
}

TEST(PageText, CutAtDropsTheMarkerAndJoinPutsTheValueInItsPlace) {
  const CutPage cut = CutAt("abc--12--def", 3, 6);
  EXPECT_EQ(cut.left, "abc");
  EXPECT_EQ(cut.right, "def");
  EXPECT_EQ(Join(cut.left, "XY", cut.right), "abcXYdef");
}

TEST(OutputNames, NamesAndLinksUseThePageExtension) {
  EXPECT_EQ(MasterIndexPageName(".html"), "kwvindex.html");
  EXPECT_EQ(LetterPageName('9', ".htm"), "ip9.htm");
  EXPECT_EQ(GroupPageName(12, ".htm"), "gp12.htm");
  EXPECT_EQ(GroupPageLink(12, ".html"), "gp10.html#head2");
  EXPECT_EQ(GroupPageLink(4, ".htm"), "gp0.htm#head4");
  EXPECT_EQ(TreePageName(1, 7, ".htm"), "tp7.htm");
  EXPECT_EQ(TreePageName(3, 2, ".html"), "t3p2.html");
  EXPECT_EQ(NotePageName(5, ".htm"), "np5.htm");
  EXPECT_EQ(SourcePageName(5, ".htm"), "sp5.htm");
  EXPECT_EQ(PhotoPageBase("grandpa$.jpg"), "grandpa");
  EXPECT_EQ(SupportFileName(25), "kinwvr25.kwd");
  EXPECT_EQ(FirstRunCopyName(115), "kinwvr115.kwc");
}

}  // namespace
}  // namespace kinweave
