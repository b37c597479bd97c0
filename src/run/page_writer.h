#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kinweave {

// A last change to a page, made on the writer thread just before the page is written.
using PageFinish = std::function<void(std::string& text)>;

// Writes finished pages to their files on a thread of its own, so that the run builds the
// next pages while the finished ones go to disk. Pages are written in the order they are
// handed over. The first write that fails is kept and thrown by Finish; the pages handed
// over after it are dropped, since the run ends anyway.
class PageWriter {
 public:
  // The bytes that may wait for the writer unless the run gives more room. Tree pages
  // wait as their changes but count at the template's size; room for a few thousand of
  // them lets the writer catch up during the third pass (when it has little else to do)
  // rather than the run making them itself.
  static constexpr std::size_t kQueueLimit = std::size_t{64} << 20;

  PageWriter() = default;
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Queues one page file. Waits while the queue holds more than its limit of bytes, so
  // that the pages waiting to be written never hold much memory.
  // A finish, when given, changes the text first (here, when the queue is full); a finish
  // that makes the page from what it holds gives the bytes it holds as `bytes`, which
  // count in place of the text's.
  void Submit(std::filesystem::path file, std::string text, PageFinish finish = nullptr,
              std::size_t bytes = 0);
  // The bytes of the pages waiting to be written.
  std::size_t Backlog();
  // The bytes that may wait from now on.
  void SetQueueLimit(std::size_t bytes);
  // Returns once every queued page is written; throws the first failure (error 57 with
  // the file and its cause), once.
  void Finish();
  // Drops the pages still queued and forgets a failure; returns once no write is under
  // way (a run that ends without a site).
  void Discard();

 private:
  struct Job {
    std::filesystem::path file;
    std::string text;
    PageFinish finish;
    std::size_t bytes;  // what the job counts in queuedBytes_
  };
  void Work();

  // The writer is woken once this much waits (or when asked to finish), so that it takes
  // pages in batches rather than being woken for each one.
  static constexpr std::size_t kWakeBytes = std::size_t{1} << 20;
  std::mutex mutex_;
  std::condition_variable jobReady_;
  std::condition_variable jobDone_;
  std::deque<Job> queue_;
  std::size_t queuedBytes_ = 0;  // of the pages in queue_, not the one being written
  std::size_t queueLimit_ = kQueueLimit;
  bool writing_ = false;
  bool stopping_ = false;
  bool flushing_ = false;  // Finish waits for the queue to empty
  std::exception_ptr failure_;
  std::thread thread_;  // started with the first page
};

// Writes one page file whole; fails with error 57 naming the file and the cause. A
// symbolic link in the page's place is not followed, so no page is ever written outside
// the output folder.
void WritePageFile(const std::filesystem::path& file, const std::string& text);

}  // namespace kinweave
