#pragma once

namespace kinweave {

struct Run;

// Draws the progress bar at percent (0..100).
void ProgressGauge(Run& run, int percent);

// ProgressValue = value, then draws it.
void SetProgress(Run& run, int value);

// The value a pass reports after a piece: band start + floor(31 * read / FileLength),
// computed as ((read) / (FileLength / 310)) / 10 and truncated.
int PassProgress(int bandStart, long long fileLength, long long remainingChars);

}  // namespace kinweave
