#include "gedcom/chunk_reader.h"

#include <gtest/gtest.h>

#include "app/run.h"
#include "app/run_abort.h"
#include "gedcom/record_text.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::RunFixture;

// Walks the fixture's file and returns the identifier of every record handed to dispatch.
std::vector<std::string> WalkedRecords(Run& run, std::size_t noteCut = kFirstPassNoteCut) {
  std::vector<std::string> ids;
  ChunkReader(run, [&] {
    RecordWalker(run, noteCut, [&] {
      const std::string& chunk = run.reader.ChunkText;
      const std::size_t from = run.reader.ScanPos + 3;
      ids.push_back(chunk.substr(from, chunk.find('@', from) - from));
    });
  });
  return ids;
}

std::string Individual(int n, std::size_t padding = 0) {
  return "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME Person" + std::to_string(n) +
         " /Test/\r\n1 NOTE " + std::string(padding, 'x') + "\r\n";
}

TEST(RecordWalker, EveryRecordOnceAcrossPieceBoundaries) {
  std::string text = "0 HEAD\r\n";
  std::vector<std::string> expected;
  for (int n = 1; n <= 120; ++n) {  // about 40000 characters: three pieces
    text += Individual(n, 300);
    expected.push_back("I" + std::to_string(n));
  }
  text += "0 TRLR";  // no final line break: the trailer is still found
  RunFixture f(text);
  EXPECT_EQ(WalkedRecords(*f.run), expected);
  EXPECT_TRUE(f.run->reader.CarryText.empty());
}

TEST(RecordWalker, RecordStartInsideANoteLineCounts) {
  RunFixture f(
      Gedcom("0 HEAD\n0 @I1@ INDI\n1 NOTE lived at number 10 @ the mill\n0 @I2@ INDI\n0 TRLR"));
  const std::vector<std::string> ids = WalkedRecords(*f.run);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], "I1");
  EXPECT_EQ(ids[2], "I2");
}

TEST(RecordWalker, OversizedCarriedNoteIsCutToTheNoteCut) {
  std::string note = "0 @N1@ NOTE start\r\n";
  while (note.size() < 40000) note += "1 CONT more note text that goes on and on\r\n";
  for (std::size_t cut : {kFirstPassNoteCut, kLaterPassNoteCut}) {
    RunFixture f("0 HEAD\r\n" + note + Individual(1) + "0 TRLR\r\n");
    std::vector<std::size_t> carried;
    ChunkReader(*f.run, [&] {
      RecordWalker(*f.run, cut, [] {});
      carried.push_back(f.run->reader.CarryText.size());
    });
    ASSERT_GE(carried.size(), 2u);
    EXPECT_EQ(carried[1], cut);
  }
}

TEST(RecordWalker, PieceWithoutRecordOrTrailerFails) {
  RunFixture f(std::string(20000, '\x01'));
  try {
    WalkedRecords(*f.run);
    FAIL() << "walked a file without records";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrInvalidArgument);
  }
  RunFixture noRecords(Gedcom("0 HEAD\n1 SOUR x\n0 TRLR"));
  EXPECT_TRUE(WalkedRecords(*noRecords.run).empty());
}

TEST(ChunkReader, LastCharacterIsNeverRead) {
  RunFixture f("0 @I1@ INDI\n0 TRLR\nZ");
  std::string seen;
  ChunkReader(*f.run, [&] { seen += f.run->reader.ChunkText; });
  EXPECT_EQ(seen, "0 @I1@ INDI\n0 TRLR\n");
}

TEST(NextLevel1Line, FindsTheBlockEndForEveryLineEnd) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    const std::string record = "INDI" + end + "1 BIRT" + end + "2 DATE 1850" + end + "1 DEAT" + end;
    const int blockEnd = NextLevel1Line(record, record.find("1 BIRT"));
    EXPECT_EQ(record.substr(static_cast<std::size_t>(blockEnd), 6), "1 DEAT") << end.size();
  }
  EXPECT_EQ(NextLevel1Line("INDI\n1 BIRT\n2 DATE 1850\n", 5), kBlockRunsToEnd);
}

TEST(LargeNoteFix, KeepsTheStructureAroundAVeryLongNote) {
  std::string record = "INDI\r\n1 NAME Ann /Lee/\r\n1 SEX F\r\n1 NOTE begins\r\n";
  while (record.size() < 30000)
    record += "2 CONT a very long note line about the family history\r\n";
  record += "1 BIRT\r\n2 DATE 1 JAN 1850\r\n1 FAMS @F3@\r\n";
  const std::string fixed = LargeNoteFix(record);
  EXPECT_LT(fixed.size(), 15000u);
  EXPECT_EQ(fixed.rfind("INDI\r\n1 NAME Ann /Lee/\r\n1 SEX F\r\n", 0), 0u);
  EXPECT_NE(fixed.find("\r\n1 BIRT\r\n2 DATE 1 JAN 1850\r\n1 FAMS @F3@\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kinweave
