/*
 * Tests the chunked reading of a GEDCOM text. ChunkReader calls its callback for each piece of the
 * file it loads, and RecordWalker, nested in that callback, calls its own callback for each
 * record, with run.reader describing the current piece and record. The texts are built long enough
 * to span several pieces, and the tests check several things: each record is seen once, records
 * and the trailer are recognised only at line starts, long records stay whole, later sweeps repeat
 * the first, and line-end styles and leading blanks read alike. Whole-file cases run the full
 * start routine and compare how it ends and its last message.
 */
#include "gedcom/chunk_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/passes.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "gedcom/individual_record.h"
#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "run/run.h"
#include "test_support.h"

namespace kinweave {
namespace {

using testing::Gedcom;
using testing::ReadStructure;
using testing::RunFixture;

// Walks the fixture's file and returns the identifier of every record handed to dispatch.
std::vector<std::string> WalkedRecords(Run& run) {
  // Because RecordWalker runs inside the ChunkReader callback, the identifiers arrive piece by
  // piece in file order, without the @ signs.
  std::vector<std::string> ids;
  ChunkReader(run, [&] { RecordWalker(run, [&] { ids.push_back(run.reader.RecordId); }); });
  return ids;
}

// Builds one three-line individual with CRLF ends, 43 characters plus twice the digits of n plus
// padding; n = 5 with no padding gives 45 characters.
std::string Individual(int n, std::size_t padding = 0) {
  return "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME Person" + std::to_string(n) +
         " /Test/\r\n1 NOTE " + std::string(padding, 'x') + "\r\n";
}

// Each record with padding 300 is about 347 characters long, so 120 of them force several piece
// boundaries to fall inside records.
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
  // The trailer without a line break still counts as present.
  EXPECT_FALSE(f.run->reader.TrailerMissing);
}

// Every sweep after the first walks the pieces the first one read, with the same progress
// figures, the run's last sweep too; a file with text after its trailer is read anew.
TEST(ChunkReader, LaterSweepsWalkTheFirstSweepsPieces) {
  // The first tail ends the file at its trailer, and the second leaves text after it, the case
  // that is read anew.
  for (const std::string tail : {"0 TRLR\r\n", "0 TRLR\r\nnot GEDCOM\r\n"}) {
    std::string text = "0 HEAD\r\n";
    for (int n = 1; n <= 120; ++n) text += "  " + Individual(n, 300);  // line starts repaired
    RunFixture f(text + tail);
    kinweave::Run& run = *f.run;
    // Records each piece's remaining count, chunk size and text from PieceStart, so two sweeps
    // compare equal only if they cut the same pieces with the same progress.
    auto sweep = [&](Sweep kind) {
      std::vector<std::string> seen;
      ChunkReader(
          run,
          [&] {
            const ReaderState& r = run.reader;
            seen.push_back(std::to_string(r.RemainingChars) + " " + std::to_string(r.ChunkSize) +
                           " " + r.ChunkText.substr(r.PieceStart));
            // The walker runs with an empty callback so that each piece is still walked as in a
            // real pass.
            RecordWalker(run, [] {});
          },
          kind);
      return seen;
    };
    const std::vector<std::string> first = sweep(Sweep::Again);
    ASSERT_GE(first.size(), 3u);
    // The second piece's text shows whether the blanks before levels were removed from the stored
    // pieces.
    EXPECT_EQ(first[1].find("  0 @I"), std::string::npos) << "blanks before a level are gone";
    EXPECT_EQ(sweep(Sweep::Again), first);
    // The run's last sweep must still see the same pieces as the first.
    EXPECT_EQ(sweep(Sweep::Last), first);
    EXPECT_EQ(sweep(Sweep::Again), first);  // after the last sweep the file is read again
  }
}

// The record that crosses the first piece boundary holds "10 @@" and "2710 TRL" in its
// values: neither starts a record or the trailer, so its family lines after the boundary
// and every later record are read.
TEST(RecordWalker, RecordStartsAndTrailerOnlyAtLineStarts) {
  std::string text = "0 HEAD\r\n";
  std::vector<std::string> expected;
  int n = 0;
  // Records of about 145 characters are added until the text reaches 14600 characters, so the next
  // record starts just before the first piece boundary.
  while (text.size() < 14600) {
    text += Individual(++n, 100);
    expected.push_back("I" + std::to_string(n));
  }
  const int boundary = ++n;
  expected.push_back("I" + std::to_string(boundary));
  text += "0 @I" + std::to_string(boundary) +
          "@ INDI\r\n1 NAME Boundary /Case/\r\n1 RESI\r\n2 ADDR 2710 TRL RIDGE RD\r\n"
          "1 NOTE paid 10 @@ week\r\n2 CONT " +
          std::string(700, 'y') + "\r\n1 FAMS @F1@\r\n1 FAMC @F2@\r\n";
  // With its 700-character CONT line, the boundary record must reach past 15100 characters, or it
  // would not cross the boundary.
  ASSERT_GT(text.size(), 15100u);
  while (text.size() < 17000) {
    text += Individual(++n, 100);
    expected.push_back("I" + std::to_string(n));
  }
  // Both families name the boundary individual, so its FAMS and FAMC lines after the boundary are
  // checked from both sides.
  const std::string b = "@I" + std::to_string(boundary) + "@";
  text += "0 @F1@ FAM\r\n1 HUSB " + b + "\r\n0 @F2@ FAM\r\n1 CHIL " + b + "\r\n0 TRLR\r\n";
  expected.insert(expected.end(), {"F1", "F2"});

  RunFixture f(text);
  EXPECT_EQ(WalkedRecords(*f.run), expected);
  ReadStructure(f);
  // Each individual carries a NAME line, so the named count equals the number of individuals, n.
  EXPECT_EQ(f.run->NamedCount, n);
  EXPECT_EQ(f.run->persons().SpouseFamily[boundary][1], 1);
  EXPECT_EQ(f.run->persons().ParentFamily[boundary], 2);
  EXPECT_EQ(f.run->families().Husband[1], boundary);
  EXPECT_EQ(f.run->families().Children[2][1], boundary);
}

// A note and an individual of over 40000 characters each are longer than any piece, so they can
// only be read whole if a piece grows to hold them.
TEST(RecordWalker, LongRecordsAreKeptWhole) {
  std::string note = "0 @N1@ NOTE begins\r\n";
  while (note.size() < 40000) note += "1 CONT a long transcript of the parish register\r\n";
  std::string person = "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 NOTE begins\r\n";
  while (person.size() < 40000) person += "2 CONC a biography of many lines and many words\r\n";
  person += "1 BIRT\r\n2 DATE 1 JAN 1850\r\n1 DEAT\r\n2 DATE 1921\r\n1 FAMS @F1@\r\n";
  const std::string family = "0 @F1@ FAM\r\n1 WIFE @I1@\r\n";
  RunFixture f("0 HEAD\r\n" + note + person + family + "0 TRLR\r\n");
  // The program folder must be prepared before AKinWeaveStart runs the full reading.
  PrepareProgramFolder(f.folder.path());

  std::vector<std::size_t> lengths;
  ChunkReader(*f.run, [&] {
    RecordWalker(*f.run, [&] {
      const ReaderState& r = f.run->reader;
      // A record's length runs from ScanPos to the record end found from two characters past it,
      // and the expected lengths are each record's whole text.
      lengths.push_back(RecordEnd(r.ChunkText, r.ScanPos + 2) - r.ScanPos);
    });
  });
  EXPECT_EQ(lengths, (std::vector<std::size_t>{note.size(), person.size(), family.size()}));

  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  EXPECT_EQ(f.run->persons().SpouseFamily[1][1], 1);
  EXPECT_EQ(f.run->families().Wife[1], 1);
  EXPECT_EQ(f.states->index.EarliestBirthYear, 1850) << "a birth date far past position 32000";
  // The person's DEAT date lies after more than 40000 characters of CONC lines, at the end of the
  // record.
  EXPECT_EQ(f.run->current.DeathYear, "1921");
}

// The file's first individual as the second and third passes parse it.
CurrentRecord FirstIndividual(RunFixture& f) {
  // Returns a copy of run.current taken at the first individual, before later records overwrite
  // it; the found flag skips every later one.
  Run& run = *f.run;
  CurrentRecord first;
  bool found = false;
  ChunkReader(run, [&] {
    RecordWalker(run, [&] {
      if (found || run.reader.Kind != RecordKind::Individual) return;
      ParseIndividualNumber(run);
      ParseNameBirthDeath(run, f.states->index, f.states->privacy);
      first = run.current;
      found = true;
    });
  });
  return first;
}

// "1 NAME x" -> "  \t1   \tNAME x": blanks before every line and after every level.
std::string WithBlanks(const std::string& lines) {
  // getline drops each "\n", the first character is taken as the level and two characters are
  // skipped past the level and its space, so each line must have a one-digit level; "0 HEAD"
  // becomes "  \t0   \tHEAD\n".
  std::string blanked;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    blanked += "  \t" + line.substr(0, 1) + "   \t" + line.substr(2) + "\n";
  }
  return blanked;
}

