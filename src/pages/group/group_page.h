#pragma once

#include <string>
#include <string_view>

#include "gedcom/tables.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {

// The page is drawn as a descendant tree (template 61) rather than the classic way (26).
bool DescTreeFormat(const Run& run);

// How many characters the date and place fields take beyond their value's place: the
// classic template lets a field take some characters after its marker, the descendant
// tree template only the marker. Child fields count without their slot code.
struct FieldWidths {
  std::size_t spouseDate;
  std::size_t childBirthDate, childBirthPlace, childDeathDate, childDeathPlace;
};
FieldWidths GroupFieldWidths(const Run& run);

// Runs a fill step whose faults are counted, not fatal. Pages are edited where they lie, so
// a page keeps what the step changed before the fault, as a rewrite written back would.
template <class Body>
void CountFaults(Run& run, Body&& body) {
  try {
    body();
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception&) {
    ++run.ConversionFlagCount;
  }
}

// True when the husband or the wife of the family is private.
bool EitherSpousePrivate(const Run& run, const GroupStates& states, long family);

// A family's group page during the passes: the text of gp<f><ext>, edited where it lies
// in the page store; WriteGroupPage ends the rewrite with its line break.
struct GroupPage {
  long family;
  std::string& text;
};

// Loads the page of family f; fails (error 53) when it was never created.
GroupPage LoadGroupPage(Run& run, const GroupStates& states, long family);
// Loads the page, or creates it from the group template with the run date filled in.
GroupPage LoadOrCreateGroupPage(Run& run, const GroupStates& states, long family);
void WriteGroupPage(Run& run, const GroupPage& page);
// Puts the family's marriage date and place, once read, at the page's marriage markers.
void FillMarriage(Run& run, const GroupStates& states, GroupPage& page);

// Replaces `width` characters from the first exact occurrence of marker by value;
// false when the marker is absent.
bool ReplaceField(std::string& text, std::string_view marker, std::size_t width,
                  std::string_view value);
// The same at a marker found at `at` already.
void ReplaceFieldAt(std::string& text, std::size_t at, std::size_t width, std::string_view value);
// The same at the first place of the finder's marker `marker` (the finder follows the edit).
bool ReplaceField(std::string& text, MarkerFinder& finder, std::size_t marker, std::size_t width,
                  std::string_view value);
// A date field: the raw text widened with blanks to 14 characters, then encoded.
std::string WidenedDate(std::string_view raw);
// A widened date that a place follows directly in the template: a date of 14 characters
// or more gets one blank, so that the two never run together.
std::string SeparatedDate(std::string_view raw);

// The code that names child slot n in the markers: "1"-"9", "a"-"f" for 10-15 (the
// classic slots), then "g"-"z" for 16-35 and "_36_", "_37_", ... beyond.
std::string ChildSlotCode(long position);

// Adds what the template lacks for a family with more than fifteen children or a spouse
// with more than six marriages: the other-spouse elements go into the page, the rows of
// children 16 on are kept beside it (each child fill then edits one small row, not the
// whole page) until SpliceExtraChildRows puts them after row 15 when the page is finished.
void GrowGroupPage(Run& run, const GroupStates& states, long family, std::string& text);
// The kept row of child slot position (16 on) of the family, or nullptr.
std::string* ExtraChildRow(const GroupStates& states, long family, long position);
void SpliceExtraChildRows(const GroupStates& states, long family, std::string& text);

// An icon link: blanks non-breaking blanks, then the linked picture.
std::string IconLink(int blanks, const std::string& href, const char* image);

// The icon of a referenced note or source record, followed by its identifier (N12).
enum class CitedRecord { Note, Source };
std::string ReferencedRecordIcon(const Run& run, const GroupStates& states, int blanks,
                                 CitedRecord kind, long record);

// The person's icons that follow a name: photo, tree, own note, referenced notes, own
// source, referenced sources, in the order they appear.
std::string ChildIcons(const Run& run, const GroupStates& states, long person);

// A spouse's icons beside the name: the note icons (own note, then referenced notes) and
// the source icons (referenced sources, then own source).
std::string SpouseNoteIcons(const Run& run, const GroupStates& states, const SpouseLinks& links);
std::string SpouseSourceIcons(const Run& run, const GroupStates& states, const SpouseLinks& links);

// Finishes a family's page as a section of its block file: what the finisher changes,
// given whether a christening stood in for a birth anywhere in the file. It reads the run
// and the states only, so that the page writer's thread can run it.
using PageFinisher = void (*)(const Run& run, const GroupStates& states, long family,
                              bool chrFallback, std::string& text);
// How the pages of this run are finished, and the code under which a fault ends the run.
struct BlockFinish {
  std::string_view code;
  PageFinisher finish;
  bool chrFallback;  // final once the second pass is over
};
BlockFinish GroupBlockFinish(const Run& run);

// Files the block of five families that starts at family `block`: their pages are taken
// from the store, finished, named by their section anchors and joined into one page whose
// unused link markers are cleared. The page writer's thread makes the block while it has
// room, else it is made here; a block that may wait is then left for later (false).
// Faults end the run with the finish's code. Nothing happens to a block filed already.
enum class BlockUrgency { Now, MayWait };
bool FileGroupBlock(Run& run, const GroupStates& states, long block, BlockUrgency urgency);
// Files every block not filed yet, after the third pass.
void FileGroupPages(Run& run, const GroupStates& states);

// The tree link of a spouse: address and icon of the first tree that qualifies.
struct TreeLink {
  int tree = 0;  // 0: none
  std::string address;
};
TreeLink SpouseTreeLink(const Run& run, const GroupStates& states, long person, long partner);

}  // namespace kinweave
