/*
 * Tests how the program folder gets its numbered support files and how support images are named
 * and chosen for the output folder. PrepareProgramFolder lays out a kinwvrN.kwd for each used
 * number, FirstRunInstall moves .kwc copies over the .kwd files, and FillSupportImageNames fills
 * run->SupportImageName by support number. Whole runs through InstalledImages show which images
 * the options leave in the output folder.
 */
#include "app/support_files.h"

#include <gtest/gtest.h>

#include <set>

#include "app/run_driver.h"
#include "app/support_images.h"
#include "run/run.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::ReadFile;
using testing::RunFixture;
using testing::TempFolder;
using testing::WriteFile;

// The names of the folder's top-level entries, subfolders included, sorted in a set.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(SupportFiles, EmptyFolderGetsTheBuiltInSetAndFirstRunInstall) {
  TempFolder folder;
  PrepareProgramFolder(folder.path());
  // Every number in the range gets a .kwd except 18, 69 and 70, and no .kwc copy is left behind.
  for (int n = kFirstSupportNumber; n <= kLastSupportNumber; ++n) {
    const bool unused = n == 18 || n == 69 || n == 70;
    EXPECT_EQ(fs::exists(folder / ("kinwvr" + std::to_string(n) + ".kwd")), !unused) << n;
    EXPECT_FALSE(fs::exists(folder / ("kinwvr" + std::to_string(n) + ".kwc"))) << n;
  }
}

TEST(SupportFiles, SecondStartKeepsPersonalisedTemplates) {
  TempFolder folder;
  PrepareProgramFolder(folder.path());
  WriteFile(folder / "kinwvr26.kwd", "personalised");
  PrepareProgramFolder(folder.path());
  EXPECT_EQ(ReadFile(folder / "kinwvr26.kwd"), "personalised");
}

// Each .kwc replaces its .kwd whether one existed (27) or not (25), and the .kwc is then removed.
TEST(SupportFiles, FirstRunCopiesReplaceTheWorkingTemplates) {
  TempFolder folder;
  WriteFile(folder / "kinwvr25.kwc", "fresh 25");
  WriteFile(folder / "kinwvr27.kwc", "fresh 27");
  WriteFile(folder / "kinwvr27.kwd", "old 27");
  FirstRunInstall(folder.path());
  EXPECT_EQ(ReadFile(folder / "kinwvr25.kwd"), "fresh 25");
  EXPECT_EQ(ReadFile(folder / "kinwvr27.kwd"), "fresh 27");
  EXPECT_FALSE(fs::exists(folder / "kinwvr25.kwc"));
  EXPECT_FALSE(fs::exists(folder / "kinwvr27.kwc"));
}

TEST(SupportImages, ThirtyDensityMarkerNames) {
  RunFixture f("");
  FillSupportImageNames(*f.run);
  const auto& names = f.run->SupportImageName;
  // The markers fill 78 to 107 in three groups of ten (h, m, s); in each group the first five end
  // in 15 and the next five in 38, with the leading digit rising 1 to 5.
  EXPECT_EQ(names[78], "d115h.gif");
  EXPECT_EQ(names[82], "d515h.gif");
  EXPECT_EQ(names[83], "d138h.gif");
  EXPECT_EQ(names[87], "d538h.gif");
  EXPECT_EQ(names[88], "d115m.gif");
  EXPECT_EQ(names[97], "d538m.gif");
  EXPECT_EQ(names[98], "d115s.gif");
  EXPECT_EQ(names[107], "d538s.gif");
  for (int n : {23, 57, 60, 62, 63}) EXPECT_EQ(names[n], "bg.jpg") << n;
  // These numbers get no image name; the five above all share the name bg.jpg.
  for (int n : {18, 25, 26, 27, 28, 35, 36, 61, 69, 70, 108, 114}) EXPECT_EQ(names[n], "") << n;
}

// A whole run over a one-person file in an empty program folder with the given options;
// returns the files of the output folder.
std::set<std::string> InstalledImages(RunSettings settings, const std::string& extraCheck = {}) {
  RunFixture f(testing::Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR"),
               std::move(settings));
  PrepareProgramFolder(f.folder.path());
  // An EXPECT and not an ASSERT, so a failed run still returns the folder listing for the checks
  // that follow.
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success) << extraCheck;
  return FilesIn(f.run->OutputDirectory());
}

TEST(SupportImages, InstallTableFollowsTheOptions) {
  const std::set<std::string> always = {"nt.gif",  "bg.gif", "bggen.gif", "bgr1.gif", "bgr2.gif",
                                        "bgu.gif", "gt.gif", "bggs.jpg",  "g2.gif",   "g3.gif",
                                        "g4.gif",  "st.gif", "pt.gif",    "a4.gif",   "bg.jpg"};
  RunSettings europe;
  // With only the Europe map on, its map image and legend markers stay, the USA image is absent,
  // and markers the map does not show are deleted.
  europe.MapEuro = true;
  const auto europeFiles = InstalledImages(europe);
  EXPECT_TRUE(europeFiles.count("euro.gif"));
  EXPECT_FALSE(europeFiles.count("u50.gif"));
  // The map page deletes the markers it does not show; those of its legend stay.
  EXPECT_TRUE(europeFiles.count("d138m.gif") && europeFiles.count("d338s.gif"));
  EXPECT_FALSE(europeFiles.count("d115h.gif"));
  for (const auto& name : always) EXPECT_TRUE(europeFiles.count(name)) << name;
  EXPECT_TRUE(europeFiles.count("car.gif")) << "Compact is the default style";
  EXPECT_FALSE(europeFiles.count("al.gif"));

  // Classic with descendant trees and statistics but no map: the Classic images come, and neither
  // the Compact image nor any map image or marker does.
  RunSettings classic;
  classic.Classic = true;
  classic.CheckDescTree = true;
  classic.GedcomStatsCheck = true;
  const auto classicFiles = InstalledImages(classic);
  for (const char* name : {"al.gif", "vl.gif", "f1.gif", "f12.gif", "bgdt.jpg", "agm.gif"}) {
    EXPECT_TRUE(classicFiles.count(name)) << name;
  }
  EXPECT_FALSE(classicFiles.count("car.gif"));
  EXPECT_FALSE(classicFiles.count("euro.gif"));
  EXPECT_FALSE(classicFiles.count("d115h.gif"));
}

TEST(SupportImages, NoTreePagesTakesGtFrom115AndTreeBackgroundFromTheChoice) {
  RunFixture f(testing::Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR"));
  // "NoNe" switches tree pages off; gt.gif then comes from support file 115 and bg.jpg from 57,
  // and Tree2 makes tree3.jpg in the program folder a copy of 23.
  f.run->settings.FirstNameText = "NoNe";
  f.run->settings.Tree2 = true;
  PrepareProgramFolder(f.folder.path());
  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  EXPECT_EQ(ReadFile(f.run->OutputDirectory() / "gt.gif"), ReadFile(f.folder / "kinwvr115.kwd"));
  EXPECT_EQ(ReadFile(f.run->OutputDirectory() / "bg.jpg"), ReadFile(f.folder / "kinwvr57.kwd"));
  EXPECT_EQ(ReadFile(f.folder / "tree3.jpg"), ReadFile(f.folder / "kinwvr23.kwd"));
}

}  // namespace
}  // namespace kinweave
