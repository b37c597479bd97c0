/*
 * Tests the run driver: how AKinWeaveStart ends (success, abort, root not found, no file) and what
 * the fixture's ui records for each, plus Guarded, which turns internal failures into a coded
 * abort naming a procedure. Each test builds a RunFixture from GEDCOM text and settings, often
 * lays out the support files with PrepareProgramFolder, starts the run and then checks the
 * returned RunEnd, the recorded message kinds and texts, and what is left in the output folder.
 * The refusals show which checks come before the output folder is touched.
 */
#include "app/run_driver.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/support_files.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::Gedcom;
using testing::RunFixture;
using testing::WriteFile;

const std::string kOnePerson = Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR");

TEST(Guard, TurnsAnInternalFailureIntoTheCodedMessage) {
  try {
    // A RunError with kErrIndexOutOfRange becomes "Error 9" followed by the name given to Guarded.
    Guarded("GSP2", [] { throw RunError(kErrIndexOutOfRange); });
    FAIL() << "no abort";
  } catch (const RunAbort& abort) {
    EXPECT_STREQ(abort.what(), "Error 9 - GSP2.  KinWeave cannot process this GEDCOM file.");
  }
  try {
    // A standard out_of_range also becomes Error 9, and when Guarded calls are nested the inner
    // one builds the RunAbort and the outer one passes it on unchanged.
    Guarded("PN1", [] { Guarded("NL1", [] { throw std::out_of_range("x"); }); });
  } catch (const RunAbort& abort) {
    EXPECT_STREQ(abort.what(), "Error 9 - NL1.  KinWeave cannot process this GEDCOM file.")
        << "the innermost procedure names the failure";
  }
}

TEST(Driver, AbortEmptiesTheOutputFolderButKeepsSubFolders) {
  // A header with no records, so the run aborts after reading the file.
  RunFixture f("0 HEAD\r\nno record here\r\n");
  PrepareProgramFolder(f.folder.path());
  fs::create_directories(f.run->OutputDirectory() / "keep");
  WriteFile(f.run->OutputDirectory() / "old.htm", "from an earlier run");
  // The abort removes old.htm but leaves the subfolder keep, and the same text is both shown and
  // stored in AbortMessage.
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].first, MessageKind::Abort);
  EXPECT_EQ(f.ui.messages[0].second,
            "family.ged contains no GEDCOM records: no individual and no family was found.");
  EXPECT_EQ(f.run->AbortMessage, f.ui.messages[0].second);
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(f.run->OutputDirectory()))
    left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].filename(), "keep");
}

TEST(Driver, RefusesAnOutputFolderThatIsALinkAndEmptiesNothingBehindIt) {
  RunFixture f(kOnePerson);
  testing::TempFolder elsewhere;
  WriteFile(elsewhere / "precious.txt", "kept");
  // The output folder is replaced by a link to another folder; the run must abort before emptying
  // it, so precious.txt stays.
  fs::create_directory_symlink(elsewhere.path(), f.run->OutputDirectory());
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
  EXPECT_EQ(f.ui.messages.at(0).second,
            "The output folder " + f.run->OutputDirectory().string() +
                " is a symbolic link; KinWeave does not write through links. Remove the link, or "
                "make it a real folder.");
  EXPECT_EQ(testing::ReadFile(elsewhere / "precious.txt"), "kept");
}

TEST(Driver, AbortMessagesNameTheFailingProcedure) {
  struct Case {
    std::function<void(RunFixture&)> prepare;
    const char* message;
  };
  // Removing the GEDCOM file fails in GSPIF with error 53; a last name of only "(1867)" fails in
  // PN1 with error 5.
  const Case cases[] = {
      {[](RunFixture& f) { fs::remove(f.gedcomFile); },
       "Error 53 - GSPIF.  KinWeave cannot process this GEDCOM file."},
      {[](RunFixture& f) { f.run->settings.LastNameText = "(1867)"; },
       "Error 5 - PN1.  KinWeave cannot process this GEDCOM file."},
  };
  for (const Case& c : cases) {
    RunFixture f(kOnePerson);
    c.prepare(f);
    EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
    EXPECT_EQ(f.ui.messages.at(0).second, c.message);
  }
}

