#include "pages/privacy/privacy_steps.h"

#include "run/run.h"

namespace kinweave {
namespace {

// The roots' names as the index pages show them: the display name after masking.
void NoteRootNames(Run& run) {
  const CurrentRecord& c = run.current;
  if (c.CurrentPerson == 0) return;
  if (run.Tree1Root == c.CurrentPerson) run.Tree1RootName = c.DisplayName;
  for (int tree = 2; tree <= 4; ++tree) {
    if (run.TreeRootPerson[tree] == c.CurrentPerson) run.TreeRootName[tree] = c.DisplayName;
  }
}

}  // namespace

void PrivArray(Run& /*run*/) {}

void Privatize(Run& run) {
  NoteRootNames(run);
}

}  // namespace kinweave
