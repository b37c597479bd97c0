// kinweave_scale_bench [KINWEAVE] [SIZES...]: runs the whole program on generated files
// (every page option, four trees rooted at the people with the deepest ancestry) and
// reports wall time, peak memory, the site's bytes and the ratio to a warm `cp -r` of the
// site. Each figure is the median of three runs, program and copy alternating.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gedcom_generator.h"

namespace {
namespace fs = std::filesystem;

struct Measure {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time: steadier than wall time on a busy machine
  double peakMb = 0;
  int status = -1;
};

// Runs a program to its end in folder; its wall time and peak resident memory.
Measure RunProgram(const std::vector<std::string>& args, const fs::path& folder) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0 || dup2(quiet, STDERR_FILENO) < 0) _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  };
  m.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::uintmax_t FolderBytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

// "First,Middle,Last" of the individual @I<n>@ in the generated text.
std::string RootOf(const std::string& gedcom, int n) {
  const std::string head = "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME ";
  const std::size_t at = gedcom.find(head) + head.size();
  const std::string name = gedcom.substr(at, gedcom.find('\r', at) - at);
  const std::size_t slash = name.find('/');
  std::string given = name.substr(0, slash - 1);
  given[given.find(' ')] = ',';
  return given + "," + name.substr(slash + 1, name.rfind('/') - slash - 1);
}

struct Case {
  int individuals;
  bool descTree;
};

void RunCase(const std::string& kinweave, const fs::path& work, const Case& c) {
  const fs::path folder = work / ("n" + std::to_string(c.individuals));
  fs::create_directories(folder);
  kinweave::bench::GeneratorOptions options;
  options.individuals = c.individuals;
  const std::string gedcom = kinweave::bench::GenerateGedcom(options);
  std::ofstream(folder / "bench.ged", std::ios::binary) << gedcom;

  // People 1, 2, 3 and 4 head the generated pedigree: the deepest ancestries.
  const std::string root1 = RootOf(gedcom, 1);
  const std::size_t comma = root1.find(',');
  const std::size_t comma2 = root1.find(',', comma + 1);
  std::vector<std::string> args = {kinweave,    "--quiet",
                                   "--notes",   "--sources",
                                   "--search",  "--stats",
                                   "--map-usa", "--map-europe",
                                   "--first",   root1.substr(0, comma),
                                   "--middle",  root1.substr(comma + 1, comma2 - comma - 1),
                                   "--last",    root1.substr(comma2 + 1),
                                   "--tree2",   RootOf(gedcom, 2),
                                   "--tree3",   RootOf(gedcom, 3),
                                   "--tree4",   RootOf(gedcom, 4)};
  if (c.descTree) args.push_back("--desc-tree");
  args.push_back("bench.ged");

  std::vector<double> seconds, cpu, peaks, copies;
  int status = 0;
  for (int round = 0; round < 3; ++round) {
    // Both write into a folder that does not exist yet: over the last run's site the
    // program would also remove its files, which the copy is spared.
    fs::remove_all(folder / "kwvout");
    const Measure run = RunProgram(args, folder);
    status = std::max(status, run.status);
    seconds.push_back(run.seconds);
    cpu.push_back(run.cpuSeconds);
    peaks.push_back(run.peakMb);
    fs::remove_all(folder / "copy");
    copies.push_back(RunProgram({"cp", "-r", "kwvout", "copy"}, folder).seconds);
  }
  const double siteMb = static_cast<double>(FolderBytes(folder / "kwvout")) / (1024.0 * 1024.0);
  const Measure check = RunProgram({kinweave, "--check-site", "kwvout"}, folder);
  std::printf("%9d %-7s %8.2f %8.2f %9.0f %8.0f %8.2f %8.2f %9.2f  %s\n", c.individuals,
              c.descTree ? "desc" : "classic", Median(seconds), Median(cpu), Median(peaks), siteMb,
              Median(copies), Median(seconds) / Median(copies), Median(peaks) / siteMb,
              status != 0         ? "run failed"
              : check.status == 0 ? "clean"
                                  : "check failed");
  std::fflush(stdout);
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kinweave = fs::absolute(argc > 1 ? argv[1] : KINWEAVE_BINARY).string();
  std::vector<Case> cases;
  for (int i = 2; i < argc; ++i) cases.push_back({std::atoi(argv[i]), false});
  if (cases.empty()) {
    cases = {{3000, false}, {20000, false}, {30000, false}, {30000, true}, {200000, false}};
  }
  const fs::path work = fs::temp_directory_path() / "kinweave-scale-bench";
  fs::remove_all(work);
  std::printf("%9s %-7s %8s %8s %9s %8s %8s %8s %9s  %s\n", "people", "layout", "wall s", "cpu s",
              "peak MB", "site MB", "copy s", "x copy", "x site", "--check");
  for (const Case& c : cases) RunCase(kinweave, work, c);
  fs::remove_all(work);
  return 0;
}
