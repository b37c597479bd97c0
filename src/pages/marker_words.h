#pragma once

#include <vector>

#include "run/marker_matcher.h"

namespace kinweave {

// Every marker word of every page family, in one list.
const std::vector<MarkerWord>& AllMarkerWords();

// The placeholders of AllMarkerWords.
const MarkerMatcher& PlaceholderMatcher();

}  // namespace kinweave
