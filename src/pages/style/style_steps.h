#pragma once

#include <filesystem>

namespace kinweave {

struct Run;
struct RunSettings;
struct StyleState;

// Backgrounds, banner, e-mail and home links, kept in the templates between runs.

// Start-up: the banner, e-mail, home page and background boxes from templates 27, 26 and
// 25, each value decoded once. Fails with RunAbort (code "UT") when a template cannot be
// read.
void RestoreTemplateSettings(RunSettings& settings, const std::filesystem::path& programFolder);

// Run start: the tree, group and index backgrounds and the banner of the surname index
// pages written into the templates; the group background values for the pages without a
// template.
void Background(Run& run, StyleState& style);
void BackgroundTree(Run& run);
void BackgroundGroup(Run& run, StyleState& style);
void BannerGraphic(Run& run);

// After the first pass: the home and e-mail links, the master index banner and the link
// names with the run's extension.
void TemplateLinkEdit(Run& run);

}  // namespace kinweave
