/*
 * Tests how ReadStructure turns record identifiers into table rows and fills the person and family
 * tables from FAMS, FAMC, HUSB, WIFE and CHIL lines. RowOf looks an identifier's text up in a
 * table and gives 0 when it has no row, and large numbers are kept in rows from 4000 up with their
 * number in the id slot. The tests also count the conversion flags raised for references without a
 * record, repeated records and an unclosed identifier, and check the abort messages raised when a
 * table has no free row.
 */
#include "gedcom/family_record.h"

#include <gtest/gtest.h>

#include "gedcom/individual_record.h"
#include "gedcom/tables.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ReadStructure;
using testing::RunFixture;

// The surname repeats the identifier, and the extra lines follow the NAME line inside the same
// record.
std::string Person(const std::string& id, const std::string& lines = "") {
  return "0 @" + id + "@ INDI\n1 NAME Given /" + id + "/\n" + lines;
}

// Lines("CHIL", {"I2", "I3"}) gives "1 CHIL @I2@\n1 CHIL @I3@\n".
std::string Lines(const std::string& tag, const std::vector<std::string>& ids) {
  std::string lines;
  for (const std::string& id : ids) lines += "1 " + tag + " @" + id + "@\n";
  return lines;
}

// Numbered('I', 2, 4) gives I2, I3 and I4; it is empty when first exceeds last.
std::vector<std::string> Numbered(char letter, int first, int last) {
  std::vector<std::string> ids;
  for (int n = first; n <= last; ++n) ids.push_back(letter + std::to_string(n));
  return ids;
}

TEST(Identifiers, EveryFormGetsARowAndEveryReferenceFindsIt) {
  const std::string longId(60, 'X');
  // Identifiers in file order, each with the row it must get: classic forms keep their
  // number, every other form takes the next free row from 1 up.
  struct Form {
    std::string person;
    long long personRow;
    std::string family;
    long long familyRow;
  };
  // With rows 1 to 3 taken and I12 taking 12, f2 gets row 4. On the family side F7 has taken 7, so
  // F1.5 gets 8, F0 gets 9 and the long id gets 10, while on the person side I1.5 still gets 7.
  const std::vector<Form> forms = {{"PERSON1", 1, "FAMILY1", 1}, {"FATHER", 2, "PARENTS", 2},
                                   {"I12", 12, "F7", 7},         {"3I", 3, "3F", 3},
                                   {"f2", 4, "f2", 4},           {"123", 5, "123", 5},
                                   {"I-1", 6, "F-2", 6},         {"I1.5", 7, "F1.5", 8},
                                   {"I0", 8, "F0", 9},           {longId, 9, longId + "F", 10}};
  std::string text = "0 HEAD\n";
  for (const Form& form : forms) {
    // Each person's FAMS names its family and each family's HUSB names the person, so both links
    // are checked for every form.
    text += Person(form.person, "1 FAMS @" + form.family + "@\n") + "0 @" + form.family +
            "@ FAM\n1 HUSB @" + form.person + "@\n";
  }
  RunFixture f(Gedcom(text + "0 TRLR"));
  ReadStructure(f);
  const PersonTable& persons = f.run->persons();
  const FamilyTable& families = f.run->families();
  for (const Form& form : forms) {
    SCOPED_TRACE(form.person);
    EXPECT_EQ(RowOf(persons, form.person), form.personRow);
    EXPECT_EQ(RowOf(families, form.family), form.familyRow);
    EXPECT_EQ(families.Husband[form.familyRow], form.personRow);
    EXPECT_EQ(persons.SpouseFamily[form.personRow][1], form.familyRow);
  }
  EXPECT_EQ(f.run->NamedCount, static_cast<Integer>(forms.size()));
  // No form raises a conversion flag: each one is accepted as an identifier.
  EXPECT_EQ(f.run->ConversionFlagCount.load(), 0);
}

