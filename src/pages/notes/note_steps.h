#pragma once

#include "pages/notes/note_state.h"

namespace kinweave {

struct Run;

// Note and source pages.
// The note and source page series of one pass start afresh; the other pass's stay as
// they are.
void ResetNoteAndSourcePages(Run& run, PageSeries series);
// First pass: a note record is gathered; the references to note records of every
// individual and family record are collected.
void ParseNoteCat(Run& run);
void GatherNoteReferences(Run& run);
// After the first pass, once privacy is decided: the note records that a public person
// (or nobody) refers to are written, numbered by their own number or the next free one.
void PublishNoteRecords(Run& run);
void ParseNINote(Run& run);
void ParseNote(Run& run);
void ParseNoteCatRef(Run& run);
void CloseNotePage(Run& run, PageSeries series);
void ParseSourCat(Run& run);
void GatherSourceReferences(Run& run);
void PublishSourceRecords(Run& run);
void ParseSour(Run& run);
void ParseSourCatRef(Run& run);
void CloseSourcePage(Run& run, PageSeries series);
// Once every group page is made: each entry's owner links to the owner's family section.
void LinkNoteAndSourceOwners(Run& run);

}  // namespace kinweave
