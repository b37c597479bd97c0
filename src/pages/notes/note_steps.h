#pragma once

namespace kinweave {

struct Run;

// Note and source pages.
// Steps not built yet do nothing.
void ResetNoteAndSourcePages(Run& run);
void ParseNoteCat(Run& run);
void ParseNINote(Run& run);
void ParseNote(Run& run);
void ParseNoteCatRef(Run& run);
void CloseNotePage(Run& run);
void ParseSourCat(Run& run);
void ParseSour(Run& run);
void ParseSourCatRef(Run& run);
void CloseSourcePage(Run& run);

}  // namespace kinweave
