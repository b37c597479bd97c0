// Ancestor tree pages: numbering, cell text, page assembly and the pruning of the Classic,
// Compact and Vertical styles.
#include <gtest/gtest.h>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "gedcom/tables.h"
#include "gedcom/text_decoder.h"
#include "pages/tree/tree_cells.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_queries.h"
#include "pages/tree/tree_steps.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::CountMatches;
using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;

enum class Style { Classic, Compact, Vertical };

RunSettings Settings(Style style) {
  RunSettings s;
  s.Classic = style == Style::Classic;
  s.Compact = style == Style::Compact;
  s.Vertical = style == Style::Vertical;
  return s;
}

struct Site : testing::SmallSite {
  Site(const std::string& lines, RunSettings settings) : SmallSite(lines, std::move(settings)) {}
  long PageOf(long person, int tree = 1) const { return TreePageOf(f.states->trees, person, tree); }
  long PositionOf(long person, int tree = 1) const {
    return TreePositionOf(f.states->trees, person, tree);
  }
};

// A GEDCOM family: person n with its parents' family, given as lines.
struct Tree {
  std::string lines = "0 HEAD\n";
  void Person(int n, const std::string& name, int childOf = 0, const std::string& extra = {}) {
    lines += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME " + name + "\n" + extra;
    if (childOf != 0) lines += "1 FAMC @F" + std::to_string(childOf) + "@\n";
  }
  void Family(int f, int husband, int wife) {
    lines += "0 @F" + std::to_string(f) + "@ FAM\n";
    if (husband != 0) lines += "1 HUSB @I" + std::to_string(husband) + "@\n";
    if (wife != 0) lines += "1 WIFE @I" + std::to_string(wife) + "@\n";
  }
  std::string Text() const { return lines + "0 TRLR\n"; }
};

// Person n's parents are 2n and 2n + 1 (family n) for every n below `last`; `missing`
// persons are left out of the file. Person 1 is the youngest, born last.
Tree Ahnentafel(int last, std::initializer_list<int> missing = {}) {
  auto absent = [&](int n) {
    return std::find(missing.begin(), missing.end(), n) != missing.end();
  };
  Tree t;
  auto hasParents = [&](int n) {
    return 2 * n + 1 <= last && !(absent(2 * n) && absent(2 * n + 1));
  };
  for (int n = 1; n <= last; ++n) {
    if (absent(n)) continue;
    const int parents = hasParents(n) ? n : 0;
    const std::string born =
        "1 BIRT\n2 DATE " + std::to_string(2000 - 20 * (31 - __builtin_clz(n))) + "\n";
    std::string fams;
    if (n > 1) fams = "1 FAMS @F" + std::to_string(n / 2) + "@\n";
    t.Person(n, "P" + std::to_string(n) + " /Line/", parents, born + fams);
  }
  for (int n = 1; 2 * n + 1 <= last; ++n) {
    if (hasParents(n)) t.Family(n, absent(2 * n) ? 0 : 2 * n, absent(2 * n + 1) ? 0 : 2 * n + 1);
  }
  return t;
}

// ---- Numbering ----------------------------------------------------------------------

TEST(TreeNumbering, FifteenPositionsAPageAndContinuationsBreadthFirst) {
  // Five generations: the great-grandparents 8..15 each continue on a page of their own.
  const Site site(Ahnentafel(31).Text(), Settings(Style::Compact));
  ASSERT_EQ(site.end, RunEnd::Success);
  for (int n = 1; n <= 15; ++n) {
    EXPECT_EQ(site.PageOf(n), 1) << n;
    EXPECT_EQ(site.PositionOf(n), n) << n;
  }
  // The parents of position 8 open page 2, those of 9 page 3, ... of 15 page 9.
  for (int n = 16; n <= 31; ++n) {
    EXPECT_EQ(site.PageOf(n), n / 2 - 6) << n;
    EXPECT_EQ(site.PositionOf(n), 2 + n % 2) << n;
  }
  EXPECT_TRUE(site.Exists("tp9.htm"));
  EXPECT_FALSE(site.Exists("tp10.htm"));
  EXPECT_EQ(site.Problems(), "");
}

TEST(TreeNumbering, MissingParentsAndTheNextFreeContinuationPage) {
  // No father (2) for the root; the great-grandparent 9 has parents but 8 does not.
  Tree t = Ahnentafel(19, {2, 4, 5, 8, 9, 10, 11, 16, 17});
  const Site site(t.Text(), Settings(Style::Compact));
  ASSERT_EQ(site.end, RunEnd::Success);
  EXPECT_EQ(site.PositionOf(3), 3);
  EXPECT_EQ(site.PositionOf(6), 6);
  EXPECT_EQ(site.PositionOf(12), 12);
  EXPECT_EQ(site.PageOf(18), 0) << "the parents of 9 are not in the file";

  Tree u = Ahnentafel(19, {16, 17});  // 8 has no parents, 9 has: 9's page is page 2
  const Site second(u.Text(), Settings(Style::Compact));
  EXPECT_EQ(second.PageOf(18), 2);
  EXPECT_EQ(second.PositionOf(18), 2);
  EXPECT_EQ(second.PageOf(19), 2);

  Tree lone;
  lone.Person(1, "Lone /Root/");
  const Site alone(lone.Text(), Settings(Style::Compact));
  EXPECT_EQ(alone.PageOf(1), 1);
  EXPECT_TRUE(alone.Exists("tp1.htm"));
  EXPECT_FALSE(alone.Exists("tp2.htm"));
}

