/*
 * Connects a front end to a run. StartUp lays out the support files and reads the stored settings.
 * RunKinWeave builds a run context dated today, drives it through AKinWeaveStart, and copies into
 * a RunOutcome what the run and its family states hold afterwards.
 */
#include "app/front_end.h"

#include <exception>
#include <utility>

#include "app/family_states.h"
#include "app/support_files.h"
#include "pages/marker_words.h"
#include "pages/output_names.h"
#include "pages/privacy/privacy_steps.h"
#include "pages/style/style_steps.h"
#include "run/run.h"
#include "run/run_date.h"

namespace kinweave {

RunSettings StartUp(const std::filesystem::path& programFolder) {
  PrepareProgramFolder(programFolder);
  RunSettings settings;
  try {
    // When a template cannot be read, this throws and the settings go back to their defaults; the
    // root names are still loaded afterwards.
    RestoreTemplateSettings(settings, programFolder);
  } catch (const std::exception&) {
    settings = RunSettings{};
  }
  LoadRootNames(settings, programFolder);
  return settings;
}

RunOutcome RunKinWeave(RunSettings settings, const std::filesystem::path& programFolder,
                       UiPort& ui) {
  Run run(std::move(settings), programFolder, ui, TodayRunDate());
  // The states are read only after AKinWeaveStart returns, whatever end it reports, so the outcome
  // gives the counts the run left behind.
  const auto states = std::make_unique<FamilyStates>();
  RunOutcome outcome;
  outcome.end = AKinWeaveStart(run, *states);
  outcome.outputFolder = run.OutputDirectory();
  outcome.privateDataHits = states->PrivateDataHits;
  outcome.unmatchedListEntry = UnmatchedListEntry(states->privacy);
  return outcome;
}

std::filesystem::path SiteFrontPage(const RunSettings& settings,
                                    const std::filesystem::path& programFolder) {
  return programFolder / kOutputFolderName /
         MasterIndexPageName(PageExtensionFor(settings.HtmlExt));
}

SiteCheckReport CheckGeneratedSite(const std::filesystem::path& folder) {
  return CheckSite(folder, PlaceholderMatcher());
}

}  // namespace kinweave
