#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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
// run context depends on none of them; app/run.cpp makes them.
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

  // The page families' own state
  std::unique_ptr<GroupState> group;
  std::unique_ptr<PrivacyState> privacy;
  std::unique_ptr<IndexState> index;
  std::unique_ptr<NoteState> notes;
  std::unique_ptr<TreeState> trees;
  std::unique_ptr<PhotoState> photos;
  std::unique_ptr<StatsState> stats;
  std::unique_ptr<SearchState> search;

  // Run scalars
  Integer NamedCount = 0;
  Integer FamilyCount = 0;
  Integer Tree1Root = 0;
  Slots<Integer, 4> TreeRootPerson;         // trees 2..4
  std::string Tree1RootName;                // display names of the roots, after privacy
  std::array<std::string, 5> TreeRootName;  // trees 2..4
  int TreePagesEnabled = 1;
  int StatsEnabled = 0;
  long ConversionFlagCount = 0;
  Integer EarliestBirthYear = 9999;
  Integer LatestBirthYear = 0;
  int ChrFallbackUsed = 0;
  int PafSource = 0;
  char NoteIdLetter = '\0';  // '\0': not yet known
  char SourceIdLetter = '\0';
  int FirstPassDone = 0;
  int NoteRecordsSeen = 0;
  long NoteRecordCount = 0;    // note records handed to the note pages in the first pass
  long SourceRecordCount = 0;  // source records handed to the source pages in the first pass
  int ProgressValue = 0;
  std::string LatestRootBirthYear = "1";
  std::string AbortMessage;
  long PrivateDataHits = 0;  // what the privacy report's scan of the site found
  std::string PageExtension = ".htm";
  std::filesystem::path GedcomPath;
  std::unique_ptr<MediaArchive> archive;  // the GEDZIP file GedcomPath names, else null
  std::array<std::string, kLastSupportNumber + 1> SupportImageName;
  // The group background as the pages without a template take it: the image's name when
  // it is a picture, the colour value when it is a colour, both empty for the default.
  std::string GroupBackgroundImage;
  std::string GroupBackgroundColour;
  // The photo pages' background: the BACKGROUND and BGCOLOR values of the group template.
  std::string PhotoBackgroundImage;
  std::string PhotoBackgroundColour;

  std::filesystem::path OutputDirectory() const;
};

}  // namespace kinweave
