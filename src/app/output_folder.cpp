#include "app/output_folder.h"

#include <stdexcept>

namespace kinweave {
namespace fs = std::filesystem;

void EmptyOutputFolder(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    std::error_code ignored;
    if (!entry.is_directory(ignored)) fs::remove(entry.path(), ignored);
  }
}

void PrepareOutputFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) {
    EmptyOutputFolder(folder);
    return;
  }
  fs::create_directory(folder, error);
  if (error) {
    throw std::runtime_error("Cannot create the output folder " + folder.string() + ": " +
                             error.message());
  }
}

}  // namespace kinweave
