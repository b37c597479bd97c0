// The search page's data: what a small family's letter pages show, masked as they are,
// and names that stay data in the script file.
#include <gtest/gtest.h>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "pages/search/search_steps.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;

// Émile and Ann are dead and in the tree of their son Kid, who is living; Zed has no
// family and no dates.
const char* const kFamily = R"(0 HEAD
1 CHAR UTF-8
0 @I1@ INDI
1 NAME Émile /Brontë/
1 BIRT
2 DATE 12 MAR 1820
2 PLAC Haworth, Yorkshire, England
1 DEAT
2 DATE 1855
1 FAMS @F1@
0 @I2@ INDI
1 NAME Ann Marie /Øster/
1 BIRT
2 DATE 1825
2 PLAC Haworth, Yorkshire, England
1 DEAT
2 DATE 1890
1 FAMS @F1@
0 @I3@ INDI
1 NAME Kid /Brontë/
1 BIRT
2 DATE 1990
2 PLAC Leeds, Yorkshire, England
1 FAMC @F1@
0 @I4@ INDI
1 NAME Loner /Zed/
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
0 TRLR
)";

RunSettings SearchSettings(bool privacy) {
  RunSettings s;
  s.CheckSearch = true;
  s.FirstNameText = "Kid";
  s.LastNameText = "Brontë";
  s.CheckPrivacy = privacy;
  s.TextBirthYear = "1930";
  s.OptionLiving = true;
  s.CheckInitials = true;
  return s;
}

std::string SearchData(bool privacy) {
  RunFixture f(Gedcom(kFamily), SearchSettings(privacy));
  PrepareProgramFolder(f.folder.path());
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  const SiteCheckReport report = CheckGeneratedSite(f.folder / "kwvout");
  EXPECT_TRUE(report.Clean()) << report.problems[0];
  return ReadFile(f.folder / "kwvout" / "kwvsearchdata.js");
}

// In index order: name, birth and death years, place number, family, tree, page, cell.
// The family is the one the letter entry links to, the tree cell the one its icon does.
TEST(SearchData, ListsWhatTheLetterPagesShowMaskedAsThere) {
  EXPECT_EQ(SearchData(false),
            "var kwvSearchData=[\".htm\",[\"\",\"Haworth, Yorkshire, England\","
            "\"Leeds, Yorkshire, England\"],["
            "\"Émile Brontë\",1820,1855,1,1,1,1,2,"
            "\"Kid Brontë\",1990,0,2,1,1,1,1,"
            "\"Ann Marie Øster\",1825,1890,1,1,1,1,3,"
            "\"Loner Zed\",0,0,0,0,0,0,0]];\r\n");
  // The living son: initials, " Living" for the year and no place, as on his pages.
  EXPECT_EQ(SearchData(true),
            "var kwvSearchData=[\".htm\",[\"\",\"Haworth, Yorkshire, England\"],["
            "\"Émile Brontë\",1820,1855,1,1,1,1,2,"
            "\"K  Brontë\",\"Living\",0,0,1,1,1,1,"
            "\"Ann Marie Øster\",1825,1890,1,1,1,1,3,"
            "\"Loner Zed\",0,0,0,0,0,0,0]];\r\n");
}

TEST(SearchData, HostileNamesStayStringsInTheScriptFile) {
  const struct {
    const char* name;
    const char* json;
  } kCases[] = {
      {"<b>Bold</b><script>x()</script>",
       R"("\u003cb>Bold\u003c/b>\u003cscript>x()\u003c/script>")"},
      {"O\"Neil \\ '", R"("O\"Neil \\ '")"},
      {"Line\xE2\x80\xA8Para\xE2\x80\xA9", R"("Line\u2028Para\u2029")"},
      {"Tab\tNew\nline", R"("Tab\u0009New\u000aline")"},
      {"Brontë Øster", "\"Brontë Øster\""},
  };
  for (const auto& c : kCases) EXPECT_EQ(JsonString(c.name), c.json) << c.name;
}

}  // namespace
}  // namespace kinweave
