#pragma once

#include <string>

namespace kinweave {

struct Run;
struct FamilyStates;
struct NoteState;

// The four ways a run ends.
enum class RunEnd {
  NoFile,        // no GEDCOM file selected
  RootNotFound,  // tree 1 has no root; the output folder keeps what was written so far
  Success,       // the site is written
  Aborted,       // RunAbort: the output folder is emptied
};

// The run: settings -> output folder -> pre-scan -> passes -> pages -> summary message.
RunEnd AKinWeaveStart(Run& run, FamilyStates& states);

// The texts the driver shows.
inline constexpr const char* kNoFileMessage = "Please select a GEDCOM file to process";
std::string FinalMessage(const Run& run);
// "Read N individuals and M families from FILE.", with the note and source records when
// their pages are on.
std::string ReadMessage(const Run& run, const NoteState& notes);
std::string RootNotFoundMessage(const std::string& last, const std::string& first,
                                const std::string& middle);

// Lower-cased "none" in the first name box switches tree pages off.
bool TreePagesSwitchedOff(const std::string& firstNameText);

// GedcomPath: folder, separator, file name, with doubled separators made single.
std::string FormGedcomPath(const std::string& folder, const std::string& fileName);

}  // namespace kinweave
