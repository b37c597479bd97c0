// Backgrounds, banner, home and e-mail links kept in the templates between runs.
#include <gtest/gtest.h>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "app/support_images.h"
#include "pages/style/style_state.h"
#include "pages/style/style_steps.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {

namespace fs = std::filesystem;
using testing::Gedcom;
using testing::ReadFile;
using testing::RunFixture;
using testing::WriteFile;

// Two persons joined as husband and wife by family F1; only John carries a note, and his names
// match the ones Settings() types.
const std::string kCouple = Gedcom(
    "0 HEAD\n0 @I1@ INDI\n1 NAME John /Smith/\n1 FAMS @F1@\n1 NOTE A farmer.\n"
    "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
    "0 TRLR\n");

// Every setting except the first and last name texts keeps its default.
RunSettings Settings() {
  RunSettings s;
  s.FirstNameText = "John";
  s.LastNameText = "Smith";
  return s;
}

// Builds a template's file name from its number, so 25 gives "kinwvr25.kwd".
std::string SupportFileText(int n) {
  return "kinwvr" + std::to_string(n) + ".kwd";
}

// A program folder with the built-in templates; the steps are called one by one.
struct Templates {
  // The output directory is created first because the background and banner steps copy pictures
  // into it.
  explicit Templates(RunSettings settings = Settings()) : f(kCouple, std::move(settings)) {
    fs::create_directories(f.run->OutputDirectory());
    FillSupportImageNames(*f.run);
  }
  // Reads the file again on each call, so the test sees every edit a step has made since the last
  // call.
  std::string Template(int n) const { return ReadFile(f.folder / SupportFileText(n)); }
  // The BACKGROUND and BGCOLOR values of a template's body tag.
  std::pair<std::string, std::string> Body(int n) const {
    const std::string text = Template(n);
    // 18 is the length of <BODY BACKGROUND=" and 9 that of BGCOLOR=". The colour search starts at
    // the end of the picture value, so both values come from the same tag.
    const std::size_t body = text.find("<BODY BACKGROUND=\"") + 18;
    const std::size_t end = text.find('"', body);
    const std::size_t colour = text.find("BGCOLOR=\"", end) + 9;
    return {text.substr(body, end - body), text.substr(colour, text.find('"', colour) - colour)};
  }
  // Keeps only Notice messages, in the order they were shown.
  std::vector<std::string> Notices() const {
    std::vector<std::string> notices;
    for (const auto& [kind, text] : f.ui.messages) {
      if (kind == MessageKind::Notice) notices.push_back(text);
    }
    return notices;
  }
  RunFixture f;
};

// A typed word is stored lower-cased, so "PlUm" is stored as "plum" and gives #EAADEA with no
// picture. An empty or unknown word, "KinWeave" among them, keeps bg.jpg with the shipped colour.
// No case raises a notice.
TEST(Backgrounds, ColourWordsDefaultsAndUnknownWords) {
  struct Case {
    std::string typed, stored, background, colour;
  };
  const std::string shipped = "#F4ECD8";
  for (const Case& c : {Case{"PlUm", "plum", "", "#EAADEA"}, Case{"white", "white", "", "#FFFFFF"},
                        Case{"sky", "sky", "", "#E6E0DB"}, Case{"", "", "bg.jpg", shipped},
                        Case{"KinWeave", "kinweave", "bg.jpg", shipped}}) {
    RunSettings s = Settings();
    s.TreeBackground = c.typed;
    Templates t(s);
    BackgroundTree(*t.f.run);
    EXPECT_EQ(t.f.run->settings.TreeBackground, c.stored);
    // These are the Classic, Vertical and Compact tree templates; all three must get the same body
    // values.
    for (const int n : {25, 36, 35}) {
      EXPECT_EQ(t.Body(n), std::make_pair(c.background, c.colour)) << c.typed << " " << n;
    }
    EXPECT_TRUE(t.Notices().empty());
  }
}