// A person reached by two routes stands at both places; their ancestors are drawn at the
// first place in Ahnentafel order, and a later place links there.
constexpr Style kStyles[] = {Style::Classic, Style::Compact, Style::Vertical};

bool Has(const std::string& page, const std::string& text) {
  return page.find(text) != std::string::npos;
}

// Cousins marry: the root's father's father (4) and mother's mother (7) are siblings, so
// their parents 8 and 9 come at positions 8 and 9 and again at 14 and 15.
TEST(RepeatedAncestors, CousinMarriage) {
  Tree t;
  t.Person(1, "Root /Kin/", 1);
  t.Person(2, "Dad /Kin/", 2, "1 FAMS @F1@\n");
  t.Person(3, "Mum /Kin/", 3, "1 FAMS @F1@\n");
  t.Person(4, "Grandpa /Kin/", 4, "1 FAMS @F2@\n");
  t.Person(5, "Grandma /Kin/", 0, "1 FAMS @F2@\n");
  t.Person(6, "Opa /Far/", 0, "1 FAMS @F3@\n");
  t.Person(7, "Oma /Kin/", 4, "1 FAMS @F3@\n");
  t.Person(8, "Elder /Kin/", 6, "1 FAMS @F4@\n");
  t.Person(9, "Eldress /Kin/", 0, "1 FAMS @F4@\n");
  t.Person(12, "Eldest /Kin/", 0, "1 FAMS @F6@\n");
  t.Family(1, 2, 3);
  t.Family(2, 4, 5);
  t.Family(3, 6, 7);
  t.Family(4, 8, 9);
  t.Family(6, 12, 0);
  for (const Style style : kStyles) {
    const Site site(t.Text(), Settings(style));
    ASSERT_EQ(site.end, RunEnd::Success);
    EXPECT_EQ(site.PositionOf(8), 8) << "the first place, where the line goes on";
    EXPECT_EQ(site.PageOf(12), 2);
    EXPECT_EQ(site.PositionOf(7), 7);
    const std::string page = site.Page("tp1.htm");
    EXPECT_NE(page.find(">Elder Kin<"), page.rfind(">Elder Kin<")) << "shown at 8 and at 14";
    EXPECT_NE(page.find(">Eldress Kin<"), page.rfind(">Eldress Kin<")) << "at 9 and at 15";
    EXPECT_TRUE(Has(page, "\"tp2.htm#ahn1treeanchor\"")) << "8's arrow";
    EXPECT_TRUE(
        Has(page, "\"tp1.htm#ahn8treeanchor\" TITLE=\"Ancestors of Elder Kin: see page 1\""))
        << "14's arrow leads to the first place";
    EXPECT_FALSE(site.Exists("tp3.htm")) << "one continuation page";
    EXPECT_EQ(site.Problems(), "");
  }
}

// Half-siblings at great-grandparent cells: 8 and 9 share a father but not a mother.
// Each cell has its own continuation page with that cell's own parents; the shared father
// is drawn on the first and linked from the second.
TEST(RepeatedAncestors, HalfSiblingsAtGreatGrandparentCells) {
  Tree t;
  t.Person(1, "Root /Kin/", 1);
  t.Person(2, "Dad /Kin/", 2, "1 FAMS @F1@\n");
  t.Person(4, "Grandpa /Kin/", 4, "1 FAMS @F2@\n");
  t.Person(8, "Half /One/", 10, "1 FAMS @F4@\n");
  t.Person(9, "Half /Two/", 11, "1 FAMS @F4@\n");
  t.Person(20, "Sire /One/", 20, "1 FAMS @F10@\n1 FAMS @F11@\n");
  t.Person(21, "Ada /Bride/", 0, "1 FAMS @F10@\n");
  t.Person(22, "Bea /Bride/", 0, "1 FAMS @F11@\n");
  t.Person(40, "Old /One/", 0, "1 FAMS @F20@\n");
  t.Family(1, 2, 0);
  t.Family(2, 4, 0);
  t.Family(4, 8, 9);
  t.Family(10, 20, 21);
  t.Family(11, 20, 22);
  t.Family(20, 40, 0);
  for (const Style style : kStyles) {
    const Site site(t.Text(), Settings(style));
    ASSERT_EQ(site.end, RunEnd::Success);
    EXPECT_EQ(site.PageOf(21), 2);
    EXPECT_EQ(site.PageOf(22), 3) << "the second wife on the page of her own child";
    EXPECT_EQ(site.PageOf(40), 2);
    const std::string second = site.Page("tp3.htm");
    EXPECT_TRUE(Has(second, "<TITLE>Half Two, b:  - </TITLE>")) << "titled by its first cell";
    EXPECT_TRUE(Has(second, ">Half Two<"));
    EXPECT_TRUE(Has(second, ">Bea Bride<"));
    EXPECT_FALSE(Has(second, ">Ada Bride<"));
    EXPECT_FALSE(Has(second, ">Old One<")) << "drawn above the first place only";
    EXPECT_TRUE(Has(second, ">Sire One<"));
    EXPECT_TRUE(Has(second, "\"tp2.htm#ahn2treeanchor\"")) << "the father's first place";
    EXPECT_TRUE(Has(second, ">see page 2</A>")) << "in the father's cell above the repeat";
    EXPECT_TRUE(Has(second, "\"gp10.htm#head1\"")) << "the family of this place";
    EXPECT_TRUE(Has(site.Page("tp1.htm"), "\"tp3.htm#ahn1treeanchor\""));
    EXPECT_EQ(site.Problems(), "");
  }
}

