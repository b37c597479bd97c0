#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "run/run_abort.h"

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
  // Adds empty rows up to `rows` (never removes any).
  void Grow(std::size_t rows) {
    if (rows > cells_.size()) cells_.resize(rows);
  }

 private:
  std::size_t Checked(long long index) const {
    if (index < 0 || index >= static_cast<long long>(cells_.size())) {
      throw RunError(kErrIndexOutOfRange);
    }
    return static_cast<std::size_t>(index);
  }
  std::vector<T> cells_;
};

// Grows every given column to the same number of rows.
template <class... Columns>
void GrowColumns(std::size_t rows, Columns&... columns) {
  (columns.Grow(rows), ...);
}

// The fixed slots of one row (trees 2..4); slot 0 exists but is never filled.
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

// The slots of one row that grow as they are filled (children of a family, spouse families
// of a person): slots 1..Classic keep their classic meaning, later slots are added when
// they are set. Reading a slot past the last one gives an empty slot; slot 0 is never set.
template <class T, std::size_t Classic>
class GrowingSlots {
 public:
  T operator[](long long slot) const {
    if (slot < 0) throw RunError(kErrIndexOutOfRange);
    if (slot <= static_cast<long long>(Classic)) return classic_[static_cast<std::size_t>(slot)];
    const std::size_t extra = static_cast<std::size_t>(slot) - Classic - 1;
    return extra < extra_.size() ? extra_[extra] : T{};
  }
  void Set(long long slot, T value) {
    if (slot < 1) throw RunError(kErrIndexOutOfRange);
    if (slot <= static_cast<long long>(Classic)) {
      classic_[static_cast<std::size_t>(slot)] = value;
      return;
    }
    const std::size_t extra = static_cast<std::size_t>(slot) - Classic - 1;
    if (extra >= extra_.size()) extra_.resize(extra + 1);
    extra_[extra] = value;
  }
  // The last slot that can hold a value: Classic, or the last slot set beyond it.
  long long LastSlot() const { return static_cast<long long>(Classic + extra_.size()); }
  // The last slot that holds a value; 0 when none does.
  long long LastFilled() const {
    for (long long slot = LastSlot(); slot >= 1; --slot) {
      if ((*this)[slot] != T{}) return slot;
    }
    return 0;
  }

 private:
  std::array<T, Classic + 1> classic_{};
  std::vector<T> extra_;
};

}  // namespace kinweave
