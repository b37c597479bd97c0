#pragma once

#include "run/integers.h"

namespace kinweave {

struct IndexState;

// The links of one letter page entry: the family section its name links to and the tree
// cell its tree icon links to.
struct IndexEntry {
  struct TreeCell {
    int tree = 0;  // 1 to 4; 0: in no tree
    long page = 0;
    long position = 0;
  };
  Long rank = 0;    // 0: no entry
  long family = 0;  // 0: the name links nowhere
  TreeCell treeCell;
};

// The entry NamePageIn just wrote for the current individual; nullptr when it wrote none.
const IndexEntry* WrittenIndexEntry(const IndexState& index);

}  // namespace kinweave
