/*
 * Checks the reading passes on small GEDCOM texts run through a RunFixture. ReadStructure is the
 * first pass: it finds the letters used for note and source ids, marks a PAF source, and picks the
 * individuals for tree 1 and the other trees from the root names in the settings. GenerationPass2
 * resets only its own page counts and keeps those of the first pass. AKinWeaveStart runs every
 * pass, reporting progress and events through the fixture's UI, and must end in Success.
 */
#include "app/passes.h"

#include <gtest/gtest.h>

#include "app/run_driver.h"
#include "app/support_files.h"
#include "gedcom/tables.h"
#include "pages/notes/note_state.h"
#include "pages/tree/tree_state.h"
#include "run/run.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ReadStructure;
using testing::RunFixture;

// Two John Smiths born in 1901 and 1867, a Mary Ann Jones born in 1901, one birth year of only
// three digits, and one linked note and source.
const char* const kFamily =
    "0 HEAD\n1 SOUR PAF\n2 VERS 4.0\n"
    "0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 1901\n1 SOUR @S4@\n"
    "0 @I2@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 12 JAN 1867\n1 NOTE @N7@\n"
    "0 @I3@ INDI\n1 NAME Mary Ann /Jones/\n1 BIRT\n2 DATE 1901\n"
    "0 @I4@ INDI\n1 NAME Old /Timer/\n1 BIRT\n2 DATE ABT 999\n"
    "0 @N7@ NOTE a note\n0 @S4@ SOUR\n1 TITL Register\n0 TRLR";

TEST(Pass1, LetterDetectionPafAndTreeRoots) {
  RunSettings s;
  s.FirstNameText = "john";
  // The year 1867 picks the second John Smith, I2, out of the two, and the name matches regardless
  // of case.
  s.LastNameText = "SMITH(1867)";
  s.RootFirstName[2] = "Mary";
  s.RootLastName[3] = " (1867)";  // a year alone, as --tree3 ",, (1867)" gives it
  s.RootLastName[4] = "Nobody";
  RunFixture f(Gedcom(kFamily), s);
  ReadStructure(f);
  EXPECT_EQ(f.states->notes.NoteIdLetter, 'N');
  EXPECT_EQ(f.states->notes.SourceIdLetter, 'S');
  EXPECT_EQ(f.states->notes.PafSource, 1);
  // Tree 1 is I2, tree 2 matches Mary to I3, the year-alone root of tree 3 finds I2, and a name
  // nobody has gives 0.
  EXPECT_EQ(f.states->trees.roots.tree1, 2);
  EXPECT_EQ(f.states->trees.roots.others[2], 3);
  EXPECT_EQ(f.states->trees.roots.others[3], 2);
  EXPECT_EQ(f.states->trees.roots.others[4], 0);
  EXPECT_EQ(f.run->persons().RankList[3], 3);
  EXPECT_EQ(f.run->persons().SurnameInitial[3], "J");
}

TEST(Pass1, EmptyNamesChooseTheLatestBornFirstInFileOrder) {
  RunFixture f(Gedcom(kFamily));
  PrepareProgramFolder(f.folder.path());
  ReadStructure(f);
  // With no root names the latest birth year, 1901, wins. I1 and I3 tie, and I1 comes first in the
  // file.
  EXPECT_EQ(f.states->trees.roots.tree1, 1);
  EXPECT_EQ(f.states->trees.roots.latestBirthYear, "1901");

  // I5 has no birth date and I6 has only the three-digit year 999.
  RunFixture noYears(Gedcom("0 @I5@ INDI\n1 NAME A /B/\n0 @I6@ INDI\n1 BIRT\n2 DATE 999\n0 TRLR"));
  ReadStructure(noYears);
  EXPECT_EQ(noYears.states->trees.roots.tree1, 5) << "no usable year: the first individual";
}

// Counts left over from an earlier run are reset by the first pass.
TEST(Passes, EachPassStartsOnlyItsOwnPageState) {
  RunFixture f(Gedcom(kFamily));
  PrepareProgramFolder(f.folder.path());
  NoteState& notes = f.states->notes;
  notes.noteRecords.pageCount = notes.sourceRecords.pageCount = 4;  // from an earlier run
  ReadStructure(f);
  EXPECT_EQ(notes.noteRecords.pageCount, 0);
  EXPECT_EQ(notes.sourceRecords.pageCount, 0);

  notes.noteRecords.pageCount = notes.sourceRecords.pageCount = 3;  // pages of the first pass
  notes.noteIndividuals.pageCount = notes.sourceIndividuals.pageCount = 5;
  f.states->trees.TreeIndividualCount = 9;
  // The second pass resets its individual counts and the tree individual count. It keeps the
  // record page counts that the first pass made.
  GenerationPass2(*f.run, *f.states);
  EXPECT_EQ(notes.noteRecords.pageCount, 3);
  EXPECT_EQ(notes.sourceRecords.pageCount, 3);
  EXPECT_EQ(notes.noteIndividuals.pageCount, 0);
  EXPECT_EQ(notes.sourceIndividuals.pageCount, 0);
  EXPECT_EQ(f.states->trees.TreeIndividualCount, 0);
}

TEST(Passes, ProgressClimbsThroughItsBandsAndNeverGoesBack) {
  std::string text = "0 HEAD\n";
  // 400 alike individuals with birth dates and three-part places, so every sweep has enough
  // records to report progress several times.
  for (int n = 1; n <= 400; ++n) {
    text += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Person /Number" + std::to_string(n) +
            "/\n1 BIRT\n2 DATE 3 MAR 1850\n2 PLAC Leeds, Yorkshire, England\n";
  }
  RunFixture f(Gedcom(text + "0 TRLR"));
  PrepareProgramFolder(f.folder.path());
  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  const std::vector<int>& progress = f.ui.progress;
  ASSERT_FALSE(progress.empty());
  // Progress never goes back.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
  // Each of the three bands ends at its own value, 31, 62 and 93, and each value must be reported.
  for (int bandEnd : {31, 62, 93}) {
    EXPECT_NE(std::find(progress.begin(), progress.end(), bandEnd), progress.end()) << bandEnd;
  }
  EXPECT_EQ(f.states->index.EarliestBirthYear, 1850);
  EXPECT_EQ(f.states->index.LatestBirthYear, 1850);
  EXPECT_GE(f.ui.eventCalls, 400 * 4) << "events are processed once per record in every sweep";
}

}  // namespace
}  // namespace kinweave
