#pragma once

#include <string>

namespace kinweave {

struct StyleState;

// What other page families ask of the style: the backgrounds of the pages without a
// template, known once the run's backgrounds are set.

// The group background in a page header that starts as BACKGROUND="bggs.jpg"
// BGCOLOR="#FFFFFF": a picture replaces every "bggs.jpg"; a colour replaces every
// "#FFFFFF" and removes every "bggs.jpg"; the default leaves the header as it is.
void ApplyGroupBackground(const StyleState& style, std::string& header);

// The photo pages' BACKGROUND and BGCOLOR values (empty: none).
const std::string& PhotoBackgroundImage(const StyleState& style);
const std::string& PhotoBackgroundColour(const StyleState& style);

}  // namespace kinweave