TEST(Driver, RootNotFoundShowsTheTypedNamesAndStops) {
  RunSettings s;
  s.FirstNameText = "John";
  // The name typed for the root matches nobody in the file; the message shows it as last name,
  // comma, first name, with a trailing space.
  s.LastNameText = "Smith (1867)";
  RunFixture f(kOnePerson, s);
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::RootNotFound);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].second,
            "Can not find \"Smith (1867), John \" designated as root of tree\n\r"
            "please re-enter the name of the root individual, or, clear name fields");
  // The output folder already exists when the root is not found, so this check comes after the
  // folder is made.
  EXPECT_TRUE(fs::is_directory(f.run->OutputDirectory()));
}

TEST(Driver, SuccessShowsTheReadAndFinalMessages) {
  RunSettings s;
  // HtmlExt makes the final message point to kwvindex.html instead of kwvindex.htm.
  s.HtmlExt = true;
  RunFixture f(kOnePerson, s);
  PrepareProgramFolder(f.folder.path());
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  ASSERT_EQ(f.ui.messages.size(), 2u);
  EXPECT_EQ(f.ui.messages[0].first, MessageKind::Read);
  EXPECT_EQ(f.ui.messages[0].second, "Read 1 individual and 0 families from family.ged.");
  EXPECT_EQ(f.ui.messages[1].first, MessageKind::Final);
  EXPECT_EQ(f.ui.messages[1].second,
            "GEDCOM conversion flags = 0\n\rPlease go to  " + f.folder.path().string() +
                "/kwvout/kwvindex.html\n\r to view your KinWeave generated family tree and "
                "group pages");
  EXPECT_TRUE(fs::exists(f.folder / "rootindiv.txt"));
  EXPECT_EQ(f.ui.progress.back(), 100);  // the group pages are filed last
}

TEST(Driver, ReadMessageCountsNoteAndSourceRecordsWhenTheirPagesAreOn) {
  RunSettings s;
  s.CheckNote = s.CheckSour = true;
  // Counts I1 and NATHAN as two individuals, plus 1 family, 2 notes and 1 source, with singular
  // words for the counts of one.
  RunFixture f(Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE @N1@\n1 SOUR @S1@\n"
                      "0 @NATHAN@ INDI\n0 @F1@ FAM\n1 WIFE @I1@\n0 @N1@ NOTE one\n0 @N2@ NOTE two\n"
                      "0 @S1@ SOUR\n1 TITL Register\n0 TRLR"),
               s);
  PrepareProgramFolder(f.folder.path());
  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  EXPECT_EQ(f.ui.messages.at(0).second,
            "Read 2 individuals, 1 family, 2 note records and 1 source record from family.ged.")
      << "NATHAN is an individual, not a note record";
}

// The tree page template is named before the run writes anything.
TEST(Driver, AMissingTreeTemplateEndsTheRun) {
  RunFixture f(kOnePerson);
  fs::remove(f.folder / "kinwvr36.kwd");
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
  EXPECT_EQ(f.ui.messages.at(0).second,
            "The template " + (f.folder / "kinwvr36.kwd").string() +
                " is missing or not a file. Delete the file and the next run lays out the "
                "built-in one (or put back the file you saved).");
}

TEST(Driver, NoFileSelectedStopsBeforeTheOutputFolder) {
  RunFixture f(kOnePerson);
  // With no file chosen the run ends with NoFile before the output folder exists, yet
  // rootindiv.txt is written, so that file comes before the file check.
  f.run->settings.FileSelected.clear();
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::NoFile);
  EXPECT_EQ(f.ui.messages.at(0).second, kNoFileMessage);
  EXPECT_FALSE(fs::exists(f.run->OutputDirectory()));
  EXPECT_TRUE(fs::exists(f.folder / "rootindiv.txt"));
}

TEST(Driver, SmallHelpers) {
  // At the root folder the separator is not doubled.
  EXPECT_EQ(FormGedcomPath("/", "family.ged"), "/family.ged");
  EXPECT_EQ(FormGedcomPath("/home/ann", "family.ged"), "/home/ann/family.ged");
  EXPECT_TRUE(TreePagesSwitchedOff("None"));
  // "None" switches tree pages off in any letter case, but only as the whole word.
  EXPECT_TRUE(TreePagesSwitchedOff("NONE"));
  EXPECT_FALSE(TreePagesSwitchedOff("Nonet"));
}

}  // namespace
}  // namespace kinweave
