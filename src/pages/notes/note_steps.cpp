#include "pages/notes/note_steps.h"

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

}  // namespace

void ResetNoteAndSourcePages(Run& run, PageSeries series) {
  NoteSeries(run, series) = EntryPageSeries{};
  SourceSeries(run, series) = EntryPageSeries{};
}

void ParseNoteCat(Run& /*run*/) {}

void ParseNINote(Run& /*run*/) {}

void ParseNote(Run& /*run*/) {}

void ParseNoteCatRef(Run& /*run*/) {}

void CloseNotePage(Run& /*run*/, PageSeries /*series*/) {}

void ParseSourCat(Run& /*run*/) {}

void ParseSour(Run& /*run*/) {}

void ParseSourCatRef(Run& /*run*/) {}

void CloseSourcePage(Run& /*run*/, PageSeries /*series*/) {}

}  // namespace kinweave