// A picture is found as typed, else lower-cased, copied and named in every template of its
// setting; the colour an earlier run chose stays behind it.
TEST(Backgrounds, PictureAfterColourKeepsTheColour) {
  RunSettings s = Settings();
  s.GroupBackground = "Wheat";
  Templates t(s);
  // The first run, with a colour word, leaves #EEEEDD in the style state for the picture run that
  // follows to reuse.
  BackgroundGroup(*t.f.run, t.f.states->style);
  EXPECT_EQ(t.f.states->style.GroupBackgroundColour, "#EEEEDD");
  WriteFile(t.f.folder / "oak.jpg", "JPEG");
  // "Oak.JPG" is not on disk as typed, so the lower-cased "oak.jpg" is the file that gets copied
  // and named.
  t.f.run->settings.GroupBackground = "Oak.JPG";
  BackgroundGroup(*t.f.run, t.f.states->style);
  EXPECT_EQ(t.Body(26), std::make_pair(std::string("oak.jpg"), std::string("#EEEEDD")));
  EXPECT_EQ(t.Body(61), std::make_pair(std::string("oak.jpg"), std::string("#EEEEDD")));
  EXPECT_EQ(ReadFile(t.f.run->OutputDirectory() / "oak.jpg"), "JPEG");
  EXPECT_EQ(t.f.states->style.GroupBackgroundImage, "oak.jpg");
  // The group state drops its colour once a picture is set, while the photo state keeps both the
  // picture and the colour.
  EXPECT_EQ(t.f.states->style.GroupBackgroundColour, "");
  EXPECT_EQ(t.f.states->style.PhotoBackgroundImage, "oak.jpg");
  EXPECT_EQ(t.f.states->style.PhotoBackgroundColour, "#EEEEDD");
  // A file that exists with its typed case keeps that case in the templates and in the output
  // copy.
  WriteFile(t.f.folder / "MyBack.JPG", "MINE");
  t.f.run->settings.GroupBackground = "MyBack.JPG";
  BackgroundGroup(*t.f.run, t.f.states->style);
  EXPECT_EQ(t.Body(26).first, "MyBack.JPG");
  EXPECT_EQ(ReadFile(t.f.run->OutputDirectory() / "MyBack.JPG"), "MINE");
}

// A missing picture, a name that leaves the program folder and a support image's name are
// refused alike: one message, and every template of the setting takes its own default.
TEST(Backgrounds, RefusedPictureFallsBackToTheDefaults) {
  // The names are a missing file, a path into the parent folder, a name with a blank and a support
  // image's name.
  for (const std::string name : {"gone.jpg", "../oak.jpg", "my oak.jpg", "bggs.jpg"}) {
    RunSettings s = Settings();
    s.GroupBackground = name;
    Templates t(s);
    // A real file sits one level up, so "../oak.jpg" would resolve if paths that leave the folder
    // were allowed.
    WriteFile(t.f.folder.path().parent_path() / "oak.jpg", "outside");
    // bggs.jpg exists in the folder, yet it is still refused because it bears a support image's
    // name.
    WriteFile(t.f.folder / "bggs.jpg", "not the support picture");
    BackgroundGroup(*t.f.run, t.f.states->style);
    EXPECT_EQ(t.Notices(), std::vector<std::string>{"The background file specified, " + name +
                                                    ", is not in the same directory as Kinweave"});
    EXPECT_EQ(t.f.run->settings.GroupBackground, "kinweave");
    // Templates 26 and 61 fall back to different defaults, bggs.jpg and bgdt.jpg.
    EXPECT_EQ(t.Body(26).first, "bggs.jpg") << name;
    EXPECT_EQ(t.Body(61).first, "bgdt.jpg") << name;
    EXPECT_EQ(t.f.states->style.GroupBackgroundImage, "");
    // The file outside the fixture folder is removed so that no later case finds it.
    fs::remove(t.f.folder.path().parent_path() / "oak.jpg");
  }
}

// The template steps ignore a template that is gone and edit the others; without the group
// template the photo pages get no background.
TEST(Backgrounds, MissingTemplateIsSkipped) {
  RunSettings s = Settings();
  s.TreeBackground = "blue";
  s.GroupBackground = "blue";
  Templates t(s);
  // Removes the Compact tree template and the group template before the steps run.
  fs::remove(t.f.folder / SupportFileText(36));
  fs::remove(t.f.folder / SupportFileText(26));
  // The word "blue" gives #C0D9D9 in each template that still exists.
  Background(*t.f.run, t.f.states->style);
  EXPECT_EQ(t.Body(25).second, "#C0D9D9");
  EXPECT_EQ(t.Body(35).second, "#C0D9D9");
  EXPECT_EQ(t.Body(61).second, "#C0D9D9");
  // The steps do not recreate a template that is missing.
  EXPECT_FALSE(fs::exists(t.f.folder / SupportFileText(36)));
  EXPECT_FALSE(fs::exists(t.f.folder / SupportFileText(26)));
  EXPECT_EQ(t.f.states->style.GroupBackgroundColour, "#C0D9D9");
  // With template 26 gone the photo colour stays empty, although the group colour is set.
  EXPECT_EQ(t.f.states->style.PhotoBackgroundColour, "");
}

