#include "app/support_files.h"

#include <fstream>
#include <stdexcept>

#include "app/builtin_support.h"
#include "pages/output_names.h"
#include "run/run.h"

namespace kinweave {
namespace fs = std::filesystem;

bool IsFirstRunTemplate(int number) {
  for (int n : kFirstRunTemplates) {
    if (n == number) return true;
  }
  return false;
}

bool HasNoSupportFiles(const fs::path& programFolder) {
  std::error_code ignored;
  for (int n = kFirstSupportNumber; n <= kLastSupportNumber; ++n) {
    if (fs::exists(programFolder / SupportFileName(n), ignored) ||
        fs::exists(programFolder / FirstRunCopyName(n), ignored)) {
      return false;
    }
  }
  return true;
}

void WriteBuiltinSupportFiles(const fs::path& programFolder) {
  for (const BuiltinSupportFile& file : BuiltinSupportFiles()) {
    const fs::path target =
        programFolder / (IsFirstRunTemplate(file.number) ? FirstRunCopyName(file.number)
                                                         : SupportFileName(file.number));
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + target.string());
  }
}

void FirstRunInstall(const fs::path& programFolder) {
  std::error_code ignored;
  if (!fs::exists(programFolder / FirstRunCopyName(25), ignored)) return;
  for (int n : kFirstRunTemplates) {
    const fs::path copy = programFolder / FirstRunCopyName(n);
    fs::copy_file(copy, programFolder / SupportFileName(n), fs::copy_options::overwrite_existing,
                  ignored);
    fs::remove(copy, ignored);
  }
}

void PrepareProgramFolder(const fs::path& programFolder) {
  if (HasNoSupportFiles(programFolder)) WriteBuiltinSupportFiles(programFolder);
  FirstRunInstall(programFolder);
}

}  // namespace kinweave
