#include "pages/notes/note_steps.h"

#include "app/run.h"

namespace kinweave {

void ResetNoteAndSourcePages(Run& /*run*/) {}

void ParseNoteCat(Run& /*run*/) {}

void ParseNINote(Run& /*run*/) {}

void ParseNote(Run& /*run*/) {}

void ParseNoteCatRef(Run& /*run*/) {}

void CloseNotePage(Run& /*run*/) {}

void ParseSourCat(Run& /*run*/) {}

void ParseSour(Run& /*run*/) {}

void ParseSourCatRef(Run& /*run*/) {}

void CloseSourcePage(Run& /*run*/) {}

}  // namespace kinweave
