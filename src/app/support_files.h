#pragma once

#include <filesystem>

namespace kinweave {

// The numbers of the templates delivered as first-run copies (kinwvr<n>.kwc).
inline constexpr int kFirstRunTemplates[] = {25, 26, 27, 28, 35, 36, 61};
bool IsFirstRunTemplate(int number);

// True when the program folder holds no support file at all (kinwvr<n>.kwd or .kwc).
bool HasNoSupportFiles(const std::filesystem::path& programFolder);

// Writes the built-in support files into the program folder: the personalised templates
// as first-run copies (.kwc), every other file as .kwd. Fails with a std::runtime_error
// naming the file when the folder cannot be written.
void WriteBuiltinSupportFiles(const std::filesystem::path& programFolder);

// First start: when kinwvr25.kwc exists, each first-run copy replaces its .kwd and is
// deleted. Errors are ignored.
void FirstRunInstall(const std::filesystem::path& programFolder);

// Lays out the built-in set where there is none, then runs the first-run install.
void PrepareProgramFolder(const std::filesystem::path& programFolder);

}  // namespace kinweave
