/*
 * Readies the folder a site is written to, and removes the previous site from it.
 * PrepareOutputFolder refuses a symbolic link, creates a missing folder or lists the old files of
 * an existing one, then writes and deletes a probe file. OldSiteFiles builds both that list and
 * the list EmptyOutputFolder deletes, and it never enters sub-folders.
 */
#include "app/output_folder.h"

#include <fstream>
#include <stdexcept>

namespace kinweave {
namespace fs = std::filesystem;
namespace {

constexpr const char* kWriteProbe = ".kinweave-write-test";

void ProveWritable(const fs::path& folder) {
  const fs::path probe = folder / kWriteProbe;
  bool written = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    // Writing one byte and flushing it shows that the folder accepts data, not only that a file
    // could be opened there. The stream closes at the end of this block, before the probe is
    // removed.
    written = out && (out << 'x') && out.flush();
  }
  std::error_code ignored;
  // The probe is removed whether or not the write worked, so a failed check leaves nothing behind.
  fs::remove(probe, ignored);
  if (!written) {
    throw std::runtime_error("Cannot write to the output folder " + folder.string() +
                             ": no site can be written there.");
  }
}

}  // namespace

std::vector<fs::path> OldSiteFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A linked folder yields no files, so nothing behind a link is ever listed for removal.
  if (fs::is_symlink(folder, error)) return files;
  fs::directory_iterator entries(folder, error);
  if (error) return files;
  for (const fs::directory_entry& entry : entries) {
    std::error_code ignored;
    // A link is listed as a file, so removing it leaves its target. A real sub-folder is never
    // listed.
    if (entry.is_symlink(ignored) || !entry.is_directory(ignored)) files.push_back(entry.path());
  }
  return files;
}

void EmptyOutputFolder(const fs::path& folder) {
  for (const fs::path& file : OldSiteFiles(folder)) {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
}

std::vector<fs::path> PrepareOutputFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_symlink(folder, error)) {
    throw std::runtime_error("The output folder " + folder.string() +
                             " is a symbolic link; KinWeave does not write through links. "
                             "Remove the link, or make it a real folder.");
  }
  std::vector<fs::path> oldFiles;
  // The old files are listed before the probe is written, so the probe is never among them.
  if (fs::is_directory(folder, error)) {
    oldFiles = OldSiteFiles(folder);
  } else {
    fs::create_directory(folder, error);
    if (error) {
      throw std::runtime_error("Cannot create the output folder " + folder.string() + ": " +
                               error.message());
    }
  }
  ProveWritable(folder);
  return oldFiles;
}

}  // namespace kinweave
