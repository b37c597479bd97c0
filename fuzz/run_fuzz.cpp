// libFuzzer target: one whole run on the bytes of a GEDCOM file. The first two bytes pick
// the page options; the rest is the file. A crash, a sanitizer report, or a run that ends
// with a site the site check finds problems in is a failure.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/family_states.h"
#include "app/front_end.h"
#include "app/run_driver.h"
#include "app/support_files.h"
#include "run/run.h"
#include "run/ui_port.h"

namespace {

namespace fs = std::filesystem;
using kinweave::RunSettings;

constexpr std::size_t kOptionBytes = 2;
constexpr const char* kGedcomName = "fuzz.ged";

bool Bit(std::uint8_t byte, int bit) {
  return (byte >> bit & 1) != 0;
}

// The first byte switches the extra page kinds on, the second the style, background,
// privacy and tree switches.
RunSettings SettingsFrom(std::uint8_t pages, std::uint8_t trees) {
  RunSettings s;
  s.CheckNote = Bit(pages, 0);
  s.CheckSour = Bit(pages, 1);
  s.HtmlExt = Bit(pages, 2);
  s.CheckDescTree = Bit(pages, 3);
  s.GedcomStatsCheck = Bit(pages, 4);
  s.NoAgeStats = Bit(pages, 5);
  s.MapUSA = Bit(pages, 6);
  s.MapEuro = Bit(pages, 7);
  switch (trees & 3) {
    case 0:
      s.Classic = true;
      break;
    case 1:
      s.Compact = true;
      break;
    case 2:
      s.Vertical = true;
      break;
    default:
      s.FirstNameText = "none";
      break;
  }
  s.CheckPrivacy = Bit(trees, 2);
  s.CheckInitials = Bit(trees, 3);
  s.OptionLiving = Bit(trees, 4);
  if (Bit(trees, 5)) s.TextBirthYear = "1900";
  s.Tree2 = Bit(trees, 6);
  s.CompactThumb = Bit(trees, 7);
  return s;
}

// One program folder for the whole fuzzing process, laid out once.
const fs::path& ProgramFolder() {
  static const fs::path folder = [] {
    const fs::path made = fs::temp_directory_path() /
                          ("kinweave-fuzz-" + std::to_string(static_cast<long>(getpid())));
    fs::create_directories(made);
    kinweave::PrepareProgramFolder(made);
    return made;
  }();
  return folder;
}

void WriteGedcom(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kOptionBytes) return 0;
  const fs::path& folder = ProgramFolder();
  WriteGedcom(folder / kGedcomName, data + kOptionBytes, size - kOptionBytes);
  RunSettings settings = SettingsFrom(data[0], data[1]);
  settings.GedcomFolder = folder;
  settings.FileSelected = kGedcomName;
  kinweave::RecordingUi ui;
  kinweave::Run run(std::move(settings), folder, ui,
                    kinweave::RunDate{"Saturday, Dec 12 2026", "12-Dec-26"});
  const auto states = std::make_unique<kinweave::FamilyStates>();
  if (kinweave::AKinWeaveStart(run, *states) != kinweave::RunEnd::Success) return 0;
  const kinweave::SiteCheckReport report = kinweave::CheckGeneratedSite(run.OutputDirectory());
  if (report.Clean()) return 0;
  for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  std::fprintf(stderr, "A run that ended with a site wrote a site with problems.\n");
  std::abort();
}
