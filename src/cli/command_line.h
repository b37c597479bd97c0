#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/run_settings.h"

namespace kinweave {

// A command line that cannot be run: the message names the problem.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  enum class Action { Run, CheckSite, Help, Version };
  Action action = Action::Run;
  std::filesystem::path programDir = ".";
  std::filesystem::path gedcom;
  bool quiet = false;
  bool check = false;                 // check the site after writing it
  std::filesystem::path checkFolder;  // the folder of --check-site
  // The options given, applied over the values the program restores at start-up
  // (root names from rootindiv.txt, banner and backgrounds from the templates).
  std::vector<std::function<void(RunSettings&)>> overrides;
};

// Parses the arguments (without the program name). Fails with UsageError on an unknown
// option, a missing or bad value, or a GEDCOM path that is not a readable file.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Applies the given options to settings restored at start-up, and sets the GEDCOM file.
void ApplyCommandLine(const CommandLine& line, RunSettings& settings);

std::string UsageText();

}  // namespace kinweave
