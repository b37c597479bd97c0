#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pages/notes/note_queries.h"
#include "run/checked_column.h"
#include "run/integers.h"
#include "run/reading_tables.h"

namespace kinweave {

// One series of note or source pages: its page counter (the first page is number 1),
// whether a page is open, and the open page's size in bytes.
struct EntryPageSeries {
  std::int32_t pageCount = 0;
  bool pageOpen = false;
  std::size_t pageBytes = 0;
  // Added to the page counter in page names: the individual series is numbered after the
  // record series, so the two never write the same page.
  long numberOffset = 0;
};

// The record series is filled in the first pass (note and source records), the individual
// series in the second (each individual's own notes and sources); each pass starts and
// closes only its own.
enum class PageSeries { Record, Individual };

// A note or source record read in the first pass, published once privacy is decided.
struct GatheredRecord {
  std::string id;    // the identifier between its "@"s
  std::string text;  // the entry's text, encoded and labelled
};

// A reference to a note or source record from an individual or a family record.
struct RecordReference {
  long row = 0;
  bool fromFamily = false;
  std::string id;
};

// The note or source records of a run: gathered in the first pass with every reference to
// them, published after it.
struct GatheredRecords {
  std::vector<GatheredRecord> texts;
  std::vector<RecordReference> references;
  std::unordered_map<std::string, long> number;  // published records only
};

// The note and source pages' own state.
struct NoteState {
  EntryPageSeries noteRecords, noteIndividuals;
  EntryPageSeries sourceRecords, sourceIndividuals;
  GatheredRecords notes, sources;
  // The published records each person refers to, each once, in the order of its record.
  std::unordered_map<long, std::vector<long>> noteRecordsOf, sourceRecordsOf;
  long lastNiPerson = 0;  // the individual of the previous NI record
  // The letters the note and source record identifiers start with, from the first
  // references to them ('\0': not yet known).
  char NoteIdLetter = '\0';
  char SourceIdLetter = '\0';
  long NoteRecordCount = 0;    // note records handed to the note pages in the first pass
  long SourceRecordCount = 0;  // source records handed to the source pages in the first pass
  // By person row: the person has an entry on the individual note (source) pages, the
  // page holding it, and the first note (source) record the person refers to.
  Column<Integer> HasNote{PersonTable::kRows};
  Column<Integer> IndividualNotePage{PersonTable::kRows};
  Column<Integer> NoteRecordRef{PersonTable::kRows};
  Column<Integer> HasSource{PersonTable::kRows};
  Column<Integer> IndividualSourcePage{PersonTable::kRows};
  Column<Integer> SourceRecordRef{PersonTable::kRows};
  // By note (source) record number: the page holding it.
  Column<Integer> NoteRecordPage{PersonTable::kRows};
  Column<Integer> SourceRecordPage{PersonTable::kRows};
  // The columns follow the reading tables when a large file grows them.
  void Grow(std::size_t personRows) {
    GrowColumns(personRows, HasNote, IndividualNotePage, NoteRecordRef, HasSource,
                IndividualSourcePage, SourceRecordRef, NoteRecordPage, SourceRecordPage);
  }
  int PafSource = 0;  // the file was written by PAF 4.0: its CONC lines join as written
  std::vector<WithheldNote> withheld;  // for a privacy report
};

}  // namespace kinweave
