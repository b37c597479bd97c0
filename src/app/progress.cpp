/*
 * Stores and draws the run's progress, and turns how far a pass has read its file into a progress
 * value.
 */
#include "app/progress.h"

#include "app/run.h"
#include "app/run_abort.h"
#include "gedcom/numeric_value.h"

namespace kinweave {

void ProgressGauge(Run& run, int percent) {
  Guarded("PG", [&] { run.ui.DrawProgress(ToInteger(percent)); });
}

void SetProgress(Run& run, int value) {
  run.ProgressValue = value;
  ProgressGauge(run, value);
}

// Adds up to 31 to bandStart in proportion to what was read: with 500 of 1000 characters read,
// tenths is 155, giving bandStart + 15. A length of zero or less stays at bandStart.
int PassProgress(int bandStart, long long fileLength, long long remainingChars) {
  if (fileLength <= 0) return bandStart;
  const double read = static_cast<double>(fileLength - remainingChars);
  const double tenths = read / (static_cast<double>(fileLength) / 310.0);
  return bandStart + static_cast<int>(tenths / 10.0);
}

}  // namespace kinweave
