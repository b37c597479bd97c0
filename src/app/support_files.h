#pragma once

#include <filesystem>
#include <string>

#include "run/run_abort.h"

namespace kinweave {

struct RunSettings;

// The numbers of the templates delivered as first-run copies (kinwvr<n>.kwc).
inline constexpr int kFirstRunTemplates[] = {25, 26, 27, 28, 35, 36, 61};
bool IsFirstRunTemplate(int number);

// A program folder the run must not start in (a link in the place of a file it writes, a
// template it cannot use). Nothing has been written when it is thrown: the driver shows
// the message and leaves the output folder as it was.
class ProgramFolderRefused : public RunAbort {
 public:
  using RunAbort::RunAbort;
};

// First start: when kinwvr25.kwc exists, each first-run copy replaces its .kwd and is
// deleted.
void FirstRunInstall(const std::filesystem::path& programFolder);

// Lays out every built-in support file that is missing from the program folder, so that
// deleting a damaged file restores it; files that are there (or links to files that are
// there) are kept as they are.
void LayOutMissingSupportFiles(const std::filesystem::path& programFolder);

// Start-up: the first-run install, then the missing support files. Every file is written
// whole or not at all; fails with RunAbort naming the file and the cause, or a link in
// its place.
void PrepareProgramFolder(const std::filesystem::path& programFolder);

// Before a run writes anything: refuses (ProgramFolderRefused) a symbolic link in the
// place of a program-folder file the run writes, a template that cannot be read, and a
// template the run reads that lacks a marker a step needs, each by name and with the way
// to restore it.
void CheckProgramFolder(const std::filesystem::path& programFolder, const RunSettings& settings);

}  // namespace kinweave
