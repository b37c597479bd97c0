#pragma once

#include <cstddef>
#include <cstdint>

namespace kinweave {

// One series of note or source pages: its page counter (the first page is number 1),
// whether a page is open, and the open page's size in bytes.
struct EntryPageSeries {
  std::int16_t pageCount = 0;
  bool pageOpen = false;
  std::size_t pageBytes = 0;
};

// The record series is filled in the first pass (note and source records), the individual
// series in the second (each individual's own notes and sources); each pass starts and
// closes only its own.
enum class PageSeries { Record, Individual };

// The note and source pages' own state, run.notes.
struct NoteState {
  EntryPageSeries noteRecords, noteIndividuals;
  EntryPageSeries sourceRecords, sourceIndividuals;
};

}  // namespace kinweave
