/*
 * Resets the note and source page series for a pass, runs the owner-link step, and answers the
 * read-only queries that other page families ask. The queries read NoteState's per-person and
 * per-record columns and per-person record lists directly.
 */
#include "pages/notes/note_steps.h"

#include "pages/notes/entry_pages.h"
#include "pages/notes/note_queries.h"
#include "pages/notes/note_state.h"
#include "run/run.h"

namespace kinweave {

namespace {

EntryPageSeries& NoteSeries(NoteState& notes, PageSeries series) {
  return series == PageSeries::Record ? notes.noteRecords : notes.noteIndividuals;
}

EntryPageSeries& SourceSeries(NoteState& notes, PageSeries series) {
  return series == PageSeries::Record ? notes.sourceRecords : notes.sourceIndividuals;
}

const std::vector<long>& RecordsOf(const std::unordered_map<long, std::vector<long>>& lists,
                                   long person) {
  // This static empty vector gives a person with no list a reference that stays valid.
  static const std::vector<long> kNone;
  const auto list = lists.find(person);
  return list == lists.end() ? kNone : list->second;
}

}  // namespace

void ResetNoteAndSourcePages(NoteState& state, PageSeries series) {
  // The individual series keeps its numbering after the record series.
  EntryPageSeries& notes = NoteSeries(state, series);
  EntryPageSeries& sources = SourceSeries(state, series);
  // Resetting clears the counter, the open flag and the byte count but keeps the offset, so a new
  // individual series still never overwrites record-series pages.
  notes = EntryPageSeries{.numberOffset = notes.numberOffset};
  sources = EntryPageSeries{.numberOffset = sources.numberOffset};
}

void LinkNoteAndSourceOwners(Run& run, const NoteState& notes, const GroupState& group) {
  // Each prefix is linked only when its setting is on. The individual series is passed because its
  // numbering ends highest.
  if (run.settings.CheckNote) LinkEntryOwners(run, group, notes.noteIndividuals, "np");
  if (run.settings.CheckSour) LinkEntryOwners(run, group, notes.sourceIndividuals, "sp");
}

const std::vector<long>& NoteRecordsOf(const NoteState& notes, long person) {
  return RecordsOf(notes.noteRecordsOf, person);
}

const std::vector<long>& SourceRecordsOf(const NoteState& notes, long person) {
  return RecordsOf(notes.sourceRecordsOf, person);
}

char NoteRecordLetter(const NoteState& notes) {
  return notes.NoteIdLetter;
}

char SourceRecordLetter(const NoteState& notes) {
  return notes.SourceIdLetter;
}

bool HasNote(const NoteState& notes, long person) {
  // Only the value 1 counts as having an entry.
  return notes.HasNote[person] == 1;
}

bool HasSource(const NoteState& notes, long person) {
  return notes.HasSource[person] == 1;
}

long NotePageOf(const NoteState& notes, long person) {
  // 0 means the person has no entry on the individual pages.
  return notes.IndividualNotePage[person];
}

long SourcePageOf(const NoteState& notes, long person) {
  return notes.IndividualSourcePage[person];
}

long NoteRecordPageOf(const NoteState& notes, long record) {
  return notes.NoteRecordPage[record];
}

long SourceRecordPageOf(const NoteState& notes, long record) {
  return notes.SourceRecordPage[record];
}

}  // namespace kinweave
