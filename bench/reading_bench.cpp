// Times the reading of a 30,000-individual GEDCOM file: the pre-scan and the three passes,
// and a whole run through the driver.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/passes.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "gedcom/prescan.h"
#include "gedcom_generator.h"
#include "run/run.h"

namespace {
namespace fs = std::filesystem;

class SilentUi : public kinweave::UiPort {
 public:
  void ShowMessage(kinweave::MessageKind, const std::string&) override {}
  void DrawProgress(int) override {}
  void ProcessEvents() override {}
};

struct BenchFolder {
  BenchFolder(const std::string& name, int surnames) {
    folder = fs::temp_directory_path() / name;
    fs::remove_all(folder);  // support files of another build would not fit this one
    fs::create_directories(folder);
    kinweave::bench::GeneratorOptions options;
    options.individuals = 30000;
    options.surnames = surnames;
    std::ofstream(folder / "bench.ged", std::ios::binary)
        << kinweave::bench::GenerateGedcom(options);
    kinweave::PrepareProgramFolder(folder);
  }
  fs::path folder;
};

const BenchFolder& Folder() {
  static const BenchFolder folder("kinweave-bench", 10);
  return folder;
}

// A file with as many surnames as a large real tree has: letter pages of a few thousand
// entries and a surname table well past its classic 2000 entries.
const BenchFolder& ManySurnamesFolder() {
  static const BenchFolder folder("kinweave-bench-surnames", 5000);
  return folder;
}

kinweave::RunSettings BenchSettings(const BenchFolder& bench = Folder()) {
  kinweave::RunSettings settings;
  settings.GedcomFolder = bench.folder;
  settings.FileSelected = "bench.ged";
  return settings;
}

void BM_PrescanAndPasses30000(benchmark::State& state) {
  SilentUi ui;
  for (auto _ : state) {
    kinweave::Run run(BenchSettings(), Folder().folder, ui, {"Saturday, Dec 12 2026", "12-Dec-26"});
    run.GedcomPath = Folder().folder / "bench.ged";
    kinweave::CheckLargeIINFAM(run);
    kinweave::GenerationPass1(run);
    kinweave::GenerationPass2(run);
    kinweave::GenerationPass3(run);
    benchmark::DoNotOptimize(run.NamedCount);
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(Folder().folder / "bench.ged"));
}
BENCHMARK(BM_PrescanAndPasses30000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeRun30000(benchmark::State& state) {
  SilentUi ui;
  for (auto _ : state) {
    kinweave::Run run(BenchSettings(), Folder().folder, ui, {"Saturday, Dec 12 2026", "12-Dec-26"});
    if (kinweave::AKinWeaveStart(run) != kinweave::RunEnd::Success)
      state.SkipWithError("run failed");
  }
}
BENCHMARK(BM_WholeRun30000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeRun30000With5000Surnames(benchmark::State& state) {
  SilentUi ui;
  const BenchFolder& bench = ManySurnamesFolder();
  for (auto _ : state) {
    kinweave::Run run(BenchSettings(bench), bench.folder, ui,
                      {"Saturday, Dec 12 2026", "12-Dec-26"});
    if (kinweave::AKinWeaveStart(run) != kinweave::RunEnd::Success)
      state.SkipWithError("run failed");
  }
}
BENCHMARK(BM_WholeRun30000With5000Surnames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
