/*
 * Runs the kinweave command line and turns each outcome into the process exit status. It parses
 * the arguments first, and help, version and the site check finish there without touching the
 * program folder. A full run needs the order shown: the program folder must be writable, StartUp
 * lays out the support files and returns settings, and the command line is applied to those
 * settings. Only then does RunKinWeave run with a TerminalUi. After a successful run, the optional
 * site check and the private-data count decide the status.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "cli/command_line.h"
#include "cli/terminal_ui.h"
#include "run/program_file.h"
#include "run/run_abort.h"

namespace {

namespace fs = std::filesystem;
using kinweave::RunEnd;

constexpr int kExitSite = 0;
constexpr int kExitAborted = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 3;
constexpr int kExitCheckProblems = 4;
// Private-data hits outrank the site check: a run with hits exits 5 even when the check found
// problems.
constexpr int kExitPrivateData = 5;

// Prints the check's problems and summary on stderr; the exit status it calls for.
int ReportSiteCheck(const fs::path& folder) {
  const kinweave::SiteCheckReport report = kinweave::CheckGeneratedSite(folder);
  for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  std::fprintf(stderr, "%s\n", report.Summary().c_str());
  return report.Clean() ? kExitSite : kExitCheckProblems;
}

// Makes the program folder if needed and proves it can be written.
bool ProgramFolderWritable(const fs::path& folder, std::string& problem) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    problem = error.message();
    return false;
  }
  // Writing a real file catches a folder that exists but refuses writes, which create_directories
  // alone does not report.
  const fs::path probe = folder / ".kinweave-write-test";
  try {
    kinweave::WriteProgramFile(probe, "x");
  } catch (const kinweave::RunAbort& failure) {
    problem = failure.what();
    return false;
  }
  fs::remove(probe, error);
  return true;
}

// RunEnd::NoFile and RunEnd::RootNotFound both give 3, and any value the switch does not list
// falls back to 1.
int ExitStatusOf(RunEnd end) {
  switch (end) {
    case RunEnd::Success:
      return kExitSite;
    case RunEnd::Aborted:
      return kExitAborted;
    case RunEnd::NoFile:
    case RunEnd::RootNotFound:
      return kExitStopped;
  }
  return kExitAborted;
}

int Main(const std::vector<std::string>& args) {
  kinweave::CommandLine line;
  try {
    line = kinweave::ParseCommandLine(args);
  } catch (const kinweave::UsageError& error) {
    std::fprintf(stderr, "kinweave: %s\nTry 'kinweave --help' for more information.\n",
                 error.what());
    return kExitUsage;
  }
  if (line.action == kinweave::CommandLine::Action::Help) {
    std::fputs(kinweave::UsageText().c_str(), stdout);
    return kExitSite;
  }
  if (line.action == kinweave::CommandLine::Action::Version) {
    std::printf("kinweave %s\n", KINWEAVE_VERSION);
    return kExitSite;
  }

  if (line.action == kinweave::CommandLine::Action::CheckSite) {
    return ReportSiteCheck(line.checkFolder);
  }

  // The absolute, normalized path is the one printed in messages and the one handed to StartUp and
  // RunKinWeave.
  const fs::path programFolder = fs::absolute(line.programDir).lexically_normal();
  std::string problem;
  if (!ProgramFolderWritable(programFolder, problem)) {
    std::fprintf(stderr, "kinweave: cannot write to the program folder %s: %s\n",
                 programFolder.c_str(), problem.c_str());
    return kExitAborted;
  }
  kinweave::RunSettings settings;
  try {
    settings = kinweave::StartUp(programFolder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kinweave: cannot lay out the support files: %s\n", error.what());
    return kExitAborted;
  }
  // These are applied after StartUp, so the command line's values are written over the settings
  // StartUp returned.
  kinweave::ApplyCommandLine(line, settings);

  // The bar is drawn only when isatty reports stderr as a terminal, so redirected output gets no
  // carriage-return lines.
  kinweave::TerminalUi ui(line.quiet, isatty(STDERR_FILENO) == 1);
  const kinweave::RunOutcome outcome =
      kinweave::RunKinWeave(std::move(settings), programFolder, ui);
  // A failed or stopped run returns its own status before any site check.
  if (outcome.end != RunEnd::Success) return ExitStatusOf(outcome.end);
  const int checked = line.check ? ReportSiteCheck(outcome.outputFolder) : kExitSite;
  // For example, a check that finds problems (4) together with 2 private-data hits gives 5.
  return outcome.privateDataHits > 0 ? kExitPrivateData : checked;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is skipped, so the parser sees only the user's arguments.
  return Main(std::vector<std::string>(argv + 1, argv + argc));
}