TEST(Reading, LineEndsAndBlanksReadTheSame) {
  const std::string lines =
      "0 HEAD\n0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 12 JAN 1867\n2 PLAC Boston\n"
      "1 DEAT\n2 DATE 1920\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Ann /Smith/\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n";
  // The plain and blanked texts, each with four line-end styles, give eight runs that must yield
  // the same tables and parsed fields.
  for (const std::string& text : {lines, WithBlanks(lines)}) {
    for (const std::string end : {"\r\n", "\n", "\r", "\n\r"}) {
      // The text's first 20 characters, with their line ends, tell which of the eight runs failed.
      SCOPED_TRACE(::testing::PrintToString(Gedcom(text, end).substr(0, 20)));
      RunFixture f(Gedcom(text, end));
      ReadStructure(f);
      EXPECT_EQ(f.run->NamedCount, 2);
      EXPECT_EQ(f.run->families().Husband[1], 1);
      EXPECT_EQ(f.run->families().Children[1][1], 2);
      EXPECT_EQ(f.run->persons().ParentFamily[2], 1);
      const CurrentRecord first = FirstIndividual(f);
      EXPECT_EQ(first.DisplayName, "John Smith");
      EXPECT_EQ(first.BirthDateText, "12 JAN 1867");
      EXPECT_EQ(first.BirthPlace, "Boston");
      EXPECT_EQ(first.DeathYear, "1920");
    }
  }
}

