#pragma once

#include <filesystem>

namespace kinweave {

struct Run;

// Creates the output folder, or deletes every file in it when it exists (sub-folders are
// left alone), then proves that it can be written. Fails with a std::runtime_error when
// the folder is a symbolic link (it is never followed), cannot be made or cannot be
// written.
void PrepareOutputFolder(const std::filesystem::path& folder);

// Deletes every file and symbolic link in folder, never what a link points to; a folder
// that is itself a link is left alone. Errors are ignored.
void EmptyOutputFolder(const std::filesystem::path& folder);

}  // namespace kinweave
