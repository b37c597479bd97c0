#include "run/page_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "run/run_abort.h"

namespace kinweave {
namespace {

// Writes one file whole; 0, or the errno of the failure.
int WriteFile(const std::filesystem::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  std::size_t written = 0;
  int error = 0;
  while (written < text.size() && error == 0) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n == 0) error = EIO;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

void WritePageFile(const std::filesystem::path& file, const std::string& text) {
  if (const int error = WriteFile(file, text); error != 0) {
    throw RunError(kErrDeviceIo, "Cannot write " + file.string() + ": " +
                                     std::error_code(error, std::generic_category()).message());
  }
}

PageWriter::~PageWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobReady_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PageWriter::Submit(std::filesystem::path file, std::string text, PageFinish finish,
                        std::size_t bytes) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread(&PageWriter::Work, this);
  if (finish && queuedBytes_ >= queueLimit_ && !failure_) {
    // The writer is behind: rather than wait, the caller makes the page itself. A failure
    // is handed on with the page, so that it ends the run in its turn, as on the writer.
    lock.unlock();
    try {
      finish(text);
      finish = nullptr;
    } catch (...) {
      finish = [failure = std::current_exception()](std::string&) {
        std::rethrow_exception(failure);
      };
    }
    bytes = 0;
    lock.lock();
  }
  jobDone_.wait(lock, [&] { return queuedBytes_ < queueLimit_ || failure_; });
  if (failure_) return;
  bytes = std::max(bytes, text.size());
  queuedBytes_ += bytes;
  queue_.push_back({std::move(file), std::move(text), std::move(finish), bytes});
  if (queuedBytes_ >= kWakeBytes) jobReady_.notify_one();
}

std::size_t PageWriter::Backlog() {
  std::lock_guard lock(mutex_);
  return queuedBytes_;
}

void PageWriter::SetQueueLimit(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    queueLimit_ = bytes;
  }
  jobDone_.notify_all();  // a caller waiting for room may have it now
}

void PageWriter::Finish() {
  std::unique_lock lock(mutex_);
  flushing_ = true;
  jobReady_.notify_one();
  jobDone_.wait(lock, [&] { return (queue_.empty() && !writing_) || failure_; });
  flushing_ = false;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void PageWriter::Discard() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  queuedBytes_ = 0;
  jobDone_.wait(lock, [&] { return !writing_; });
  failure_ = nullptr;
}

void PageWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    jobReady_.wait(lock, [&] {
      return stopping_ || (!queue_.empty() && (flushing_ || queuedBytes_ >= kWakeBytes));
    });
    if (queue_.empty()) return;  // stopping, with every page written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= job.bytes;  // what waits; the page under way no longer does
    writing_ = true;
    lock.unlock();
    std::exception_ptr failure;
    try {
      if (job.finish) job.finish(job.text);
      WritePageFile(job.file, job.text);
    } catch (...) {
      failure = std::current_exception();
    }
    job = {};  // the page's memory goes back before the next is taken
    lock.lock();
    writing_ = false;
    if (failure && !failure_) {
      failure_ = failure;
      queue_.clear();
      queuedBytes_ = 0;
    }
    jobDone_.notify_all();
  }
}

}  // namespace kinweave
