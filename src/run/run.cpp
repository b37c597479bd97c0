/*
 * Builds a run from its settings, program folder, UI port and date, with both reading tables made
 * on the heap.
 */
#include "run/run.h"

#include "run/reading_tables.h"

namespace kinweave {

Run::Run(RunSettings runSettings, std::filesystem::path folder, UiPort& port, RunDate date)
    : settings(std::move(runSettings)),
      programFolder(std::move(folder)),
      ui(port),
      runDate(std::move(date)),
      personTable(std::make_unique<PersonTable>()),
      familyTable(std::make_unique<FamilyTable>()) {}

Run::~Run() = default;

std::filesystem::path Run::OutputDirectory() const {
  // Waits on the page store first, so callers get the folder only once the last site's files are
  // gone.
  pages.AwaitOldFiles();
  return programFolder / kOutputFolderName;
}

}  // namespace kinweave
