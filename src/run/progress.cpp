/*
 * Draws the progress bar through the UI port, keeps the value in the run, and turns how far a pass
 * has read into a value within its band.
 */
#include "run/progress.h"
#include "run/error_policy.h"

#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {

void ProgressGauge(Run& run, int percent) {
  Guarded(codes::kProgressGauge, [&] { run.ui.DrawProgress(ToInteger(percent)); });
}

void SetProgress(Run& run, int value) {
  run.ProgressValue = value;
  ProgressGauge(run, value);
}

int PassProgress(int bandStart, long long fileLength, long long remainingChars) {
  if (fileLength <= 0) return bandStart;
  const double read = static_cast<double>(fileLength - remainingChars);
  // E.g. 1000 characters with 400 left: read is 600, 600 / (1000 / 310) = 186 tenths, so 18 is
  // added to the band start.
  const double tenths = read / (static_cast<double>(fileLength) / 310.0);
  return bandStart + static_cast<int>(tenths / 10.0);
}

}  // namespace kinweave
