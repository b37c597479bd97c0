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
  // The individual series keeps its numbering after the record series.
  EntryPageSeries& notes = NoteSeries(run, series);
  EntryPageSeries& sources = SourceSeries(run, series);
  notes = EntryPageSeries{.numberOffset = notes.numberOffset};
  sources = EntryPageSeries{.numberOffset = sources.numberOffset};
}

}  // namespace kinweave
