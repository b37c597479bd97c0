#pragma once

#include <vector>

namespace kinweave {

struct Run;

// What other page families ask of the note and source pages: the published note or
// source records a person refers to, at any level of the person's record, each once and
// in the order the record names them (empty for none or a private person). Complete after
// the second pass.
const std::vector<long>& NoteRecordsOf(const Run& run, long person);
const std::vector<long>& SourceRecordsOf(const Run& run, long person);

}  // namespace kinweave