TEST(Reading, WholeFileCases) {
  const std::string person = "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850";
  const std::string noRecords =
      "family.ged contains no GEDCOM records: no individual and no family was found.";
  const std::string notText = "family.ged is not a GEDCOM text file: ";
  struct Case {
    const char* name;
    std::string text;
    RunEnd end;
    std::string message;  // the abort message; the final message on success
    // The conversion flags expected on success; only the file without a trailer raises one.
    int flags;
  };
  const Case cases[] = {
      {"empty", "", RunEnd::Aborted, noRecords, 0},
      {"header only", Gedcom("0 HEAD\n1 SOUR x\n0 TRLR"), RunEnd::Aborted, noRecords, 0},
      {"no trailer, no final line break", Gedcom("0 HEAD\n") + person, RunEnd::Success, "", 1},
      {"header over 15000 characters",
       Gedcom("0 HEAD\n1 NOTE " + std::string(16000, 'n') + "\n" + person + "\n0 TRLR"),
       RunEnd::Success, "", 0},
      {"padding after the trailer",
       Gedcom("0 HEAD\n" + person + "\n0 TRLR") + std::string(40000, '\0') + "\x1A",
       RunEnd::Success, "", 0},
      {"JPEG", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12) + std::string(30000, 'j'),
       RunEnd::Aborted,
       "family.ged is not a GEDCOM file: it does not begin with a \"0 HEAD\" line.", 0},
      {"PDF", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n", RunEnd::Aborted,
       "family.ged is not a GEDCOM file: it does not begin with a \"0 HEAD\" line.", 0},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "0\0 \0H\0E\0A\0D\0",
                   14),
       RunEnd::Aborted,  // read as text: a header and nothing else
       "family.ged contains no GEDCOM records: no individual and no family was found.", 0},
      {"NUL inside a line", Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME A") + '\0' + "nn\n0 TRLR\n",
       RunEnd::Aborted, notText + "it holds a NUL byte.", 0},
      {"line of 2 MB",
       "0 HEAD\n1 NOTE " + std::string(2000000, 'x') + "\n" + Gedcom(person + "\n0 TRLR"),
       RunEnd::Aborted, notText + "it has a line longer than 1000000 characters.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.text);
    PrepareProgramFolder(f.folder.path());
    ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), c.end);
    ASSERT_FALSE(f.ui.messages.empty());
    // Only the last message is compared for aborted runs, since the table checks below apply to
    // successful ones.
    if (c.end == RunEnd::Aborted) {
      EXPECT_EQ(f.ui.messages.back().second, c.message);
      continue;
    }
    EXPECT_EQ(f.run->NamedCount, 1);
    EXPECT_EQ(f.states->index.EarliestBirthYear, 1850) << "the file's last character is read";
    EXPECT_EQ(f.run->ConversionFlagCount.load(), c.flags);
  }
}

// NextLevel1Line gives the position where the next level-1 line starts after the given position.
TEST(NextLevel1Line, FindsTheBlockEndForEveryLineEnd) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    const std::string record = "INDI" + end + "1 BIRT" + end + "2 DATE 1850" + end + "1 DEAT" + end;
    const std::size_t blockEnd = NextLevel1Line(record, record.find("1 BIRT"));
    // The line end's length tells which of the three styles failed.
    EXPECT_EQ(record.substr(blockEnd, 6), "1 DEAT") << end.size();
  }
  const std::string lastBlock = "INDI\n1 BIRT\n2 DATE 1850\n";
  // Position 5 is the "1 BIRT" line just after "INDI\n"; with no later level-1 line, the result is
  // the record's length.
  EXPECT_EQ(NextLevel1Line(lastBlock, 5), lastBlock.size());
}

}  // namespace
}  // namespace kinweave
