#include "pages/style/style_steps.h"

#include "run/run.h"

namespace kinweave {

void RestoreTemplateSettings(RunSettings& /*settings*/,
                             const std::filesystem::path& /*programFolder*/) {}

void Background(Run& /*run*/) {}

void TemplateLinkEdit(Run& /*run*/) {}

}  // namespace kinweave