// A woman whose first place is a great-grandparent cell with its continuation page comes
// again deeper, as the mother of another great-grandparent: her later place shows her with
// a link back, and her parents stay on the page of her first place.
TEST(RepeatedAncestors, WomanPlacedAgainAfterHerContinuationPage) {
  Tree t;
  t.Person(1, "Root /Kin/", 1);
  t.Person(2, "Dad /Kin/", 2, "1 FAMS @F1@\n");
  t.Person(3, "Mum /Kin/", 3, "1 FAMS @F1@\n");
  t.Person(4, "Grandpa /Kin/", 4, "1 FAMS @F2@\n");
  t.Person(7, "Granny /Kin/", 5, "1 FAMS @F3@\n");
  t.Person(8, "Elder /Kin/", 6, "1 FAMS @F4@\n");
  t.Person(15, "Wilma /Twice/", 7, "1 FAMS @F5@\n1 FAMS @F6@\n");
  t.Person(16, "Husband /One/", 0, "1 FAMS @F6@\n");
  t.Person(30, "Her /Father/", 0, "1 FAMS @F7@\n");
  t.Family(1, 2, 3);
  t.Family(2, 4, 0);
  t.Family(3, 0, 7);
  t.Family(4, 8, 0);
  t.Family(5, 0, 15);
  t.Family(6, 16, 15);
  t.Family(7, 30, 0);
  for (const Style style : kStyles) {
    const Site site(t.Text(), Settings(style));
    ASSERT_EQ(site.end, RunEnd::Success);
    EXPECT_EQ(site.PageOf(15), 1);
    EXPECT_EQ(site.PositionOf(15), 15);
    EXPECT_EQ(site.PageOf(16), 2) << "8's father";
    EXPECT_EQ(site.PageOf(30), 3) << "her parents, on the page of her first place";
    EXPECT_TRUE(Has(site.Page("tp1.htm"), ">Wilma Twice<"));
    const std::string page2 = site.Page("tp2.htm");
    EXPECT_TRUE(Has(page2, ">Wilma Twice<")) << "8's mother";
    EXPECT_TRUE(Has(page2, "\"tp1.htm#ahn15treeanchor\"") && Has(page2, "see page 1"));
    EXPECT_TRUE(Has(site.Page("tp3.htm"), "\"tp1.htm#ahn15aranchor\""));
    EXPECT_FALSE(site.Exists("tp4.htm"));
    EXPECT_EQ(site.Problems(), "");
  }
}

// Bad data: a person among their own ancestors. The line ends where they come again, with
// one conversion flag and a notice naming them; the root's cell is filled.
// A tree page is finished as soon as the last person placed on it has been read. With
// the records in reverse order each page's first person comes last, and with a repeated
// ancestor a person stands on two pages: every cell is still filled.
TEST(RepeatedAncestors, EveryCellIsFilledWhateverTheRecordOrder) {
  Tree t = Ahnentafel(63);
  const std::string husband = "1 HUSB @I48@";
  t.lines.replace(t.lines.find(husband), husband.size(), "1 HUSB @I40@");  // 40 again
  std::vector<std::string> records;
  for (std::size_t at = t.lines.find("0 @"); at != std::string::npos;) {
    const std::size_t next = t.lines.find("\n0 @", at);
    records.push_back(t.lines.substr(at, next == std::string::npos ? next : next + 1 - at));
    at = next == std::string::npos ? next : next + 1;
  }
  std::string reversed = "0 HEAD\n";
  for (auto record = records.rbegin(); record != records.rend(); ++record) reversed += *record;
  for (const Style style : kStyles) {
    const Site site(reversed + "0 TRLR\n", Settings(style));
    ASSERT_EQ(site.end, RunEnd::Success);
    std::string pages;
    for (long page = 1; site.Exists("tp" + std::to_string(page) + ".htm"); ++page) {
      pages += site.Page("tp" + std::to_string(page) + ".htm");
    }
    for (int n = 1; n <= 63; ++n) {
      if (n == 48) continue;  // no longer anyone's parent
      EXPECT_TRUE(Has(pages, "P" + std::to_string(n) + " Line")) << n << " " << int(style);
    }
    EXPECT_EQ(site.Problems(), "");
  }
}

TEST(RepeatedAncestors, LoopsEndTheirLine) {
  struct Case {
    const char* what;
    Tree tree;
    const char* looping;
    const char* link;  // the later place's link to the first
  };
  Tree self;  // the root is its own father
  self.Person(1, "Root /Loop/", 1, "1 FAMS @F1@\n");
  self.Person(2, "Wife /Loop/", 0, "1 FAMS @F1@\n");
  self.Family(1, 1, 2);
  Tree pair;  // 2's father 4 has 2 as his father
  pair.Person(1, "Root /Loop/", 1);
  pair.Person(2, "Dad /Loop/", 2, "1 FAMS @F1@\n1 FAMS @F3@\n");
  pair.Person(4, "Grandpa /Loop/", 3, "1 FAMS @F2@\n");
  pair.Person(6, "Other /Loop/", 0, "1 FAMS @F3@\n");
  pair.Family(1, 2, 0);
  pair.Family(2, 4, 0);
  pair.Family(3, 2, 6);
  const Case cases[] = {{"self-parent", self, "Root Loop (@I1@)", "\"tp1.htm#ahn1treeanchor\""},
                        {"two-person loop", pair, "Dad Loop (@I2@)", "\"tp1.htm#ahn2treeanchor\""}};
  for (const Case& c : cases) {
    for (const Style style : kStyles) {
      const Site site(c.tree.Text(), Settings(style));
      ASSERT_EQ(site.end, RunEnd::Success) << c.what;
      EXPECT_EQ(site.f.run->ConversionFlagCount.load(), 1) << c.what;
      int notices = 0;
      for (const auto& [kind, text] : site.f.ui.messages) {
        if (kind == MessageKind::Notice && Has(text, c.looping)) ++notices;
      }
      EXPECT_EQ(notices, 1) << c.what;
      const std::string page = site.Page("tp1.htm");
      EXPECT_TRUE(Has(page, ">Root Loop<")) << c.what << ": the root's cell";
      EXPECT_TRUE(Has(page, c.link)) << c.what;
      EXPECT_FALSE(site.Exists("tp2.htm")) << c.what;
      EXPECT_EQ(site.Problems(), "") << c.what;
    }
  }
}

