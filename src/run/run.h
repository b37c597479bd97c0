#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "run/checked_column.h"
#include "run/current_record.h"
#include "run/integers.h"
#include "run/media_archive.h"
#include "run/page_store.h"
#include "run/reader_state.h"
#include "run/run_date.h"
#include "run/run_settings.h"
#include "run/ui_port.h"

namespace kinweave {

// The reading tables and each page family's own state are only declared here, so the
// run context depends on none of them. The tables are made with the run; app/ owns the
// family states and points the run's handles at them before the first step.
struct PersonTable;
struct FamilyTable;
struct GroupState;
struct PrivacyState;
struct IndexState;
struct NoteState;
struct TreeState;
struct PhotoState;
struct StatsState;
struct SearchState;
struct StyleState;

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

  // Handles to the page families' own state, which app/ owns (see FamilyStates); each
  // family reads another's only through that family's query header.
  GroupState* group = nullptr;
  PrivacyState* privacy = nullptr;
  IndexState* index = nullptr;
  NoteState* notes = nullptr;
  TreeState* trees = nullptr;
  PhotoState* photos = nullptr;
  StatsState* stats = nullptr;
  SearchState* search = nullptr;
  StyleState* style = nullptr;

  // Run scalars
  Integer NamedCount = 0;
  Integer FamilyCount = 0;
  Integer Tree1Root = 0;
  Slots<Integer, 4> TreeRootPerson;  // trees 2..4
  long ConversionFlagCount = 0;
  int ChrFallbackUsed = 0;
  int FirstPassDone = 0;
  int ProgressValue = 0;
  std::string LatestRootBirthYear = "1";
  std::string AbortMessage;
  long PrivateDataHits = 0;  // what the privacy report's scan of the site found
  std::string PageExtension = ".htm";
  std::filesystem::path GedcomPath;
  std::unique_ptr<MediaArchive> archive;  // the GEDZIP file GedcomPath names, else null
  // The names of the program's support images, by number; no outside picture may take one.
  std::array<std::string, kLastSupportNumber + 1> SupportImageName;

  std::filesystem::path OutputDirectory() const;
};

}  // namespace kinweave
