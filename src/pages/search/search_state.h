#pragma once

#include <string>
#include <vector>

#include "pages/index/index_queries.h"

namespace kinweave {

// One person as the search page lists it: what the letter page entry shows and links to,
// taken after privacy has masked the record.
struct SearchEntry {
  std::string name;
  std::string born;   // birth year, or the privacy replacement
  std::string died;   // death year
  std::string place;  // birth place
  long family = 0;
  IndexEntry::TreeCell treeCell;
};

// What the search page keeps through a run: the people by index rank, so
// the list comes out in the order of the letter pages.
struct SearchState {
  std::vector<SearchEntry> byRank;  // byRank[rank]; an empty name: no entry for that rank
};

}  // namespace kinweave
