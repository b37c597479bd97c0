// Times the reading of a 30,000-individual GEDCOM file: the pre-scan and the three passes,
// and a whole run through the driver.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/family_states.h"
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
    const auto states = std::make_unique<kinweave::FamilyStates>();
    run.GedcomPath = Folder().folder / "bench.ged";
    kinweave::CheckLargeIINFAM(run);
    kinweave::GenerationPass1(run, *states);
    kinweave::GenerationPass2(run, *states);
    kinweave::GenerationPass3(run, *states);
    benchmark::DoNotOptimize(run.NamedCount);
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(Folder().folder / "bench.ged"));
}
BENCHMARK(BM_PrescanAndPasses30000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file as UTF-16 (little-endian, with its mark) or declared ANSEL, each read
// through the converter.
enum class Encoding { Utf16, Ansel };

const fs::path& EncodedFile(Encoding encoding) {
  static const auto write = [](const std::string& name, Encoding kind) {
    const fs::path file = Folder().folder / name;
    std::ifstream in(Folder().folder / "bench.ged", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string bytes;
    if (kind == Encoding::Utf16) {
      bytes = "\xFF\xFE";
      for (const char c : text) bytes += std::string{c, '\0'};
    } else {
      bytes = "0 HEAD\r\n1 CHAR ANSEL\r\n" + text.substr(text.find('\n') + 1);
    }
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  };
  static const fs::path utf16 = write("bench-utf16.ged", Encoding::Utf16);
  static const fs::path ansel = write("bench-ansel.ged", Encoding::Ansel);
  return encoding == Encoding::Utf16 ? utf16 : ansel;
}

void BM_PrescanAndPasses30000Encoded(benchmark::State& state) {
  SilentUi ui;
  const fs::path& file = EncodedFile(static_cast<Encoding>(state.range(0)));
  for (auto _ : state) {
    kinweave::Run run(BenchSettings(), Folder().folder, ui, {"Saturday, Dec 12 2026", "12-Dec-26"});
    const auto states = std::make_unique<kinweave::FamilyStates>();
    run.GedcomPath = file;
    kinweave::CheckLargeIINFAM(run);
    kinweave::GenerationPass1(run, *states);
    kinweave::GenerationPass2(run, *states);
    kinweave::GenerationPass3(run, *states);
    benchmark::DoNotOptimize(run.NamedCount);
  }
  state.SetLabel(state.range(0) == 0 ? "UTF-16" : "ANSEL");
}
BENCHMARK(BM_PrescanAndPasses30000Encoded)
    ->Arg(static_cast<int>(Encoding::Utf16))
    ->Arg(static_cast<int>(Encoding::Ansel))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_WholeRun30000(benchmark::State& state) {
  SilentUi ui;
  for (auto _ : state) {
    kinweave::Run run(BenchSettings(), Folder().folder, ui, {"Saturday, Dec 12 2026", "12-Dec-26"});
    const auto states = std::make_unique<kinweave::FamilyStates>();
    if (kinweave::AKinWeaveStart(run, *states) != kinweave::RunEnd::Success)
      state.SkipWithError("run failed");
  }
}
BENCHMARK(BM_WholeRun30000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole run with other settings than the plain one.
void WholeRunWith(benchmark::State& state, const kinweave::RunSettings& settings) {
  SilentUi ui;
  for (auto _ : state) {
    kinweave::Run run(settings, Folder().folder, ui, {"Saturday, Dec 12 2026", "12-Dec-26"});
    const auto states = std::make_unique<kinweave::FamilyStates>();
    if (kinweave::AKinWeaveStart(run, *states) != kinweave::RunEnd::Success)
      state.SkipWithError("run failed");
  }
}

// The same run with the family group pages drawn as descendant trees.
void BM_WholeRun30000DescTree(benchmark::State& state) {
  kinweave::RunSettings settings = BenchSettings();
  settings.CheckDescTree = true;
  WholeRunWith(state, settings);
}
BENCHMARK(BM_WholeRun30000DescTree)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole run with the statistics page and both maps: every individual's birth place,
// ages and names are counted in the third pass.
void BM_WholeRun30000WithStatsAndMaps(benchmark::State& state) {
  kinweave::RunSettings settings = BenchSettings();
  settings.GedcomStatsCheck = true;
  settings.MapUSA = true;
  settings.MapEuro = true;
  WholeRunWith(state, settings);
}
BENCHMARK(BM_WholeRun30000WithStatsAndMaps)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole run with the search page; the counter is the size of its data file.
void BM_WholeRun30000WithSearch(benchmark::State& state) {
  kinweave::RunSettings settings = BenchSettings();
  settings.CheckSearch = true;
  WholeRunWith(state, settings);
  state.counters["data_bytes"] =
      static_cast<double>(fs::file_size(Folder().folder / "kwvout" / "kwvsearchdata.js"));
}
BENCHMARK(BM_WholeRun30000WithSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeRun30000With5000Surnames(benchmark::State& state) {
  SilentUi ui;
  const BenchFolder& bench = ManySurnamesFolder();
  for (auto _ : state) {
    kinweave::Run run(BenchSettings(bench), bench.folder, ui,
                      {"Saturday, Dec 12 2026", "12-Dec-26"});
    const auto states = std::make_unique<kinweave::FamilyStates>();
    if (kinweave::AKinWeaveStart(run, *states) != kinweave::RunEnd::Success)
      state.SkipWithError("run failed");
  }
}
BENCHMARK(BM_WholeRun30000With5000Surnames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
