// The program folder: files written whole, never through a link, damaged files restored.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/builtin_support.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "pages/output_names.h"
#include "run/program_file.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::ReadFile;
using testing::RunFixture;
using testing::TempFolder;
using testing::WriteFile;

// One individual and no families: enough for a run to reach every writing stage, so a refusal seen
// in a test comes from the files set up for it and not from the data.
const std::string kOnePerson = testing::Gedcom("0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR");

// Looks up the support file by its number in BuiltinSupportFiles with a linear search; a number
// not in that table gives an empty string.
std::string Builtin(int number) {
  for (const BuiltinSupportFile& file : BuiltinSupportFiles()) {
    if (file.number == number) return std::string(file.bytes);
  }
  return {};
}

// A fixture whose output folder holds the last site's page, to show it is left alone.
struct LastSite : RunFixture {
  // Writes "last site" into kwvindex.htm before any run, so Untouched can show afterwards that a
  // refused run neither emptied nor rewrote the output folder.
  explicit LastSite(RunSettings settings = {}) : RunFixture(kOnePerson, std::move(settings)) {
    fs::create_directories(run->OutputDirectory());
    WriteFile(run->OutputDirectory() / "kwvindex.htm", "last site");
  }
  bool Untouched() const {
    return ReadFile(run->OutputDirectory() / "kwvindex.htm") == "last site";
  }
  // The first message the fixture's ui recorded, or empty when there is none, so tests can search
  // it without checking the size first.
  std::string Message() const { return ui.messages.empty() ? "" : ui.messages.front().second; }
};

// The second PrepareProgramFolder lays out only the two removed files again; the edited 28, which
// still exists, keeps its added comment, so preparation goes by existence and not by comparing
// contents with the built-in bytes.
TEST(ProgramFolder, AnyMissingSupportFileIsLaidOutAgainAndEditedOnesAreKept) {
  TempFolder folder;
  PrepareProgramFolder(folder.path());
  fs::remove(folder / "kinwvr27.kwd");
  fs::remove(folder / "kinwvr10.kwd");
  WriteFile(folder / "kinwvr28.kwd", Builtin(28) + "<!-- mine -->");
  PrepareProgramFolder(folder.path());
  EXPECT_EQ(ReadFile(folder / "kinwvr27.kwd"), Builtin(27));
  EXPECT_EQ(ReadFile(folder / "kinwvr10.kwd"), Builtin(10));
  EXPECT_EQ(ReadFile(folder / "kinwvr28.kwd"), Builtin(28) + "<!-- mine -->");
}

TEST(ProgramFolder, AnEditedTemplateThatKeepsItsMarkersIsUsedAsItIs) {
  LastSite f;
  // The edit keeps the marker "--indi--", so the run takes the template as it stands and the
  // comment reaches ipl.htm.
  WriteFile(f.folder / "kinwvr28.kwd", "<HTML><BODY><!-- mine -->--indi--</BODY></HTML>");
  ASSERT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success) << f.Message();
  EXPECT_NE(ReadFile(f.run->OutputDirectory() / "ipl.htm").find("<!-- mine -->"),
            std::string::npos);
}

// Every file the run writes in the program folder, as a link to a file outside it and as a
// link to nothing: the run is refused by name, the outside stays as it was, and so does the
// last site.
TEST(ProgramFolder, ALinkInThePlaceOfAWrittenFileIsRefused) {
  // The three files the run itself writes, plus each template laid out on the first run, are each
  // put in place of a link in turn.
  std::vector<std::string> written = {"rootindiv.txt", "tree1.jpg", "tbg.jpg"};
  for (int n : kFirstRunTemplates) written.push_back(SupportFileName(n));
  for (const std::string& name : written) {
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(name + (dangling ? " to nothing" : " to a file"));
      LastSite f;
      TempFolder outside;
      const fs::path target = outside / "target";
      // Read before the file is replaced by a link, so a link to a file can be checked to still
      // hold exactly these bytes after the refused run.
      const std::string before = ReadFile(f.folder / name);
      if (!dangling) WriteFile(target, before);
      fs::remove(f.folder / name);
      fs::create_symlink(target, f.folder / name);
      EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
      EXPECT_NE(f.Message().find(name + " is a symbolic link"), std::string::npos) << f.Message();
      // With a dangling link the target must still not exist, so the run neither created a file
      // nor wrote through the link.
      EXPECT_EQ(fs::exists(target), !dangling);
      EXPECT_EQ(ReadFile(target), dangling ? "" : before);
      EXPECT_TRUE(f.Untouched());
    }
  }
}

