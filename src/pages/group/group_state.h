#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace kinweave {

// What the group page steps keep through a run.
struct GroupState {
  // The group page template, read from the program folder once per run.
  std::string templateText;
  bool templateRead = false;
  // Families whose page has had its run date and title put in by a header fill: outside
  // text cannot bring those markers back, so later header fills need not look again.
  std::vector<bool> headerFilled;
  // The rows of children 16 on, by family, until the page is finished.
  std::unordered_map<long, std::vector<std::string>> extraRows;
};

}  // namespace kinweave
