// Runs every GEDCOM file of the shared collection through the whole program: each must
// end through one of the program's own ends, never a crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/run.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

std::vector<fs::path> SharedGedcomFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(KINWEAVE_SHARED_GEDCOM)) {
    if (testing::LowerExtension(entry.path()) == ".ged") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Records whose identifier starts with the letter I, as the walker sees them.
int IndividualRecords(const std::string& text) {
  int count = 0;
  for (std::size_t at = text.find("0 @I"); at != std::string::npos;
       at = text.find("0 @I", at + 1)) {
    ++count;
  }
  return count;
}

TEST(SharedGedcomFiles, EveryFileRunsToAnEndOfItsOwn) {
  if (!fs::is_directory(KINWEAVE_SHARED_GEDCOM)) {
    GTEST_SKIP() << "the shared GEDCOM files are not beside this checkout: "
                 << KINWEAVE_SHARED_GEDCOM;
  }
  const std::vector<fs::path> files = SharedGedcomFiles();
  ASSERT_GE(files.size(), 17u) << KINWEAVE_SHARED_GEDCOM;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = testing::ReadFile(file);
    testing::RunFixture f(text);
    PrepareProgramFolder(f.folder.path());
    const RunEnd end = AKinWeaveStart(*f.run);
    if (text.find("0 @") == std::string::npos) {  // UTF-16: no record start can be seen
      EXPECT_EQ(end, RunEnd::Aborted);
      EXPECT_EQ(f.ui.messages.at(0).second,
                "Error 5 - GSPIF.  KinWeave cannot process this GEDCOM file.");
      continue;
    }
    EXPECT_EQ(f.run->NamedCount, IndividualRecords(text));
    if (f.run->NamedCount == 0) {  // identifiers not of the form @I<digits>@: no root
      EXPECT_EQ(end, RunEnd::RootNotFound);
      continue;
    }
    EXPECT_EQ(end, RunEnd::Success) << (f.ui.messages.empty() ? "" : f.ui.messages[0].second);
    EXPECT_NE(f.run->Tree1Root, 0);
  }
}

}  // namespace
}  // namespace kinweave