TEST(Banner, PictureAsTypedOrTheWordBanner) {
  RunSettings s = Settings();
  s.Banner = "Crest.GIF";
  Templates t(s);
  WriteFile(t.f.folder / "Crest.GIF", "GIF89a");
  BannerGraphic(*t.f.run);
  // The banner picture is written into template 28 between the banner markers.
  EXPECT_NE(t.Template(28).find("<CENTER><!banner><IMG SRC=\"Crest.GIF\" ALT=\"Banner\"></CENTER>"
                                "<!--endbanner-->"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(t.f.run->OutputDirectory() / "Crest.GIF"));

  // A second call on the same templates replaces the picture markup.
  t.f.run->settings.Banner = "Missing.jpg";
  BannerGraphic(*t.f.run);
  EXPECT_EQ(t.Notices(), std::vector<std::string>{"The Banner file specified, Missing.jpg, is "
                                                  "not in the same directory as Kinweave"});
  // A refused picture sets the banner to the word "banner", which is then shown as text.
  EXPECT_EQ(t.f.run->settings.Banner, "banner");
  EXPECT_NE(t.Template(28).find("<!banner><FONT SIZE=\"+3\">banner</FONT></CENTER><!--endbanner"),
            std::string::npos);
}

TEST(Links, HomeAndEmailAddressesAreCheckedThenEncoded) {
  struct Case {
    std::string home, email, storedHome, storedEmail;
    int notices;
  };
  for (const Case& c : {
           // Surrounding blanks are trimmed and & becomes &amp;. Some letters also become numeric
           // references, as "w" becomes &#119;.
           Case{" https://example.org/when-we-came/?a=1&b=2 ", "me@example.org",
                "https://example.org/&#119;hen-we-came/?a=1&amp;b=2", "me@example.org", 0},
           Case{"family/kwvindex.htm", "", "family/&#107;wvindex&#46;htm", "", 0},
           Case{"java\tscript:alert(1)", "a@b.c?bcc=x@y.z", "", "", 2},
           Case{"\x01javascript:alert(1)", "a b@c.d", "", "", 2},
           Case{"data:text/html,hi", "a@b@c", "", "", 2},
       }) {
    RunSettings s = Settings();
    s.HomePage = c.home;
    s.EmailAddr = c.email;
    Templates t(s);
    TemplateLinkEdit(*t.f.run);
    EXPECT_EQ(static_cast<int>(t.Notices().size()), c.notices) << c.home;
    // All three link templates must carry the same home and e-mail values.
    for (const int n : {26, 27, 28}) {
      const std::string text = t.Template(n);
      EXPECT_NE(text.find("<!homeaddr><A HREF=\"" + c.storedHome + "\">HOME"), std::string::npos)
          << c.home << " " << n;
      EXPECT_NE(text.find("<!emailaddr><A HREF=\"mailto:" + c.storedEmail + "\">EMAIL"),
                std::string::npos)
          << c.email << " " << n;
    }
  }
}

// The link names take the run's extension once; a second edit, or the page writers doing
// the same on their copies, changes nothing.
TEST(Links, LinkNamesTakeTheExtensionOnce) {
  RunSettings s = Settings();
  s.HtmlExt = true;
  s.HomePage = "https://example.org/home.html";
  Templates t(s);
  // PageExtension is set by hand because no full run has set it.
  t.f.run->PageExtension = ".html";
  TemplateLinkEdit(*t.f.run);
  const std::string group = t.Template(26);
  EXPECT_NE(group.find("HREF=\"kwvindex.html\""), std::string::npos);
  EXPECT_NE(group.find("HREF=\"tp1.html#ahn1treeanchor\""), std::string::npos);
  EXPECT_NE(group.find("https://example.org/home&#46;html"), std::string::npos);
  // Running the edit again must leave template 26 byte for byte the same.
  TemplateLinkEdit(*t.f.run);
  EXPECT_EQ(t.Template(26), group);
}

TEST(ReadBack, MissingMasterIndexTemplateEndsTheProgram) {
  Templates t;
  fs::remove(t.f.folder / SupportFileText(27));
  RunSettings restored;
  try {
    RestoreTemplateSettings(restored, t.f.folder.path());
    // This line is reached only if the restore did not throw RunAbort.
    FAIL() << "no abort";
  } catch (const RunAbort& abort) {
    EXPECT_EQ(std::string(abort.what()),
              "Error 53 - UT.  KinWeave cannot process this GEDCOM file.");
  }
}

// A whole run stores every setting; the next start reads back exactly what was typed, and
// a run with those settings leaves the templates as they were.
TEST(ReadBack, SettingsSurviveToTheNextRunUnchanged) {
  RunSettings s = Settings();
  s.Banner = "Smith & Jones Family Tree 1 1850";
  s.HomePage = "https://example.org/when/?a=1&amp;b";
  s.EmailAddr = "me@example.org";
  s.IndexBackground = "Thistle";
  s.GroupBackground = "unknownword";
  s.TreeBackground = "";
  s.CheckNote = true;
  RunFixture f(kCouple, s);
  // The whole run edits and stores every template, then checks the generated site.
  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  EXPECT_EQ(CheckGeneratedSite(f.run->OutputDirectory()).problems, std::vector<std::string>{});

  const std::string master = ReadFile(f.run->OutputDirectory() / "kwvindex.htm");
  EXPECT_NE(master.find("BGCOLOR=\"#D8BFD8\""), std::string::npos);
  // The banner text is encoded: & becomes &amp; and T becomes &#84;.
  EXPECT_NE(master.find(">Smith &amp; Jones Family &#84;ree 1 1850</FONT>"), std::string::npos);
  EXPECT_NE(master.find("HREF=\"mailto:me@example.org\">EMAIL"), std::string::npos);
  for (const char* page : {"surnfreq.htm", "srncount.htm", "np1.htm"}) {
    const std::string text = ReadFile(f.run->OutputDirectory() / page);
    EXPECT_NE(text.find("<BODY BACKGROUND=\"\" BGCOLOR=\"#E6E0DB\">"), std::string::npos) << page;
  }

  RunSettings restored;
  // Reads the settings back from the templates the run has just left in the program folder.
  RestoreTemplateSettings(restored, f.folder.path());
  EXPECT_EQ(restored.Banner, s.Banner);
  EXPECT_EQ(restored.HomePage, s.HomePage);
  EXPECT_EQ(restored.EmailAddr, s.EmailAddr);
  EXPECT_EQ(restored.IndexBackground, "thistle");
  // The unknown word comes back as "tan", and the empty tree background below comes back as
  // "kinweave".
  EXPECT_EQ(restored.GroupBackground, "tan");
  EXPECT_EQ(restored.TreeBackground, "kinweave");

  std::vector<std::string> before;
  // Saves the templates left by the first run so the second run can be compared against them.
  for (const int n : kFirstRunTemplates) before.push_back(ReadFile(f.folder / SupportFileText(n)));
  // These settings are not among the ones checked as read back, so the second run gets them set by
  // hand.
  restored.FirstNameText = "John";
  restored.LastNameText = "Smith";
  restored.CheckNote = true;
  RunFixture again(kCouple, restored);
  for (std::size_t i = 0; i < before.size(); ++i) {
    // The second fixture starts from the first run's templates rather than the built-in ones.
    WriteFile(again.folder / SupportFileText(kFirstRunTemplates[i]), before[i]);
  }
  ASSERT_EQ(AKinWeaveStart(*again.run, *again.states), RunEnd::Success);
  for (std::size_t i = 0; i < before.size(); ++i) {
    // A run with the read-back settings must leave every first-run template exactly as it found
    // it.
    EXPECT_EQ(ReadFile(again.folder / SupportFileText(kFirstRunTemplates[i])), before[i])
        << kFirstRunTemplates[i];
  }
}

}  // namespace
}  // namespace kinweave
