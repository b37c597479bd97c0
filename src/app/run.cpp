/*
 * Builds a run from its settings, program folder, UI port and date, with empty person and family
 * tables and a fresh state object for each page kind. It also places the output folder under the
 * program folder.
 */
#include "run/run.h"

#include "gedcom/tables.h"
#include "pages/group/group_state.h"
#include "pages/index/index_state.h"
#include "pages/notes/note_state.h"
#include "pages/output_names.h"
#include "pages/photos/photo_state.h"
#include "pages/privacy/privacy_state.h"
#include "pages/search/search_state.h"
#include "pages/stats/stats_state.h"
#include "pages/tree/tree_state.h"

namespace kinweave {

Run::Run(RunSettings runSettings, std::filesystem::path folder, UiPort& port, RunDate date)
    : settings(std::move(runSettings)),
      programFolder(std::move(folder)),
      ui(port),
      runDate(std::move(date)),
      personTable(std::make_unique<PersonTable>()),
      familyTable(std::make_unique<FamilyTable>()),
      group(std::make_unique<GroupState>()),
      privacy(std::make_unique<PrivacyState>()),
      index(std::make_unique<IndexState>()),
      notes(std::make_unique<NoteState>()),
      trees(std::make_unique<TreeState>()),
      photos(std::make_unique<PhotoState>()),
      stats(std::make_unique<StatsState>()),
      search(std::make_unique<SearchState>()) {}

// Defaulted here, where every state type is complete, so that the unique_ptr members can delete
// them.
Run::~Run() = default;

// The folder the site is written to, emptied on abort and checked against the privacy report path.
std::filesystem::path Run::OutputDirectory() const {
  return programFolder / kOutputFolderName;
}

}  // namespace kinweave
