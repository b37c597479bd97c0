/*
 * Tests ParsedRecordMemo: records kept with Keep are given back by Restore after StartPass, one
 * place at a time in the order they were kept. A record is restored only when both its person and
 * its text equal those kept at that place. When they differ, Restore returns false and leaves the
 * record's fields as they were. A record with a field too long to note is not restored, but the
 * records around it still are.
 */
#include "app/parsed_record_memo.h"

#include <gtest/gtest.h>

#include <string>

namespace kinweave {
namespace {

// BirthYear is always set, so a test can see that fields other than those passed in come back too.
CurrentRecord Parsed(Integer person, std::string text, std::string name, std::string deathPlace) {
  CurrentRecord record;
  record.CurrentPerson = person;
  record.RecordText = std::move(text);
  record.DisplayName = std::move(name);
  record.DeathPlaceShort = std::move(deathPlace);
  record.BirthYear = "1850";
  return record;
}

// The record as the next pass cuts it, before its fields are parsed.
CurrentRecord Unparsed(Integer person, std::string text) {
  CurrentRecord record;
  record.CurrentPerson = person;
  record.RecordText = std::move(text);
  // A stale value, so a test can tell a restored record from one left untouched.
  record.DisplayName = "left from the last record";
  return record;
}

TEST(ParsedRecordMemo, TheSameRecordsInTheSameOrderGetTheirFieldsBack) {
  ParsedRecordMemo memo;
  memo.Keep(Parsed(7, "0 @I7@ INDI", "Ann /Lee/", "Leeds"));
  memo.Keep(Parsed(3, "0 @I3@ INDI", "", ""));
  memo.StartPass();
  CurrentRecord first = Unparsed(7, "0 @I7@ INDI");
  ASSERT_TRUE(memo.Restore(first));
  EXPECT_EQ(first.DisplayName, "Ann /Lee/");
  EXPECT_EQ(first.DeathPlaceShort, "Leeds");
  EXPECT_EQ(first.BirthYear, "1850");
  CurrentRecord second = Unparsed(3, "0 @I3@ INDI");
  ASSERT_TRUE(memo.Restore(second));
  EXPECT_EQ(second.DisplayName, "");
  // Person 4 comes after both kept records, so nothing is left to restore.
  CurrentRecord beyond = Unparsed(4, "0 @I4@ INDI");
  EXPECT_FALSE(memo.Restore(beyond));
}

TEST(ParsedRecordMemo, AnotherRecordAtThePlaceIsLeftToBeParsed) {
  // Each case differs from the kept record in one way only. A fresh memo for each case keeps the
  // cases from affecting one another.
  const CurrentRecord others[] = {
      Unparsed(8, "0 @I7@ INDI"),    // another person
      Unparsed(7, "0 @I7@ INDI\n"),  // other text
      Unparsed(7, "0 @I7@ INDX"),    // the same size, other text
  };
  for (const CurrentRecord& other : others) {
    ParsedRecordMemo memo;
    memo.Keep(Parsed(7, "0 @I7@ INDI", "Ann /Lee/", "Leeds"));
    memo.StartPass();
    CurrentRecord record = other;
    EXPECT_FALSE(memo.Restore(record)) << other.RecordText;
    EXPECT_EQ(record.DisplayName, "left from the last record");
  }
}

// A field too long to note leaves its record to be parsed again; the records around it
// keep their fields, also one larger than a chunk of the store.
TEST(ParsedRecordMemo, AFieldTooLongToNoteIsParsedAgain) {
  // 70000 bytes is more than the memo notes for one field, while 60000 bytes still fits.
  const std::string longName(70000, 'n');
  const std::string largeField(60000, 'p');
  ParsedRecordMemo memo;
  memo.Keep(Parsed(1, "0 @I1@ INDI", "Ann /Lee/", "Leeds"));
  memo.Keep(Parsed(2, "0 @I2@ INDI", longName, "York"));
  CurrentRecord large = Parsed(3, "0 @I3@ INDI", largeField, largeField);
  // With DisplayName and DeathPlaceShort, this gives eighteen fields of 60000 bytes, 1,080,000
  // bytes in all.
  for (std::string* field :
       {&large.GivenName1, &large.GivenName2, &large.Surname, &large.BirthDateText,
        &large.BirthPlace, &large.BirthTown, &large.BirthRegion, &large.BirthPlaceShort,
        &large.ChrDateText, &large.ChrPlace, &large.DeathDateText, &large.DeathPlace,
        &large.DeathTown, &large.DeathRegion, &large.DeathYear, &large.Sex}) {
    *field = largeField;
  }
  memo.Keep(large);
  memo.Keep(Parsed(4, "0 @I4@ INDI", "Cy /Lee/", "Hull"));
  memo.StartPass();
  CurrentRecord first = Unparsed(1, "0 @I1@ INDI");
  EXPECT_TRUE(memo.Restore(first));
  CurrentRecord second = Unparsed(2, "0 @I2@ INDI");
  // The refused record still takes its place, so record 3 is matched at the third place rather
  // than shifted to the second.
  EXPECT_FALSE(memo.Restore(second));
  CurrentRecord third = Unparsed(3, "0 @I3@ INDI");
  ASSERT_TRUE(memo.Restore(third));
  EXPECT_EQ(third.DeathRegion, largeField);
  EXPECT_EQ(third.BirthYear, "1850");
  CurrentRecord fourth = Unparsed(4, "0 @I4@ INDI");
  // The record after the large one comes back whole.
  ASSERT_TRUE(memo.Restore(fourth));
  EXPECT_EQ(fourth.DisplayName, "Cy /Lee/");
  EXPECT_EQ(fourth.DeathPlaceShort, "Hull");
}

}  // namespace
}  // namespace kinweave
