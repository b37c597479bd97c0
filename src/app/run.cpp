#include "app/run.h"

#include "pages/output_names.h"

namespace kinweave {

std::filesystem::path Run::OutputDirectory() const {
  return programFolder / kOutputFolderName;
}

}  // namespace kinweave