TEST(ProgramFolder, ADanglingLinkInThePlaceOfASupportFileIsRefusedAtStart) {
  TempFolder folder;
  TempFolder outside;
  fs::create_symlink(outside / "kinwvr10.kwd", folder / "kinwvr10.kwd");
  // The refusal at preparation comes as a thrown RunAbort and not as a return value, so reaching
  // FAIL means the link was followed.
  try {
    PrepareProgramFolder(folder.path());
    FAIL() << "laid out through a link";
  } catch (const RunAbort& refused) {
    EXPECT_NE(std::string(refused.what()).find("kinwvr10.kwd is a symbolic link"),
              std::string::npos);
  }
  EXPECT_FALSE(fs::exists(outside / "kinwvr10.kwd"));
  fs::create_symlink(outside / "list.txt", folder / "Kwvphoto.txt");
  // SavePhotoLinks reports the link in the string it returns instead of throwing, and list.txt
  // must not appear at the link's target.
  EXPECT_NE(SavePhotoLinks("x", folder.path()).find("Kwvphoto.txt is a symbolic link"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(outside / "list.txt"));
}

TEST(ProgramFolder, ALinkedFolderAndLinkedTemplatesThatAreOnlyReadWork) {
  RunSettings maps;
  maps.MapUSA = true;
  LastSite f(maps);
  TempFolder outside;
  // Template 108 is needed once MapUSA is on; here it is reached only through a link to a file
  // outside, which the run only reads.
  fs::rename(f.folder / "kinwvr108.kwd", outside / "usa.htm");
  fs::create_symlink(outside / "usa.htm", f.folder / "kinwvr108.kwd");
  fs::create_symlink(f.folder.path(), outside / "linked");
  // Every path the run forms now passes through a directory link, yet statsmap.htm must appear in
  // the real folder's kwvout.
  f.run->programFolder = outside / "linked";
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success) << f.Message();
  EXPECT_TRUE(fs::exists(f.folder / "kwvout" / "statsmap.htm"));
}

// A template the run cannot use is named before anything is written.
TEST(ProgramFolder, AnUnusableTemplateIsNamedBeforeAnythingIsWritten) {
  struct Case {
    std::string file;
    std::function<void(const fs::path&)> damage;
    std::string says;
  };
  // Truncating 28 to its first 300 bytes drops its marker; turning 27 into a directory makes it
  // not a file.
  const std::vector<Case> cases = {
      {"kinwvr28.kwd", [](const fs::path& p) { WriteFile(p, Builtin(28).substr(0, 300)); },
       "lacks the marker \"--indi--\""},
      {"kinwvr27.kwd", [](const fs::path& p) { fs::remove(p), fs::create_directory(p); },
       "is missing or not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LastSite f;
    // A value the run would overwrite, so an unchanged "stored" proves the template was checked
    // before anything was written.
    WriteFile(f.folder / "rootindiv.txt", "stored");
    c.damage(f.folder / c.file);
    EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Aborted);
    // The message must give the file name directly followed by the reason from the case.
    EXPECT_NE(f.Message().find(c.file + " " + c.says), std::string::npos) << f.Message();
    EXPECT_NE(f.Message().find("Delete the file"), std::string::npos);
    EXPECT_TRUE(f.Untouched());
    EXPECT_EQ(ReadFile(f.folder / "rootindiv.txt"), "stored");
  }
}

TEST(ProgramFile, AFailedWriteKeepsTheOldFileAndNamesTheCause) {
  TempFolder folder;
  WriteFile(folder / "kinwvr27.kwd", "old");
  // A plain write replaces the earlier bytes whole.
  WriteProgramFile(folder / "kinwvr27.kwd", "new");
  EXPECT_EQ(ReadFile(folder / "kinwvr27.kwd"), "new");
  fs::create_directory(folder / "kinwvr28.kwd");
  try {
    WriteProgramFile(folder / "kinwvr28.kwd", "new");
    FAIL() << "written over a folder";
  } catch (const RunAbort& failure) {
    // The cause text comes from the system error; the message also says the file keeps its old
    // contents.
    EXPECT_EQ(std::string(failure.what()), "Cannot write " + (folder / "kinwvr28.kwd").string() +
                                               ": Is a directory. The file keeps what it held "
                                               "before this run.");
  }
  // Only the two named entries remain, so the failed write left no temporary file in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace kinweave