// Each of trees 2 to 4 is drawn when its own root is found, whatever the trees before it.
TEST(TreeNumbering, TreesTwoToFourEachNeedOnlyTheirOwnRoot) {
  RunSettings s = Settings(Style::Compact);
  s.RootFirstName[3] = "P2";
  const Site skipped(Ahnentafel(7).Text(), s);
  ASSERT_EQ(skipped.end, RunEnd::Success);
  EXPECT_EQ(skipped.PageOf(2, 3), 1);
  EXPECT_TRUE(skipped.Exists("t3p1.htm"));
  EXPECT_EQ(skipped.Problems(), "");

  s.RootFirstName[2] = "P3";
  const Site named(Ahnentafel(7).Text(), s);
  EXPECT_EQ(named.PageOf(3, 2), 1);
  EXPECT_EQ(named.PositionOf(6, 2), 2);
  EXPECT_EQ(named.PositionOf(2, 3), 1);
  EXPECT_TRUE(named.Exists("t2p1.htm"));
  EXPECT_TRUE(named.Exists("t3p1.htm"));
  EXPECT_EQ(named.Problems(), "");

  // Tree 3's root is not found: tree 4 is drawn all the same.
  s.FirstNameText = "P4";  // P2 stands in no other drawn tree
  s.RootFirstName[3] = "Nobody";
  s.RootFirstName[4] = "P2";
  const Site unfound(Ahnentafel(7).Text(), s);
  ASSERT_EQ(unfound.end, RunEnd::Success);
  EXPECT_FALSE(unfound.Exists("t3p1.htm"));
  EXPECT_TRUE(unfound.Exists("t4p1.htm"));
  EXPECT_EQ(unfound.Problems(), "");
}

// A straight paternal line of 6,020 generations fills three generations a page: page
// numbers run past 2000 and every page is finished.
TEST(TreeNumbering, MoreThanTwoThousandPages) {
  Tree t;
  constexpr int kGenerations = 6020;
  for (int n = 1; n <= kGenerations; ++n) {
    t.Person(n, "G" + std::to_string(n) + " /Long/", n < kGenerations ? n : 0,
             n > 1 ? "1 FAMS @F" + std::to_string(n - 1) + "@\n" : "");
  }
  for (int n = 1; n < kGenerations; ++n) t.Family(n, n + 1, 0);
  RunSettings s = Settings(Style::Compact);
  s.FirstNameText = "G1";
  const Site site(t.Text(), s);
  ASSERT_EQ(site.end, RunEnd::Success);
  // Page p holds generations 3p - 2 (its root) to 3p + 1.
  EXPECT_EQ(site.PageOf(6017), 2006);
  EXPECT_EQ(site.PositionOf(6017), 2);
  EXPECT_EQ(site.PageOf(kGenerations), 2007);
  EXPECT_NE(site.Page("tp2007.htm").find("\"tp2006.htm#ahn8aranchor\""), std::string::npos);
  EXPECT_NE(site.Page("tp2006.htm").find("\"tp2007.htm#ahn1treeanchor\""), std::string::npos);
  EXPECT_EQ(site.Problems(), "") << "every page pruned, every arrow resolves";
}

// ---- Cell text ----------------------------------------------------------------------

CurrentRecord Named(const std::string& display, const std::string& given1 = "",
                    const std::string& given2 = "", const std::string& surname = "") {
  CurrentRecord c;
  c.DisplayName = display;
  c.GivenName1 = given1;
  c.GivenName2 = given2;
  c.Surname = surname;
  return c;
}

TEST(TreeCellText, NamesFitTheirWidth) {
  EXPECT_NEAR(PropLength("Wil"), 0.65, 1e-9);
  EXPECT_NEAR(PropLength(std::string(26, 'W')), 11.7, 1e-9);
  EXPECT_NEAR(PropLength(std::string(250, 'i')), 25.0, 1e-9) << "long texts are measured too";

  const std::string w25(25, 'W');
  EXPECT_EQ(NameLine(Named(w25), 6.4), w25) << "25 characters are not measured";
  EXPECT_EQ(NameLine(Named(std::string(27, 'i')), 6.4), std::string(27, 'i'));
  const std::string shortened = NameLine(Named(std::string(26, 'W'), "WWWW", "WWWW", "WWWW"), 6.4);
  EXPECT_LT(shortened.size(), 26u);
  EXPECT_EQ(shortened.rfind("WWWW"), shortened.size() - 4) << "the surname stays: " << shortened;
  // The middle name is cut first; with no middle name the first name.
  // Too wide: first, middle and surname, then the middle name loses letters.
  const std::string cut = NameLine(Named("Bartholomew Maximilian Wolfgang Montgomery",
                                         "Bartholomew", "Maximilian", "Montgomery"),
                                   6.4);
  EXPECT_EQ(cut, "Bartholomew Maximili Montgomery");
  // Without a middle name the cascade keeps both blanks.
  EXPECT_EQ(NameLine(Named("Maximiliano-Bartholomew-Wolfgang Montgomery", "Maximiliano", "",
                           "Montgomery"),
                     6.4),
            "Maximiliano  Montgomery");
}

