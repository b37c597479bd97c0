/*
 * Deletes a list of files on one background thread and ignores each failure; Start and the
 * destructor join any earlier thread first, because a joinable std::thread cannot be replaced.
 */
#include "run/old_file_removal.h"

#include <system_error>
#include <utility>

namespace kinweave {

OldFileRemoval::~OldFileRemoval() {
  Wait();
}

void OldFileRemoval::Start(std::vector<std::filesystem::path> files) {
  Wait();
  if (files.empty()) return;
  std::lock_guard lock(mutex_);
  thread_ = std::thread([files = std::move(files)] {
    for (const std::filesystem::path& file : files) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
  });
}

void OldFileRemoval::Wait() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) thread_.join();
}

}  // namespace kinweave
