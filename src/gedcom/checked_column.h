#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "app/run_abort.h"

namespace kinweave {

// A table column indexed like the classic fixed arrays: an index outside the declared
// range fails with error 9 (index out of range) instead of touching memory.
template <class T>
class Column {
 public:
  explicit Column(std::size_t rows) : cells_(rows) {}
  T& operator[](long long index) { return cells_[Checked(index)]; }
  const T& operator[](long long index) const { return cells_[Checked(index)]; }
  std::size_t size() const { return cells_.size(); }

 private:
  std::size_t Checked(long long index) const {
    if (index < 0 || index >= static_cast<long long>(cells_.size())) {
      throw RunError(kErrIndexOutOfRange);
    }
    return static_cast<std::size_t>(index);
  }
  std::vector<T> cells_;
};

// The slots of one row (children 1..15, spouse families 1..5, trees 2..4); slot 0 exists
// but is never filled.
template <class T, std::size_t Last>
class Slots {
 public:
  T& operator[](long long slot) { return cells_[Checked(slot)]; }
  const T& operator[](long long slot) const { return cells_[Checked(slot)]; }

 private:
  static std::size_t Checked(long long slot) {
    if (slot < 0 || slot > static_cast<long long>(Last)) throw RunError(kErrIndexOutOfRange);
    return static_cast<std::size_t>(slot);
  }
  std::array<T, Last + 1> cells_{};
};

}  // namespace kinweave