// Accented letters are measured as their base letters and never cut in half.
TEST(TreeCellText, AccentedNamesAreCutByWholeCharacters) {
  EXPECT_DOUBLE_EQ(PropLength("\xC3\x85sa \xC3\x98"), PropLength("Asa O"));
  CurrentRecord c;
  c.GivenName1 = "\xC3\x85s\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB";
  c.Surname = "\xC3\x98yvindsd\xC3\xB3ttir\xC3\x85ngstr\xC3\xB6m";
  c.DisplayName = c.GivenName1 + " " + c.Surname;
  for (const double limit : {1.0, 2.0, 3.0, 4.0}) {
    TextDecoder check(Charset::Utf8);
    const std::string line = NameLine(c, limit);
    EXPECT_EQ(check.Decode(line, true), line) << limit;
    EXPECT_EQ(check.invalid(), 0) << limit;
  }
}

TEST(TreeCellText, BirthAndDeathLines) {
  EXPECT_EQ(EventLine("b.", {"1850", "Boston", "Boston", "Boston"}, 6.4), "b.1850 Boston");
  EXPECT_EQ(EventLine("b.", {"", "Boston", "Boston", "Boston"}, 6.4), "b.cccc Boston")
      << "the year's place is kept for the blanks";
  EXPECT_EQ(EventLine("b.", {}, 6.4), "b. ");
  EXPECT_EQ(EventLine("d.", {}, 6.4), "d. ");
  EXPECT_EQ(EventLine("b.", {" Private", "", "", ""}, 6.4), "b. Private ");
  // Four parts: town, the second part, last part; then town and last part; then cut.
  // (A browser shows the doubled blanks of the shortened lines as one.)
  EXPECT_EQ(EventLine("b.", {"1850", "Salem, Essex, Massachusetts, USA", "Salem", "USA"}, 6.4),
            "b.1850  Salem,  Essex, USA");
  EXPECT_EQ(EventLine("b.",
                      {"1850", "Westminster, Middlesex, England, United Kingdom", "Westminster",
                       "United Kingdom"},
                      6.4),
            "b.1850  Westminste,  United Kingdom");
  EXPECT_EQ(
      EventLine("b.", {"1850", "<Town> & Whenby, Yorkshire", "<Town> & Whenby", "Yorkshire"}, 6.4),
      "b.1850  &lt;Town&gt; &amp; &#87;henb,  Yorkshire")
      << "encoded after the cut";

  CurrentRecord c;
  c.BirthDateText = "Chr. 12 MAY 1850";
  c.ChrDateText = "12 MAY 1850";
  EXPECT_EQ(BirthPrefix(c), "chr.");
  c.ChrDateText.clear();
  EXPECT_EQ(BirthPrefix(c), "b.");
}

// ---- Pages --------------------------------------------------------------------------

