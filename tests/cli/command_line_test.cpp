/*
 * Tests that ParseCommandLine turns arguments into a CommandLine and that ApplyCommandLine then
 * copies the given options into RunSettings. Each bad argument list must throw UsageError. The
 * fixture writes a minimal GEDCOM file into a temporary folder. With appends that file's path as
 * the last argument, because the cases below show a list with no file or with two files is
 * rejected.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support.h"

namespace kinweave {
namespace {

using testing::TempFolder;
using testing::WriteFile;

class CommandLineTest : public ::testing::Test {
 protected:
  // A header and trailer only, enough to be an existing regular file that the parser accepts.
  CommandLineTest() { WriteFile(gedcom, "0 HEAD\n0 TRLR\n"); }
  std::vector<std::string> With(std::vector<std::string> args) {
    args.push_back(gedcom.string());
    return args;
  }
  TempFolder folder;
  // Declared after folder so that folder is constructed first, since members initialise in
  // declaration order.
  std::filesystem::path gedcom = folder / "family.ged";
};

TEST_F(CommandLineTest, OptionsBecomeSettings) {
  const CommandLine line = ParseCommandLine(
      With({"--program-dir",  "/tmp/prog",   "--first",        "John",         "--last=Smith(1867)",
            "--tree3",        "Mary,,Jones", "--style",        "vertical",     "--tree-picture",
            "tree2",          "--notes",     "--html-ext",     "--map-europe", "--privacy",
            "--privacy-year", "1930",        "--privacy-text", "blank",        "--living",
            "Ann,,Lee",       "--living",    "Bob,J,Lee",      "--quiet"}));
  EXPECT_EQ(line.programDir, "/tmp/prog");
  EXPECT_TRUE(line.quiet);
  RunSettings s;
  // These preset values check that ApplyCommandLine keeps MiddleNameText when --middle is absent
  // and clears Compact when --style vertical is given.
  s.MiddleNameText = "stored";
  s.Compact = true;
  ApplyCommandLine(line, s);
  EXPECT_EQ(s.FirstNameText, "John");
  EXPECT_EQ(s.MiddleNameText, "stored") << "an option not given keeps the stored value";
  EXPECT_EQ(s.LastNameText, "Smith(1867)");
  // "Mary,,Jones" splits at the commas into first, middle and last, so the empty middle part gives
  // "".
  EXPECT_EQ(s.RootFirstName[3], "Mary");
  EXPECT_EQ(s.RootMiddleName[3], "");
  EXPECT_EQ(s.RootLastName[3], "Jones");
  EXPECT_TRUE(s.Vertical && !s.Compact && !s.Classic);
  EXPECT_TRUE(s.Tree2 && !s.LargeTree);
  EXPECT_TRUE(s.CheckNote && s.HtmlExt && s.MapEuro && s.CheckPrivacy && !s.MapUSA);
  EXPECT_EQ(s.TextBirthYear, "1930");
  EXPECT_TRUE(s.OptionBlank && !s.OptionPrivate);
  EXPECT_EQ(s.PrivacyNames, (std::vector<std::string>{"Ann,,Lee", "Bob,J,Lee"}));
  // The selected path is split: only the file name goes to FileSelected and its folder to
  // GedcomFolder.
  EXPECT_EQ(s.FileSelected, "family.ged");
  EXPECT_EQ(s.GedcomFolder, folder.path());
}

TEST_F(CommandLineTest, UsageErrors) {
  const std::filesystem::path fifo = folder / "pipe.ged";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> bad = {
      With({"--bogus"}),
      With({"--style", "fancy"}),
      With({"--tree-picture", "tree5"}),
      With({"--privacy-text", "hidden"}),
      With({"--privacy-year", "19x0"}),
      With({"--photos", (folder / "no-such-list.txt").string()}),
      {"--first"},
      {},
      {(folder / "missing.ged").string()},
      {folder.path().string()},
      {fifo.string()},  // opening it would wait for a writer
      {"/dev/zero"},
      {gedcom.string(), gedcom.string()},
  };
  for (const auto& args : bad) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_THROW(ParseCommandLine(args), UsageError) << shown;
  }
  // Fifty-one --living entries must be rejected, while the two given above are accepted.
  std::vector<std::string> tooMany;
  for (int i = 0; i < 51; ++i) {
    tooMany.push_back("--living");
    tooMany.push_back("A,,B");
  }
  EXPECT_THROW(ParseCommandLine(With(tooMany)), UsageError);
  // --help parses on its own, with no GEDCOM file.
  EXPECT_EQ(ParseCommandLine({"--help"}).action, CommandLine::Action::Help);
}

}  // namespace
}  // namespace kinweave
