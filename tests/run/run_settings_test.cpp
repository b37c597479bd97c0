/*
 * Tests how root names and photo links are saved to and loaded from a given folder. Root names
 * make a round trip as twelve values, each ended by a carriage return, with a CR LF after the last
 * value. A short file empties the values it does not reach, and a missing file leaves the settings
 * as they were. Each save of the photo links adds a line break. A recall fails without touching
 * the text when the file is missing or is a folder.
 */
#include "run/run_settings.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kinweave {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

TEST(RootNames, SaveWritesTwelveValuesEachEndedByCrThenCrLf) {
  TempFolder folder;
  RunSettings s;
  s.FirstNameText = "John";
  s.MiddleNameText = "Albert";
  s.LastNameText = "Smith(1867)";
  s.RootLastName[3] = "Jones";
  SaveRootNames(s, folder.path());
  // There are three name fields and then nine more values: five empty ones, "Jones" as the ninth
  // value, and three empty ones, before the closing CR LF.
  EXPECT_EQ(ReadFile(folder / "rootindiv.txt"),
            "John\rAlbert\rSmith(1867)\r\r\r\r\r\rJones\r\r\r\r\r\n");

  RunSettings loaded;
  LoadRootNames(loaded, folder.path());
  EXPECT_EQ(loaded.FirstNameText, "John");
  EXPECT_EQ(loaded.MiddleNameText, "Albert");
  EXPECT_EQ(loaded.LastNameText, "Smith(1867)");
  EXPECT_EQ(loaded.RootLastName[3], "Jones");
  EXPECT_EQ(loaded.RootFirstName[4], "");
}

TEST(RootNames, ShortOrMissingFileLeavesTheRestEmpty) {
  TempFolder folder;
  RunSettings loaded;
  // This slot is filled first so the test shows that loading clears slots the file does not reach.
  loaded.RootFirstName[2] = "stale";
  WriteFile(folder / "rootindiv.txt", "Mary\rAnn\r");
  LoadRootNames(loaded, folder.path());
  EXPECT_EQ(loaded.FirstNameText, "Mary");
  EXPECT_EQ(loaded.MiddleNameText, "Ann");
  EXPECT_EQ(loaded.LastNameText, "");
  EXPECT_EQ(loaded.RootFirstName[2], "");

  RunSettings untouched;
  untouched.FirstNameText = "kept";
  // With no file, FirstNameText stays as it was, unlike a short file, which empties the fields it
  // does not reach.
  LoadRootNames(untouched, folder / "no-such-folder");
  EXPECT_EQ(untouched.FirstNameText, "kept");
}

TEST(PhotoLinks, RecallThenSaveAddsOneLineBreakEachTime) {
  TempFolder folder;
  ASSERT_EQ(SavePhotoLinks("John /Smith/=a.jpg\r\n", folder.path()), "");
  // The save adds one CR LF to the text as given, so each recall followed by a save makes the file
  // one line break longer.
  EXPECT_EQ(ReadFile(folder / "Kwvphoto.txt"), "John /Smith/=a.jpg\r\n\r\n");

  std::string text = "typed";
  ASSERT_TRUE(RecallPhotoLinks(text, folder.path()));
  EXPECT_EQ(text, "John /Smith/=a.jpg\r\n\r\n");
  ASSERT_EQ(SavePhotoLinks(text, folder.path()), "");
  EXPECT_EQ(ReadFile(folder / "Kwvphoto.txt"), "John /Smith/=a.jpg\r\n\r\n\r\n");

  std::string kept = "kept";
  EXPECT_FALSE(RecallPhotoLinks(kept, folder / "no-such-folder"));
  EXPECT_EQ(kept, "kept");
  // A failed save returns a message naming the file's path, and an empty string means success.
  EXPECT_NE(SavePhotoLinks("x", folder / "no-such-folder").find("no-such-folder/Kwvphoto.txt"),
            std::string::npos);

  TempFolder withFolder;
  std::filesystem::create_directory(withFolder / "Kwvphoto.txt");
  EXPECT_FALSE(RecallPhotoLinks(kept, withFolder.path()));
  EXPECT_EQ(kept, "kept");
}

}  // namespace
}  // namespace kinweave
