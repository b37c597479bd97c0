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
    written = out && (out << 'x') && out.flush();
  }
  std::error_code ignored;
  fs::remove(probe, ignored);
  if (!written) {
    throw std::runtime_error("Cannot write to the output folder " + folder.string() +
                             ": no site can be written there.");
  }
}

}  // namespace

void EmptyOutputFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_symlink(folder, error)) return;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    std::error_code ignored;
    if (entry.is_symlink(ignored) || !entry.is_directory(ignored))
      fs::remove(entry.path(), ignored);
  }
}

void PrepareOutputFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_symlink(folder, error)) {
    throw std::runtime_error("The output folder " + folder.string() +
                             " is a symbolic link; KinWeave does not write through links. "
                             "Remove the link, or make it a real folder.");
  }
  if (fs::is_directory(folder, error)) {
    EmptyOutputFolder(folder);
  } else {
    fs::create_directory(folder, error);
    if (error) {
      throw std::runtime_error("Cannot create the output folder " + folder.string() + ": " +
                               error.message());
    }
  }
  ProveWritable(folder);
}

}  // namespace kinweave