TEST(Identifiers, LargeNumbersTakeTheirRowsInThePrescanAndMissingRecordsAreFlagged) {
  RunFixture f(Gedcom(
      "0 HEAD\n0 @F1@ FAM\n1 HUSB @I30500@\n1 WIFE @I30001@\n1 CHIL @I99999@\n"
      "1 CHIL @I40000@\n1 CHIL @NOBODY@\n1 CHIL @I3@\n0 @F20000@ FAM\n1 HUSB @SOLO@\n" +
      Person("I30001", "1 FAMS @F1@\n") + Person("I30500", "1 FAMS @F1@\n1 FAMS @F20000@\n") +
      Person("I40000", "1 FAMC @F1@\n") + Person("SOLO", "1 FAMS @F20000@\n1 FAMC @F99@\n") +
      Person("I30001") + Person("SOLO") + "0 @BROKEN INDI\n1 NAME No /Closing/\n0 TRLR"));
  ReadStructure(f);
  const PersonTable& persons = f.run->persons();
  const FamilyTable& families = f.run->families();
  // Large numbers take their rows in the order their records appear, not their references, so
  // I30001 gets 4000 ahead of I30500; I99999 has no record and no row.
  EXPECT_EQ(persons.PersonIdSlot[4000], 30001);
  EXPECT_EQ(persons.PersonIdSlot[4001], 30500);
  EXPECT_EQ(persons.PersonIdSlot[4002], 40000);
  // An identifier without a number, such as SOLO, keeps kNamedRow in its id slot instead of a
  // number.
  EXPECT_EQ(persons.PersonIdSlot[1], kNamedRow) << "SOLO";
  EXPECT_EQ(families.FamilyIdSlot[4000], 20000);
  EXPECT_EQ(families.Husband[1], 4001);
  EXPECT_EQ(families.Wife[1], 4000);
  EXPECT_EQ(families.Children[1][1], 4002) << "missing children are left out";
  EXPECT_EQ(families.Children[1][2], 0);
  EXPECT_EQ(persons.ChildPosition[4002], 1);
  EXPECT_EQ(persons.ParentFamily[4002], 1);
  // I30500's second FAMS line puts F20000, at family row 4000, in its second spouse slot.
  EXPECT_EQ(persons.SpouseFamily[4001][2], 4000);
  EXPECT_EQ(families.Husband[4000], 1);
  // SOLO's FAMC names F99, which has no record, so no parent family is set.
  EXPECT_EQ(persons.ParentFamily[1], 0);
  EXPECT_EQ(persons.SpouseFamily[1][1], 4000);
  EXPECT_EQ(f.run->ConversionFlagCount.load(), 7) << "I99999, NOBODY, I3 and F99 have no record; "
                                                     "I30001 and SOLO have two; @BROKEN has no end";
}

// Large numbers take rows from 4000 up in file order; one is found by its number only as
// written plainly: with a leading zero it is another identifier, and a number far beyond
// the rest is found by its text.
TEST(Identifiers, LargeNumbersAreFoundByNumberOnlyInTheirPlainForm) {
  RunFixture f(Gedcom("0 HEAD\n" + Person("I30002") + Person("I030002") + Person("I2000000000") +
                      Person("I30004") + "0 TRLR"));
  ReadStructure(f);
  const PersonTable& persons = f.run->persons();
  const std::vector<std::pair<std::string, long long>> rows = {
      {"I30002", 4000}, {"I030002", 4001}, {"I2000000000", 4002}, {"I30004", 4003},
      {"I30003", 0},    {"I0030002", 0},   {"I30002X", 0},        {"I1999999999", 0}};
  for (const auto& [id, row] : rows) EXPECT_EQ(RowOf(persons, id), row) << id;
}

