#pragma once

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace kinweave {

// Removes the files of the last site on a thread of its own, so that the run reads the
// GEDCOM file meanwhile; anything that writes into the folder waits for it first (Wait),
// so that no new file goes with the old ones. Failures are ignored: a file that cannot be
// removed stays, as it would when removed at once.
class OldFileRemoval {
 public:
  OldFileRemoval() = default;
  ~OldFileRemoval();
  OldFileRemoval(const OldFileRemoval&) = delete;
  OldFileRemoval& operator=(const OldFileRemoval&) = delete;

  // Starts removing files (after any earlier removal has ended).
  void Start(std::vector<std::filesystem::path> files);
  // Returns once every file handed to Start is removed; from any thread.
  void Wait();

 private:
  std::mutex mutex_;
  std::thread thread_;
};

}  // namespace kinweave
