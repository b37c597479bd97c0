#include "pages/notes/note_steps.h"

#include "pages/notes/entry_pages.h"
#include "pages/notes/note_queries.h"
#include "pages/notes/note_state.h"
#include "run/run.h"

namespace kinweave {

namespace {

EntryPageSeries& NoteSeries(Run& run, PageSeries series) {
  return series == PageSeries::Record ? run.notes->noteRecords : run.notes->noteIndividuals;
}

EntryPageSeries& SourceSeries(Run& run, PageSeries series) {
  return series == PageSeries::Record ? run.notes->sourceRecords : run.notes->sourceIndividuals;
}

const std::vector<long>& RecordsOf(const std::unordered_map<long, std::vector<long>>& lists,
                                   long person) {
  static const std::vector<long> kNone;
  const auto list = lists.find(person);
  return list == lists.end() ? kNone : list->second;
}

}  // namespace

void ResetNoteAndSourcePages(Run& run, PageSeries series) {
  // The individual series keeps its numbering after the record series.
  EntryPageSeries& notes = NoteSeries(run, series);
  EntryPageSeries& sources = SourceSeries(run, series);
  notes = EntryPageSeries{.numberOffset = notes.numberOffset};
  sources = EntryPageSeries{.numberOffset = sources.numberOffset};
}

void LinkNoteAndSourceOwners(Run& run) {
  if (run.settings.CheckNote) LinkEntryOwners(run, run.notes->noteIndividuals, "np");
  if (run.settings.CheckSour) LinkEntryOwners(run, run.notes->sourceIndividuals, "sp");
}

const std::vector<long>& NoteRecordsOf(const Run& run, long person) {
  return RecordsOf(run.notes->noteRecordsOf, person);
}

const std::vector<long>& SourceRecordsOf(const Run& run, long person) {
  return RecordsOf(run.notes->sourceRecordsOf, person);
}

char NoteRecordLetter(const Run& run) {
  return run.notes->NoteIdLetter;
}

char SourceRecordLetter(const Run& run) {
  return run.notes->SourceIdLetter;
}

bool HasNote(const Run& run, long person) {
  return run.notes->HasNote[person] == 1;
}

bool HasSource(const Run& run, long person) {
  return run.notes->HasSource[person] == 1;
}

long NotePageOf(const Run& run, long person) {
  return run.notes->IndividualNotePage[person];
}

long SourcePageOf(const Run& run, long person) {
  return run.notes->IndividualSourcePage[person];
}

long NoteRecordPageOf(const Run& run, long record) {
  return run.notes->NoteRecordPage[record];
}

long SourceRecordPageOf(const Run& run, long record) {
  return run.notes->SourceRecordPage[record];
}

}  // namespace kinweave