TEST(Families, EveryChildAndEveryMarriageIsKeptInRecordOrder) {
  const std::vector<std::string> children = Numbered('I', 2, 21);
  const std::vector<std::string> marriages = Numbered('F', 1, 7);
  // I1 lists seven marriages, and twenty children each name F1 as their parents' family.
  std::string text = "0 HEAD\n" + Person("I1", Lines("FAMS", marriages));
  for (const std::string& child : children) text += Person(child, "1 FAMC @F1@\n");
  text += "0 @F1@ FAM\n1 HUSB @I1@\n" + Lines("CHIL", children);
  for (int f = 2; f <= 7; ++f) text += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I1@\n";
  // F8 lists I3 before I2, though neither child's record names F8.
  text += "0 @F8@ FAM\n1 CHIL @I3@\n1 CHIL @I2@\n0 TRLR";
  RunFixture f(Gedcom(text));
  ReadStructure(f);
  const PersonTable& persons = f.run->persons();
  const FamilyTable& families = f.run->families();
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(persons.SpouseFamily[1][slot], slot);
  EXPECT_EQ(persons.SpouseFamily[1][8], 0);
  for (int slot = 1; slot <= 20; ++slot) EXPECT_EQ(families.Children[1][slot], slot + 1);
  EXPECT_EQ(families.Children[1][21], 0);
  // I21 is F1's twentieth child.
  EXPECT_EQ(persons.ChildPosition[21], 20);
  EXPECT_EQ(persons.ChildPosition[2], 1) << "the slot in the parents' family";
  // I2 belongs to F1 from its own FAMC line and to F8 from that family's CHIL line.
  EXPECT_EQ(persons.ChildOfFamilies[2], (std::vector<Integer>{1, 8}));
  EXPECT_EQ(families.Children[8][1], 3) << "each family keeps its own order";
  EXPECT_EQ(families.Husband[1], 1);
  // F1 has no WIFE line, so its wife stays 0.
  EXPECT_EQ(families.Wife[1], 0);
  EXPECT_EQ(f.run->FamilyCount, 8);
  EXPECT_EQ(f.run->ConversionFlagCount.load(), 0);
}

// Runs the whole reading of a file whose tables are already full, expecting an abort.
std::string AbortMessageOf(const std::string& text, const std::function<void(Run&)>& prepare) {
  RunFixture f(Gedcom(text));
  prepare(*f.run);
  try {
    ReadStructure(f);
  } catch (const RunAbort& abort) {
    return abort.what();
  }
  return "no abort";
}

// The tables' last rows are lowered to the classic sizes here, so that a file of a few
// records finds them full.
TEST(Families, LimitMessagesWhenNoRowIsFree) {
  // Persons' rows 1 to 30000 are filled and the last row set to 30000, so neither a large number
  // such as I40000 nor a named identifier finds a free row.
  auto fillPersons = [](kinweave::Run& run) {
    for (int row = 1; row <= 30000; ++row) run.persons().PersonIdSlot[row] = row;
    run.persons().ids.lastRow = 30000;
  };
  auto fillFamilies = [](kinweave::Run& run) {
    // Only rows 4000 to 15000 are filled, the rows for large numbers, so F16000 finds none free.
    for (int row = 4000; row <= 15000; ++row) run.families().FamilyIdSlot[row] = row;
    run.families().ids.lastRow = 15000;
  };
  EXPECT_EQ(AbortMessageOf("0 HEAD\n0 @I40000@ INDI\n0 TRLR", fillPersons),
            kIndividualLimitMessage);
  EXPECT_EQ(AbortMessageOf("0 HEAD\n0 @PERSON@ INDI\n0 TRLR", fillPersons),
            kIndividualLimitMessage);
  EXPECT_EQ(AbortMessageOf("0 HEAD\n0 @F16000@ FAM\n0 TRLR", fillFamilies), kFamilyLimitMessage);
  // The messages keep their fixed wording, whatever table sizes are set.
  EXPECT_EQ(std::string(kIndividualLimitMessage),
            "GedCom files with more than 2,000,000 individual records are not processed.");
  EXPECT_EQ(std::string(kFamilyLimitMessage),
            "GedCom files with more than 1,000,000 family records are not processed.");
}

}  // namespace
}  // namespace kinweave