TEST(TreePages, TitleGroupLinksAndTheExtension) {
  Tree t;
  t.Person(1, "John /Smith/", 3,
           "1 BIRT\n2 DATE 1950\n2 PLAC Springfield, Sangamon, Illinois\n1 FAMS @F2@\n");
  t.Person(2, "Adam /Smith/", 0, "1 FAMS @F1@\n1 FAMS @F3@\n");
  t.Person(3, "Eve /Jones/", 0, "1 FAMS @F3@\n");
  t.Person(4, "Lilith /Other/", 0, "1 FAMS @F1@\n");
  t.Person(5, "Jane /Doe/", 0, "1 FAMS @F2@\n");
  t.Family(1, 2, 4);  // Adam's first marriage: not John's parents
  t.Family(2, 1, 5);
  t.Family(3, 2, 3);
  RunSettings s = Settings(Style::Classic);
  s.FirstNameText = "John";
  s.HtmlExt = true;
  const Site site(t.Text(), s);
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string page = site.Page("tp1.html");
  EXPECT_NE(page.find("<TITLE>John Smith, b: 1950 - Springfield, Illinois</TITLE>"),
            std::string::npos);
  EXPECT_NE(page.find("<A HREF=\"gp0.html#head2\""), std::string::npos) << "John's own family";
  EXPECT_NE(page.find("<A HREF=\"gp0.html#head3\""), std::string::npos)
      << "Adam's second family, the one with Eve in the tree";
  EXPECT_EQ(page.find("gp0.html#head1"), std::string::npos);
  EXPECT_NE(page.find("kwvindex.html"), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// The great-grandparent at position 12 of page 3 whose parents open page 9, in trees 1
// and 2: the arrows lead both ways.
TEST(TreePages, ArrowsBetweenAPageAndItsContinuation) {
  for (const int tree : {1, 2}) {
    RunFixture f(Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME Child /Line/\n1 FAMC @F1@\n"
                        "0 @I2@ INDI\n1 NAME Father /Line/\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I2@\n"
                        "0 TRLR\n"),
                 Settings(Style::Classic));
    kinweave::Run& run = *f.run;
    testing::ReadStructure(f);
    TreeState& p = f.states->trees;
    auto place = [&](long person, long page, long position) {
      if (tree == 1) {
        p.Tree1Page[person] = static_cast<Long>(page);
        p.Tree1Position[person] = static_cast<Long>(position);
      } else {
        p.TreePage[person][tree] = static_cast<Long>(page);
        p.TreePosition[person][tree] = static_cast<Long>(position);
      }
    };
    p.roots.others[2] = 2;  // trees 2 and 1 are numbered
    TreePagePlan(run, p);
    place(1, 3, 12);
    place(2, 9, 2);
    TreeLayout& layout = LayoutOf(p, tree);
    EnsurePage(layout, 9);
    layout.continuations[3][12] = 9;
    layout.cells[9][2] = 2;
    run.current.CurrentPerson = 1;
    run.current.DisplayName = "Child Line";
    if (tree == 1) {
      AncesTreeGen(run, p, f.states->photos);
      AncesTreeGen2(run, p, f.states->photos);
    } else {
      AncesTree234Gen(run, p, f.states->photos, tree);
      AncesTree234Gen2(run, p, f.states->photos, tree);
    }
    PruneTreePages(run, p);  // the pages are made from their cells' changes when finished
    const std::string prefix = tree == 1 ? "tp" : "t2p";
    const std::string from = run.pages.Read(prefix + "3.htm");
    const std::string to = run.pages.Read(prefix + "9.htm");
    EXPECT_NE(from.find("\"" + prefix + "9.htm#ahn1treeanchor\""), std::string::npos) << tree;
    EXPECT_NE(to.find("\"" + prefix + "3.htm#ahn12aranchor\""), std::string::npos) << tree;
    EXPECT_NE(to.find(">Child Line<"), std::string::npos) << tree;
  }
}

// A birth or death line with neither year nor place is left out; a shown line has a blank
// after its prefix, also where only the place is known.
TEST(TreePages, EmptyEventLinesAreLeftOut) {
  Tree t;
  t.Person(1, "Ann /Doe/", 1, "1 DEAT\n2 DATE 1990\n");
  t.Person(2, "Bob /Doe/", 0, "1 FAMS @F1@\n1 BIRT\n2 PLAC Leeds\n");
  t.Family(1, 2, 0);
  for (const Style style : kStyles) {
    RunSettings s = Settings(style);
    s.FirstNameText = "Ann";
    const Site site(t.Text(), s);
    ASSERT_EQ(site.end, RunEnd::Success);
    const std::string page = site.Page("tp1.htm");
    EXPECT_NE(page.find("<SPAN CLASS=\"ev\"></SPAN><BR><SPAN CLASS=\"ev\">d. 1990 </SPAN>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(">b. &nbsp;"), std::string::npos) << "a place without a year";
    EXPECT_EQ(page.find(">d.<"), std::string::npos);
    EXPECT_EQ(site.Problems(), "");
  }
}

// Outside text keeps its place and shows as typed.
TEST(TreePages, HostileNamesStayText) {
  Tree t;
  t.Person(1, "ahn2text1 <b>when /Doe/", 1, "1 BIRT\n2 DATE 1910\n2 PLAC cccc arhref\n");
  t.Person(2, "Xkwvindex.htm /Doe/", 0, "1 FAMS @F1@\n");
  t.Family(1, 2, 0);
  for (const Style style : {Style::Classic, Style::Compact}) {
    RunSettings s = Settings(style);
    s.FirstNameText = "ahn2text1";
    const Site site(t.Text(), s);
    ASSERT_EQ(site.end, RunEnd::Success);
    const std::string page = site.Page("tp1.htm");
    EXPECT_NE(page.find(">&#97;hn2text1 &lt;b&gt;&#119;hen Doe<"), std::string::npos);
    EXPECT_NE(page.find("b. 1910 &#99;ccc &#97;rhref"), std::string::npos);
    EXPECT_NE(page.find("X&#107;wvindex&#46;htm Doe"), std::string::npos);
    EXPECT_EQ(site.Problems(), "");
  }
}

// ---- Pruning ------------------------------------------------------------------------

// A template that lacks a marker its cells or arrows ask for ends the run.
TEST(TreePruning, ATemplateWithoutAMarkerEndsTheRun) {
  struct Case {
    Style style;
    const char* marker;
    const char* message;
  };
  for (const Case& c : {Case{Style::Compact, "<!hc9>", "Error 5 - CTB."},
                        Case{Style::Classic, "ahn8arhref", "Error 5 - TH."},
                        Case{Style::Vertical, "<!daa>", "Error 5 - VTB."}}) {
    RunFixture f(Gedcom(Ahnentafel(17, {9}).Text()), Settings(c.style));
    const char* templateFile = c.style == Style::Classic    ? "kinwvr25.kwd"
                               : c.style == Style::Vertical ? "kinwvr35.kwd"
                                                            : "kinwvr36.kwd";
    const auto file = f.folder / templateFile;
    std::string text = ReadFile(file);
    text.erase(text.find(c.marker), std::string(c.marker).size());
    testing::WriteFile(file, text);
    EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
    EXPECT_EQ(f.ui.messages.at(0).second,
              std::string(c.message) + "  KinWeave cannot process this GEDCOM file.");
  }
}

TEST(TreePruning, ClassicPages) {
  Tree lone;
  lone.Person(1, "Lone /Root/");
  const Site root(lone.Text(), Settings(Style::Classic));
  const std::string alone = root.Page("tp1.htm");
  EXPECT_EQ(CountMatches(alone, "<TR>"), 3u) << "the header, the root's row and the footer";
  EXPECT_NE(alone.find("WIDTH=\"710\""), std::string::npos);
  EXPECT_EQ(CountMatches(alone, "<TD>&nbsp;</TD>"), 0u) << "the great-grandparent column is gone";
  EXPECT_NE(alone.find("<IMG SRC=\"bg.gif\" ALT=\"Back\""), std::string::npos);
  EXPECT_EQ(alone.find("ahn1alhref"), std::string::npos);
  EXPECT_EQ(alone.find("Family group page"), std::string::npos) << "no family: no group link";
  EXPECT_EQ(root.Problems(), "");

  // No father, position 7 and position 8 missing; one great-grandparent keeps the column.
  const Site sparse(Ahnentafel(15, {2, 4, 5, 7, 8, 9, 10, 11, 14, 15}).Text(),
                    Settings(Style::Classic));
  const std::string page = sparse.Page("tp1.htm");
  for (const int k : {2, 4, 5, 7, 8, 9, 10, 11, 14, 15}) {
    EXPECT_EQ(page.find("NAME=\"ahn" + std::to_string(k) + "treeanchor"), std::string::npos) << k;
  }
  EXPECT_EQ(CountMatches(page, "<TR>"), 2u + 5u) << "rows of 1, 3, 6, 12 and 13";
  EXPECT_NE(page.find("WIDTH=\"910\""), std::string::npos);
  EXPECT_EQ(page.find("arhref"), std::string::npos);
  EXPECT_EQ(sparse.Problems(), "");
}

TEST(TreePruning, CompactPages) {
  Tree lone;
  lone.Person(1, "Lone /Root/");
  const Site root(lone.Text(), Settings(Style::Compact));
  const std::string alone = root.Page("tp1.htm");
  EXPECT_EQ(CountMatches(alone, "<TR><!--"), 4u) << "rows 1, 10, the bottom row and 17";
  EXPECT_NE(alone.find("<TR><!--16--><TD COLSPAN=2><IMG SRC=\"crr.gif\" WIDTH=170 HEIGHT=55"),
            std::string::npos);
  EXPECT_NE(alone.find("<TD><IMG SRC =\"bg.gif\" WIDTH=70 HEIGHT=55 ALT=\"\">"), std::string::npos)
      << "the back arrow of page 1 is blank";
  EXPECT_EQ(alone.find("<!"), alone.find("<!DOCTYPE")) << "every cell marker removed";
  EXPECT_EQ(root.Problems(), "");

  // No father: rows 2 to 9 go. Position 7 missing: row 15 goes and row 16 is the bottom.
  const Site noFather(Ahnentafel(15, {2, 4, 5, 7, 8, 9, 10, 11, 14, 15}).Text(),
                      Settings(Style::Compact));
  const std::string page = noFather.Page("tp1.htm");
  for (const int r : {2, 3, 4, 5, 6, 7, 8, 9, 15}) {
    EXPECT_EQ(page.find("<TR><!--" + std::to_string(r) + "-->"), std::string::npos) << r;
  }
  EXPECT_NE(page.find("<TR><!--16--><TD COLSPAN=2><IMG SRC=\"crr.gif\""), std::string::npos);
  EXPECT_NE(page.find("<TR><!--12-->"), std::string::npos);
  EXPECT_EQ(noFather.Problems(), "");

  // Position 8 missing: its two rows become one blank row.
  const Site no8(Ahnentafel(15, {8}).Text(), Settings(Style::Compact));
  const std::string full = no8.Page("tp1.htm");
  EXPECT_NE(
      full.find("<TR><TD COLSPAN=8><IMG SRC=\"bg.gif\" WIDTH=784 HEIGHT=66 ALT=\"\"></TD></TR>"),
      std::string::npos);
  EXPECT_EQ(full.find("<TR><!--2-->"), std::string::npos);
  EXPECT_NE(full.find("<TR><!--4-->"), std::string::npos);
  EXPECT_EQ(CountMatches(full, "IMG SRC =\"bg.gif\" WIDTH=70 HEIGHT=25"), 7u)
      << "no arrow leads on";
  EXPECT_EQ(no8.Problems(), "");
}

// Vertical pages keep their drawing: missing cells become blanks of their size, and the
// connectors of a missing grandparent go with it.
TEST(TreePruning, VerticalPageOfARootWithoutParents) {
  Tree lone;
  lone.Person(1, "Lone /Root/");
  const Site root(lone.Text(), Settings(Style::Vertical));
  ASSERT_EQ(root.end, RunEnd::Success);
  const std::string page = root.Page("tp1.htm");
  const std::string blank = "<IMG SRC =\"bg.gif\" WIDTH=";
  EXPECT_EQ(CountMatches(page, "<TD COLSPAN=3>" + blank + "190 HEIGHT=20 ALT=\"\">"), 1u)
      << "the back arrow";
  EXPECT_EQ(CountMatches(page, "<TD COLSPAN=3>" + blank + "190 HEIGHT=52 ALT=\"\">"), 10u)
      << "2 to 7, 10, 11, 14, 15";
  EXPECT_EQ(CountMatches(page, "<TD COLSPAN=2>" + blank + "180 HEIGHT=52 ALT=\"\">"), 4u)
      << "8, 9, 12, 13";
  EXPECT_EQ(CountMatches(page, "<TD COLSPAN=2>" + blank + "180 HEIGHT=20 ALT=\"\">"), 4u)
      << "their arrows";
  EXPECT_EQ(CountMatches(page, "<TD>" + blank + "90 HEIGHT=20 ALT=\"\">"), 4u)
      << "the arrows of 10, 11, 14, 15";
  EXPECT_EQ(CountMatches(page, "<TD>" + blank + "90 HEIGHT=52 ALT=\"\">"), 12u)
      << "connectors in rows of persons";
  EXPECT_EQ(CountMatches(page, "<TD>" + blank + "90 HEIGHT=15 ALT=\"\">"), 16u)
      << "connectors in rows of lines";
  const std::string body = page.substr(page.find("<BODY"));
  EXPECT_EQ(body.find("<!"), std::string::npos) << "every connector and the back arrow marker";
  for (const char* image : {"ut2.gif", "ut3.gif", "ut4.gif", "ut5.gif", "ut6.gif", "ut7.gif"}) {
    EXPECT_EQ(page.find(image), std::string::npos) << image;
  }
  EXPECT_EQ(CountMatches(page, "ut1.gif"), 6u) << "the pieces kept for two parents";
  EXPECT_EQ(page.find("Family group page"), std::string::npos) << "no family: no group link";
  EXPECT_EQ(root.Problems(), "");
}

TEST(TreePruning, VerticalGrandparentConnectors) {
  // Position 4 with no wife: the bar to 2 keeps 4's cells and loses the wife's arm.
  const Site noGrandmother(Ahnentafel(7, {5}).Text(), Settings(Style::Vertical));
  ASSERT_EQ(noGrandmother.end, RunEnd::Success);
  const std::string page = noGrandmother.Page("tp1.htm");
  for (const char* kept : {"<!--54-->", "<!--74-->", "<!--94-->", "<!--114-->", "ut5.gif"}) {
    EXPECT_NE(page.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(page.find("ut4.gif"), std::string::npos);
  EXPECT_EQ(page.find("ut6.gif"), std::string::npos);
  EXPECT_EQ(CountMatches(page, "ut1.gif"), 4u);
  EXPECT_EQ(CountMatches(page, "ut7.gif"), 3u) << "the other couple is whole";
  EXPECT_EQ(noGrandmother.Problems(), "");

  // Position 6 missing, 7 there: 6's cells go and the wife's arm stands alone; the
  // couple's own cells stay.
  const Site noGrandfather(Ahnentafel(7, {6}).Text(), Settings(Style::Vertical));
  const std::string other = noGrandfather.Page("tp1.htm");
  for (const char* gone : {"<!--46-->", "<!--56-->", "<!--66-->", "<!--76-->", "ut5.gif"}) {
    EXPECT_EQ(other.find(gone), std::string::npos) << gone;
  }
  for (const char* kept : {"<!--86-->", "<!--96-->", "<!--106-->", "<!--116-->", "ut3.gif"}) {
    EXPECT_NE(other.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(CountMatches(other, "ut1.gif"), 3u);
  EXPECT_EQ(noGrandfather.Problems(), "");
}

// The same empty father cell is two columns wide on a tree 2 page, three on tree 1.
TEST(TreePruning, VerticalFatherCellOfTreeTwo) {
  RunSettings s = Settings(Style::Vertical);
  s.RootFirstName[2] = "P1";
  const Site site(Ahnentafel(7, {2, 4, 5}).Text(), s);
  ASSERT_EQ(site.end, RunEnd::Success);
  const std::string blank = "<IMG SRC =\"bg.gif\" WIDTH=";
  const std::string first = site.Page("tp1.htm"), second = site.Page("t2p1.htm");
  // Missing: 2, 4, 5 and every great-grandparent.
  EXPECT_EQ(CountMatches(first, "<TD COLSPAN=3>" + blank + "190 HEIGHT=52 ALT=\"\">"), 7u);
  EXPECT_EQ(CountMatches(first, "<TD COLSPAN=2>" + blank + "180 HEIGHT=52 ALT=\"\">"), 4u);
  EXPECT_EQ(CountMatches(second, "<TD COLSPAN=3>" + blank + "190 HEIGHT=52 ALT=\"\">"), 6u);
  EXPECT_EQ(CountMatches(second, "<TD COLSPAN=2>" + blank + "180 HEIGHT=52 ALT=\"\">"), 5u);
  EXPECT_EQ(first.find("<!--131-->"), std::string::npos);
  EXPECT_NE(first.find("<!--133-->"), std::string::npos);
  EXPECT_EQ(site.Problems(), "");
}

// Vertical cells are narrower: a name is shortened above 5.6, a birth line above 5.8.
TEST(TreePages, VerticalCellsAreNarrower) {
  Tree t;
  t.Person(1, "Bartholomew Johnathan /Edwards/", 0,
           "1 BIRT\n2 DATE 1850\n2 PLAC Stratford on Avon, Warwick\n");
  for (const Style style : {Style::Compact, Style::Vertical}) {
    const Site site(t.Text(), Settings(style));
    ASSERT_EQ(site.end, RunEnd::Success);
    const std::string page = site.Page("tp1.htm");
    const bool whole = style == Style::Compact;
    EXPECT_EQ(page.find(">Bartholomew Johnathan Edwards<") != std::string::npos, whole);
    EXPECT_EQ(page.find("b. 1850 Stratford on Avon, Warwick") != std::string::npos, whole);
    EXPECT_NE(page.find("Edwards<"), std::string::npos);
  }
}

}  // namespace
}  // namespace kinweave
