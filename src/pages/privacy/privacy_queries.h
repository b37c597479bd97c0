#pragma once

namespace kinweave {

struct Run;

// What other page families ask of the privacy decision, made after the first pass:
// whether the person's data must be masked on every page.
bool IsPrivate(const Run& run, long person);

}  // namespace kinweave
