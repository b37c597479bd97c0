#pragma once

#include <string>

namespace kinweave {

// The style pages' own state: the backgrounds of the pages without a template.
struct StyleState {
  // The group background as those pages take it: the image's name when it is a picture,
  // the colour value when it is a colour, both empty for the default.
  std::string GroupBackgroundImage;
  std::string GroupBackgroundColour;
  // The photo pages' background: the BACKGROUND and BGCOLOR values of the group template.
  std::string PhotoBackgroundImage;
  std::string PhotoBackgroundColour;
};

}  // namespace kinweave
