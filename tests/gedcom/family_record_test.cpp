#include "gedcom/family_record.h"

#include <gtest/gtest.h>

#include "app/run.h"
#include "app/run_abort.h"
#include "gedcom/individual_record.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ReadStructure;
using testing::RunFixture;

std::string Lines(const std::string& tag, int first, int last, char letter) {
  std::string lines;
  for (int n = first; n <= last; ++n) {
    lines += "1 " + tag + " @" + letter + std::to_string(n) + "@\n";
  }
  return lines;
}

TEST(Families, ChildrenSpousesAndSlotLimits) {
  std::string text = "0 HEAD\n0 @I1@ INDI\n1 NAME Tom /Ray/\n" + Lines("FAMS", 1, 6, 'F') +
                     "0 @I2@ INDI\n1 NAME Amy /Ray/\n1 FAMC @F1@\n1 FAMC @F2@\n";
  text += "0 @F1@ FAM\n1 HUSB @I1@\n" + Lines("CHIL", 2, 21, 'I');
  text += "0 @F2@ FAM\n1 WIFE @I5@\n1 CHIL @I9@\n1 CHIL @I2@\n";
  text += "0 @F3@ FAM\n0 TRLR\n";
  RunFixture f(Gedcom(text));
  ReadStructure(*f.run);
  const PersonTable& persons = f.run->persons();
  const FamilyTable& families = f.run->families();

  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(persons.SpouseFamily[1][slot], slot);
  EXPECT_EQ(persons.ParentFamily[2], 1) << "the first FAMC line";
  EXPECT_EQ(families.Husband[1], 1);
  EXPECT_EQ(families.Wife[1], 0);
  for (int slot = 1; slot <= 15; ++slot) EXPECT_EQ(families.Children[1][slot], slot + 1);
  EXPECT_EQ(persons.ChildPosition[16], 15);
  EXPECT_EQ(persons.ChildPosition[17], 0) << "a 16th child is ignored";
  EXPECT_EQ(persons.ChildPosition[2], 2) << "the family parsed last wins";
  EXPECT_EQ(families.Husband[2], 0);
  EXPECT_EQ(families.Wife[2], 5);
  EXPECT_EQ(families.Husband[3], 0);
  EXPECT_EQ(f.run->FamilyCount, 3);
  EXPECT_EQ(f.run->NamedCount, 2);
}

TEST(Families, NumbersAboveTheLimitsTakeRemapRows) {
  RunFixture f(
      Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n1 FAMS @F20000@\n0 @I40000@ INDI\n1 NAME C /D/\n"
             "1 FAMC @F20000@\n0 @F20000@ FAM\n1 HUSB @I1@\n1 CHIL @I40000@\n0 @F99999@ FAM\n"
             "0 @IABCDEFGHIJKLMN@ INDI\n0 TRLR"));
  ReadStructure(*f.run);
  const PersonTable& persons = f.run->persons();
  const FamilyTable& families = f.run->families();
  EXPECT_EQ(families.FamilyIdSlot[4000], 20000);
  EXPECT_EQ(families.FamilyIdSlot[4001], 99999);
  EXPECT_EQ(persons.PersonIdSlot[4000], 40000);
  EXPECT_EQ(persons.SpouseFamily[1][1], 4000);
  EXPECT_EQ(persons.ParentFamily[4000], 4000);
  EXPECT_EQ(families.Children[4000][1], 4000);
  EXPECT_EQ(persons.PersonIdSlot[0], 0) << "an identifier of 14 characters registers row 0";
}

// Runs the whole reading of a file whose tables are already full, expecting an abort.
std::string AbortMessageOf(const std::string& text, const std::function<void(Run&)>& prepare) {
  RunFixture f(Gedcom(text));
  prepare(*f.run);
  try {
    ReadStructure(*f.run);
  } catch (const RunAbort& abort) {
    return abort.what();
  }
  return "no abort";
}

TEST(Families, LimitMessages) {
  auto fillPersons = [](kinweave::Run& run) {
    for (int row = 4000; row <= 30000; ++row) run.persons().PersonIdSlot[row] = row;
  };
  auto fillFamilies = [](kinweave::Run& run) {
    for (int row = 4000; row <= 15000; ++row) run.families().FamilyIdSlot[row] = row;
  };
  EXPECT_EQ(AbortMessageOf("0 @I40000@ INDI\n0 TRLR", fillPersons), kIndividualLimitMessage);
  EXPECT_EQ(AbortMessageOf("0 @F16000@ FAM\n0 TRLR", fillFamilies), kFamilyLimitMessage);
  EXPECT_EQ(AbortMessageOf("0 @I1@ INDI\n1 FAMC @F16000@\n0 TRLR", [](kinweave::Run&) {}),
            kParentFamilyLimitMessage);
  EXPECT_EQ(
      std::string(kIndividualLimitMessage),
      "GedCom files with individual identification numbers exceeding 30,000 are not processed.");
  EXPECT_EQ(std::string(kFamilyLimitMessage),
            "GedCom files with family identification numbers exceeding 15,000 are not processed.");
}

}  // namespace
}  // namespace kinweave
