#pragma once

#include <filesystem>

namespace kinweave {

struct Run;
struct RunSettings;

// Backgrounds, banner, e-mail and home links written into the templates.
// Steps not built yet do nothing.
// Start-up: the banner, e-mail, home page and background boxes from the templates.
void RestoreTemplateSettings(RunSettings& settings, const std::filesystem::path& programFolder);
void Background(Run& run);
void TemplateLinkEdit(Run& run);

}  // namespace kinweave
