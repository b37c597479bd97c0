#pragma once

#include <filesystem>
#include <vector>

namespace kinweave {

struct Run;

// Creates the output folder when it does not exist, then proves that it can be written;
// returns the files of the last site in it (OldSiteFiles), which the run removes. Fails
// with a std::runtime_error when the folder is a symbolic link (it is never followed),
// cannot be made or cannot be written.
std::vector<std::filesystem::path> PrepareOutputFolder(const std::filesystem::path& folder);

// Every file and symbolic link in folder (never what a link points to; sub-folders are
// left alone); none when the folder is itself a link or cannot be read.
std::vector<std::filesystem::path> OldSiteFiles(const std::filesystem::path& folder);

// Deletes the files OldSiteFiles lists. Errors are ignored.
void EmptyOutputFolder(const std::filesystem::path& folder);

}  // namespace kinweave
