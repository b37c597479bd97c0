#pragma once

#include <array>
#include <string>
#include <vector>

#include "run/integers.h"

namespace kinweave {

inline constexpr int kTreeCount = 4;
inline constexpr int kPagePositions = 15;
inline constexpr int kFirstGreatGrandparent = 8;

// The numbering and writing state of one tree. Pages are numbered from 1; the tables
// grow with the tree, so a tree may have any number of pages.
struct TreeLayout {
  // cells[page][position]: the individual placed there (position 1 is never entered).
  std::vector<std::array<Long, kPagePositions + 1>> cells;
  std::vector<char> allocated;  // the page number has been given out
  std::vector<char> written;    // the page exists in the page store
  std::vector<char> stamped;    // the run date and title are in
  // The family through which each individual was placed (its parents' role), per row.
  std::vector<Long> placedBy;
  long lastPage = 0;
};

// The tree pages' own state, run.trees.
struct TreeState {
  std::array<TreeLayout, kTreeCount + 1> trees;  // index 1..4
  long TreeIndividualCount = 0;                  // own cells written in the second pass, all trees
  // The style's template with its style adjustments made, read once per run.
  // The run date is stamped into it once for all pages.
  std::string templateText;
  bool templateRead = false;
  bool titleInHeadOnly = false;  // the title marker stands in the template's head only
};

}  // namespace kinweave
