#pragma once

#include <filesystem>

namespace kinweave {

struct Run;

// Creates the output folder, or deletes every file in it when it exists (sub-folders are
// left alone). Fails with a std::runtime_error when the folder cannot be made.
void PrepareOutputFolder(const std::filesystem::path& folder);

// Deletes every file in folder; errors are ignored.
void EmptyOutputFolder(const std::filesystem::path& folder);

}  // namespace kinweave
