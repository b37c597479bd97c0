#pragma once

#include <filesystem>

#include "app/run_driver.h"
#include "check/site_check.h"
#include "run/run_settings.h"
#include "run/ui_port.h"

namespace kinweave {

// What a front end learns of a finished run.
struct RunOutcome {
  RunEnd end = RunEnd::Aborted;
  std::filesystem::path outputFolder;
  long privateDataHits = 0;     // what the privacy report's scan found on the site
  int unmatchedListEntry = -1;  // the entry of the living list that named nobody, -1: none
};

// The start-up of both front ends: the support files laid out in the program folder (a
// std::exception names the file and the cause when that fails), then the settings kept
// there: the banner, e-mail, home page and backgrounds of the templates (all empty when a
// template cannot be read: the run reports it by name) and the stored tree 1 root.
RunSettings StartUp(const std::filesystem::path& programFolder);

// One run on a fresh run context dated today (or SOURCE_DATE_EPOCH).
RunOutcome RunKinWeave(RunSettings settings, const std::filesystem::path& programFolder,
                       UiPort& ui);

// The front page of the site a run with these settings writes.
std::filesystem::path SiteFrontPage(const RunSettings& settings,
                                    const std::filesystem::path& programFolder);

// The site check with the placeholders of every page family.
SiteCheckReport CheckGeneratedSite(const std::filesystem::path& folder);

}  // namespace kinweave
