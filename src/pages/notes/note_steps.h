#pragma once

#include "pages/notes/note_state.h"

namespace kinweave {

struct Run;
struct NoteState;
struct PrivacyState;
struct StyleState;
struct GroupState;

// Note and source pages.
// The note and source page series of one pass start afresh; the other pass's stay as
// they are.
void ResetNoteAndSourcePages(NoteState& notes, PageSeries series);
// First pass: a note record is gathered; the references to note records of every
// individual and family record are collected.
void ParseNoteCat(Run& run, NoteState& notes);
void GatherNoteReferences(Run& run, NoteState& notes);
// After the first pass, once privacy is decided: the note records that a public person
// (or nobody) refers to are written, numbered by their own number or the next free one.
void PublishNoteRecords(Run& run, NoteState& notes, const PrivacyState& privacy,
                        const StyleState& style);
void ParseNINote(Run& run, NoteState& notes, const PrivacyState& privacy, const StyleState& style);
void ParseNote(Run& run, NoteState& notes, const PrivacyState& privacy, const StyleState& style);
void ParseNoteCatRef(Run& run, NoteState& notes, const PrivacyState& privacy);
void CloseNotePage(Run& run, NoteState& notes, const StyleState& style, PageSeries series);
void ParseSourCat(Run& run, NoteState& notes);
void GatherSourceReferences(Run& run, NoteState& notes);
void PublishSourceRecords(Run& run, NoteState& notes, const PrivacyState& privacy,
                          const StyleState& style);
void ParseSour(Run& run, NoteState& notes, const PrivacyState& privacy, const StyleState& style);
void ParseSourCatRef(Run& run, NoteState& notes, const PrivacyState& privacy);
void CloseSourcePage(Run& run, NoteState& notes, const StyleState& style, PageSeries series);
// Once every group page is made: each entry's owner links to the owner's family section.
void LinkNoteAndSourceOwners(Run& run, const NoteState& notes, const GroupState& group);

}  // namespace kinweave
