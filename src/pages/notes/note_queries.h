#pragma once

#include <string>
#include <vector>

namespace kinweave {

struct NoteState;

// What other page families ask of the note and source pages: the published note or
// source records a person refers to, at any level of the person's record, each once and
// in the order the record names them (empty for none or a private person). Complete after
// the second pass.
const std::vector<long>& NoteRecordsOf(const NoteState& notes, long person);
const std::vector<long>& SourceRecordsOf(const NoteState& notes, long person);

// A person's entry on the individual note (source) pages: whether there is one, and the
// page holding it (0: none). Complete after the second pass.
bool HasNote(const NoteState& notes, long person);
bool HasSource(const NoteState& notes, long person);
long NotePageOf(const NoteState& notes, long person);
long SourcePageOf(const NoteState& notes, long person);
// The page holding a published note (source) record, by record number.
long NoteRecordPageOf(const NoteState& notes, long record);
long SourceRecordPageOf(const NoteState& notes, long record);

// The letter the identifiers of note and of source records start with ('\0': unknown).
char NoteRecordLetter(const NoteState& notes);
char SourceRecordLetter(const NoteState& notes);

// A note the pages leave out for privacy, as its entry would have shown it: a private
// person's own note or NI note (person), or a note record only private people refer to
// (person 0). Kept only when a privacy report is asked for; complete after the second pass.
struct WithheldNote {
  long person = 0;
  std::string text;
};
const std::vector<WithheldNote>& WithheldNotes(const NoteState& notes);

}  // namespace kinweave
