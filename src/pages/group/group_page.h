#pragma once

#include <exception>
#include <optional>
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

// A value a fill takes from the run when the fill comes (the run moves on before the
// page is made). A failure to take it is kept and thrown where the fill uses the value, as
// taking it there would have.
template <class T>
class TakenValue {
 public:
  template <class Take>
  explicit TakenValue(Take&& take) {
    try {
      value_ = take();
    } catch (...) {
      failure_ = std::current_exception();
    }
  }
  const T& Get() const {
    if (failure_) std::rethrow_exception(failure_);
    return value_;
  }

 private:
  T value_{};
  std::exception_ptr failure_;
};

// The family's marriage as its page shows it, taken when the fill comes.
struct MarriageFill {
  bool read = false;  // the family record has been read
  std::string date, place;
  std::size_t dateWidth = 0;
};
// The pages of the families are kept as their fills until they are filed (GroupPageFill).
// When family f has no page yet, it has one from now on: its first fill puts in the group
// template with the run date and what the family's children and marriages add to it. The
// step that makes the page then puts the family's marriage on it, once read, as the start
// of its own fill: that marriage is returned (nothing when the page existed).
std::optional<MarriageFill> StartGroupPage(Run& run, const GroupStates& states, long family);
// Keeps a fill of the family's page; fails (error 53) when the page was never made or is
// filed already. A failing fill is counted, or ends the run with failureCode when given.
void AddGroupPageFill(const GroupStates& states, long family, GroupPageFill fill,
                      std::string_view failureCode = {});
// The page of a family made by its fills, with the rows of children 16 on put in; the
// fills that fail and are counted add to faults. Fails (error 53) for a page never made.
std::string GroupPageFromFills(GroupPageFills fills, long& faults);
// A fill ends its rewrite of the page with the CR LF every write of a page adds.
void EndGroupPageFill(GroupPageParts& page);

MarriageFill MarriageFillOf(const Run& run, const GroupStates& states, long family);
// Puts the family's marriage date and place, once read, at the page's marriage markers.
void FillMarriage(const MarriageFill& marriage, std::string& text);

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

// The rows of child slot position (16 on) of a page, kept beside it until every fill is
// made, or nullptr.
std::string* ExtraChildRow(GroupPageParts& page, long position);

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

// Files the block of five families that starts at family `block`: their pages are made
// from their fills, finished, named by their section anchors and joined into one page whose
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
