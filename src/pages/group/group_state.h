#pragma once

#include <string>

namespace kinweave {

// What the group page steps keep through a run.
struct GroupState {
  // The group page template, read from the program folder once per run.
  std::string templateText;
  bool templateRead = false;
};

}  // namespace kinweave
