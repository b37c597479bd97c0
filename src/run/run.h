#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "run/current_record.h"
#include "run/integers.h"
#include "run/media_archive.h"
#include "run/page_store.h"
#include "run/reader_state.h"
#include "run/run_date.h"
#include "run/run_settings.h"
#include "run/ui_port.h"

namespace kinweave {

// The reading tables are only declared here; they are made with the run. The page
// families' own states are not part of the run: app/ owns them and hands each step the
// ones it reads and writes.
struct PersonTable;
struct FamilyTable;

// The output folder inside the program folder.
inline constexpr std::string_view kOutputFolderName = "kwvout";

inline constexpr int kFirstSupportNumber = 10;
inline constexpr int kLastSupportNumber = 115;

// Everything one run knows: settings, tables, the current record, the run scalars and
// the page store. Passed by reference to every step; there is no global state.
struct Run {
  Run(RunSettings runSettings, std::filesystem::path folder, UiPort& port, RunDate date);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  RunSettings settings;
  std::filesystem::path programFolder;
  UiPort& ui;
  RunDate runDate;

  // Tables (heap: they are large)
  std::unique_ptr<PersonTable> personTable;
  std::unique_ptr<FamilyTable> familyTable;
  PersonTable& persons() { return *personTable; }
  FamilyTable& families() { return *familyTable; }

  CurrentRecord current;
  ReaderState reader;
  PageStore pages;

  // Run scalars
  Integer NamedCount = 0;
  Integer FamilyCount = 0;
  // Counted from the page writer's thread too.
  std::atomic<long> ConversionFlagCount{0};
  int ChrFallbackUsed = 0;
  int ProgressValue = 0;
  std::string AbortMessage;
  std::string PageExtension = ".htm";
  std::filesystem::path GedcomPath;
  std::unique_ptr<MediaArchive> archive;  // the GEDZIP file GedcomPath names, else null
  // The names of the program's support images, by number; no outside picture may take one.
  std::array<std::string, kLastSupportNumber + 1> SupportImageName;

  // The output folder, once the files of the last site are gone from it (see PageStore),
  // so that nothing written there goes with them.
  std::filesystem::path OutputDirectory() const;
};

}  // namespace kinweave
