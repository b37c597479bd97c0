#include "run/page_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "run/page_store.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "test_support.h"

namespace kinweave {
namespace {

// Pages written out early reach their files with the writer's last change, and a page
// read again afterwards is the finished one.
TEST(PageWriter, FinishedPagesReachTheirFilesAndReadBackAsWritten) {
  testing::TempFolder folder;
  PageStore store;
  store.OpenFolder(folder.path());
  for (int page = 1; page <= 40; ++page) {
    store.Write("tp" + std::to_string(page) + ".htm", "<P>ahn1text1</P>");
    store.WriteOut("tp" + std::to_string(page) + ".htm", [page](std::string& text) {
      text.replace(text.find("ahn1text1"), 9, "page " + std::to_string(page));
    });
  }
  EXPECT_EQ(store.Read("tp7.htm"), "<P>page 7</P>\r\n");
  store.WriteTo(folder.path());
  EXPECT_EQ(testing::ReadFile(folder / "tp40.htm"), "<P>page 40</P>\r\n");
}

// A page made by its finish alone: written out at once; one held or written out before is
// replaced by it, as a page created anew would be; without a folder it stays held.
TEST(PageWriter, NewPagesMadeByTheirFinish) {
  testing::TempFolder folder;
  PageStore store;
  const auto made = [](std::string text) { return [text](std::string& page) { page += text; }; };
  store.WriteOutNew("tp0.htm", made("held"), 4);
  EXPECT_EQ(store.Read("tp0.htm"), "held");
  store.OpenFolder(folder.path());
  store.WriteOutNew("tp1.htm", made("new"), 3);
  store.Write("tp2.htm", "old");
  store.WriteOutNew("tp2.htm", made("new"), 3);
  store.WriteOutNew("tp1.htm", made("again"), 5);
  store.WriteTo(folder.path());
  EXPECT_EQ(testing::ReadFile(folder / "tp1.htm"), "again");
  EXPECT_EQ(testing::ReadFile(folder / "tp2.htm"), "new");
  EXPECT_EQ(testing::ReadFile(folder / "tp0.htm"), "held");
}

// A last change that fails ends the run with its own message, once the store waits for
// the writer; the pages after it are not written.
TEST(PageWriter, AFailedFinishEndsTheRunWithItsMessage) {
  testing::TempFolder folder;
  PageStore store;
  store.OpenFolder(folder.path());
  store.Write("tp1.htm", "x");
  store.WriteOut("tp1.htm", [](std::string&) { throw RunAbort("Error 5 - CTB."); });
  store.Write("tp2.htm", "y");
  store.WriteOut("tp2.htm");
  try {
    store.WriteTo(folder.path());
    FAIL() << "the failure was not reported";
  } catch (const RunAbort& abort) {
    EXPECT_STREQ(abort.what(), "Error 5 - CTB.");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "tp1.htm"));
  store.Clear();  // a run that ends without a site drops what is queued
}

// A run that ends without a site drops what waits while a page is under way; the store
// then takes and writes pages as before (nothing of the dropped pages is still counted).
TEST(PageWriter, ClearWhileAPageIsWrittenLeavesTheStoreUsable) {
  testing::TempFolder folder;
  PageStore store;
  store.OpenFolder(folder.path());
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  store.Write("big.htm", std::string(std::size_t{2} << 20, 'x'));  // wakes the writer
  store.WriteOut("big.htm", [&started, released](std::string&) {
    started.set_value();
    released.wait();
  });
  started.get_future().wait();
  std::thread clearing([&store] { store.Clear(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  release.set_value();
  clearing.join();
  store.OpenFolder(folder.path());
  for (int page = 1; page <= 8; ++page) {
    store.Write("np" + std::to_string(page) + ".htm", std::string(std::size_t{1} << 20, 'y'));
    store.WriteOut("np" + std::to_string(page) + ".htm");
  }
  store.WriteTo(folder.path());
  EXPECT_EQ(std::filesystem::file_size(folder / "np8.htm"), (std::size_t{1} << 20) + 2);
}

// Holds the writer at a page until the returned promise is kept, then fills the queue
// behind it past the writer's own room with pages np<first>.. np<first + 3>.
std::shared_ptr<std::promise<void>> HoldWriterAndFillQueue(PageStore& store, int first) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  const std::string held = "held" + std::to_string(first) + ".htm";
  store.Write(held, std::string(std::size_t{2} << 20, 'x'));  // wakes the writer
  store.WriteOut(held, [released](std::string&) { released.wait(); });
  for (int page = first; page < first + 4; ++page) {
    store.Write("np" + std::to_string(page) + ".htm",
                std::string(PageWriter::kQueueLimit / 4 + (52 << 10), 'y'));
    store.WriteOut("np" + std::to_string(page) + ".htm");
  }
  return release;
}

// While the writer is behind by a full queue, the caller makes a page itself rather than
// wait; a failure there still ends the run in the page's turn, after the pages before it.
TEST(PageWriter, AFullQueueHasTheCallerMakeThePageItself) {
  testing::TempFolder folder;
  PageStore store;
  store.OpenFolder(folder.path());
  auto release = HoldWriterAndFillQueue(store, 1);
  std::thread::id madeBy;
  store.Write("tp1.htm", "ahn1text1");
  store.WriteOut("tp1.htm", [&](std::string& text) {
    madeBy = std::this_thread::get_id();
    text = "made";
    release->set_value();
  });
  EXPECT_EQ(madeBy, std::this_thread::get_id());
  EXPECT_EQ(store.Read("tp1.htm"), "made");

  release = HoldWriterAndFillQueue(store, 5);
  store.Write("tp2.htm", "x");
  store.WriteOut("tp2.htm", [&](std::string&) {
    release->set_value();
    throw RunAbort("Error 5 - CTB.");
  });
  try {
    store.WriteTo(folder.path());
    FAIL() << "the failure was not reported";
  } catch (const RunAbort& abort) {
    EXPECT_STREQ(abort.what(), "Error 5 - CTB.");
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "np8.htm"));
  EXPECT_FALSE(std::filesystem::exists(folder / "tp2.htm"));
  store.Clear();
}

// Room given by the run (a large file) lets a page wait for the writer where the writer's
// own room would have the caller make it.
TEST(PageWriter, MoreRoomLetsPagesWaitForTheWriter) {
  testing::TempFolder folder;
  PageStore store;
  store.OpenFolder(folder.path());
  store.SetWriterRoom(2 * PageWriter::kQueueLimit);
  const auto release = HoldWriterAndFillQueue(store, 1);
  std::thread::id madeBy;
  store.Write("tp1.htm", "x");
  store.WriteOut("tp1.htm", [&madeBy](std::string& text) {
    madeBy = std::this_thread::get_id();
    text = "made";
  });
  release->set_value();
  store.WriteTo(folder.path());
  EXPECT_NE(madeBy, std::this_thread::get_id());
  EXPECT_EQ(store.Read("tp1.htm"), "made");
}

// The last site's files are removed while the run goes on, but no page or file of the new
// site is written before they are gone: one with the name of an old file stays.
TEST(PageWriter, OldFilesGoBeforeAnyNewFileIsWritten) {
  testing::RunFixture f(testing::Gedcom("0 HEAD\n0 TRLR\n"));
  const std::filesystem::path out = f.folder / "kwvout";
  std::filesystem::create_directories(out);
  auto lastSite = [&out] {
    std::vector<std::filesystem::path> files;
    for (int page = 1; page <= 3000; ++page) {
      files.push_back(out / ("gp" + std::to_string(page) + ".htm"));
      testing::WriteFile(files.back(), "old");
    }
    return files;
  };
  kinweave::Run& run = *f.run;
  run.pages.OpenFolder(out, lastSite());
  run.pages.Write("gp1.htm", "new page");
  run.pages.WriteOut("gp1.htm");
  EXPECT_FALSE(std::filesystem::exists(out / "gp3000.htm"));
  run.pages.WriteTo(out);
  EXPECT_EQ(testing::ReadFile(out / "gp1.htm"), "new page\r\n");

  run.pages.OpenFolder(out, lastSite());
  testing::WriteFile(run.OutputDirectory() / "gp1.htm", "new file");
  EXPECT_FALSE(std::filesystem::exists(out / "gp3000.htm"));
  EXPECT_EQ(testing::ReadFile(out / "gp1.htm"), "new file");
}

}  // namespace
}  // namespace kinweave
