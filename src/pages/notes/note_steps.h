#pragma once

#include "pages/notes/note_state.h"

namespace kinweave {

struct Run;

// Note and source pages.
// Steps not built yet do nothing.
// The note and source page series of one pass start afresh; the other pass's stay as
// they are.
void ResetNoteAndSourcePages(Run& run, PageSeries series);
void ParseNoteCat(Run& run);
void ParseNINote(Run& run);
void ParseNote(Run& run);
void ParseNoteCatRef(Run& run);
void CloseNotePage(Run& run, PageSeries series);
void ParseSourCat(Run& run);
void ParseSour(Run& run);
void ParseSourCatRef(Run& run);
void CloseSourcePage(Run& run, PageSeries series);

}  // namespace kinweave
