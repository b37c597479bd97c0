// Runs every GEDCOM file of the shared collection through the whole program: each is read
// whole, every individual and family of it, and ends with a site (the UTF-16 file with a
// message).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/run_driver.h"
#include "app/support_files.h"
#include "gedcom/text_decoder.h"
#include "run/run.h"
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

// Level-0 records "0 @id@ TAG" of the file, counted line by line (any line end).
int RecordsTagged(const std::string& text, const std::string& tag) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::istringstream line(text.substr(start, end - start));
    std::string level, id, lineTag;
    line >> level >> id >> lineTag;
    if (level == "0" && id.size() > 2 && id.front() == '@' && id.back() == '@' && lineTag == tag) {
      ++count;
    }
    start = end + 1;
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
    const std::string bytes = testing::ReadFile(file);
    testing::RunFixture f(bytes);
    PrepareProgramFolder(f.folder.path());
    const RunEnd end = AKinWeaveStart(*f.run, *f.states);
    // The records are counted in the text as the reader sees it.
    const std::string text =
        TextDecoder(DetectCharset(f.gedcomFile, std::nullopt)).Decode(bytes, true);
    EXPECT_EQ(end, RunEnd::Success) << (f.ui.messages.empty() ? "" : f.ui.messages[0].second);
    EXPECT_EQ(f.run->NamedCount, RecordsTagged(text, "INDI"));
    EXPECT_EQ(f.run->FamilyCount, RecordsTagged(text, "FAM"));
    EXPECT_NE(f.states->trees.roots.tree1, 0);
  }
}

}  // namespace
}  // namespace kinweave
