/*
 * Drives the three reads of the GEDCOM file that build the site. Each pass resets what it fills,
 * then walks every piece with ChunkReader and every record with RecordWalker, calling the record
 * steps. It then runs the steps that need the whole file and moves the progress within its own
 * band. The first pass gathers the structure and the note and source letters. The second parses
 * names and events and keeps them in the ParsedRecordMemo. The third reads the same records in the
 * same order, restores those fields and fills the remaining pages. Each stage runs under Guarded
 * with its own code.
 */
#include "app/passes.h"

#include <string_view>

#include "app/family_states.h"
#include "gedcom/child_lists.h"
#include "gedcom/chunk_reader.h"
#include "gedcom/event_parser.h"
#include "gedcom/family_record.h"
#include "gedcom/individual_record.h"
#include "gedcom/name_parser.h"
#include "gedcom/tables.h"
#include "pages/group/group_steps.h"
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/notes/note_state.h"
#include "pages/notes/note_steps.h"
#include "pages/photos/media_photos.h"
#include "pages/photos/photo_steps.h"
#include "pages/privacy/privacy_steps.h"
#include "pages/search/search_steps.h"
#include "pages/stats/stats_state.h"
#include "pages/stats/stats_steps.h"
#include "pages/tree/tree_state.h"
#include "pages/tree/tree_steps.h"
#include "run/error_policy.h"
#include "run/numeric_value.h"
#include "run/progress.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

// Finds a text at or after a position that only moves forward within one piece,
// remembering the last answer so that a search to the end of the piece per record does
// not make the walk quadratic.
class ForwardSearch {
 public:
  explicit ForwardSearch(std::string_view needle) : needle_(needle) {}
  // Must be called for each new piece, because a remembered position belongs to the previous
  // piece's text.
  void Reset() { known_ = false; }
  std::size_t Find(std::string_view text, std::size_t from) {
    // The last answer is reused while it is npos (nothing further in the piece) or still at or
    // after from. Only an answer the scan has passed triggers a new search. For example, with an
    // answer at 500, searches from 120 and from 480 reuse it, while a search from 510 searches
    // again.
    if (!known_ || (found_ != std::string_view::npos && found_ < from)) {
      found_ = text.find(needle_, from);
      known_ = true;
    }
    return found_;
  }

 private:
  std::string_view needle_;
  std::size_t found_ = std::string_view::npos;
  bool known_ = false;
};

// The searches the first pass makes from every record to the end of its piece.
struct Pass1Searches {
  ForwardSearch noteReference{" NOTE @"};
  ForwardSearch sourceReference{" SOUR @"};
  ForwardSearch sourceRecordStart{"0 @S"};
  ForwardSearch sourceRecordTag{"@ SOUR"};
  // Called at the start of each piece, before any of its records is searched.
  void Reset() {
    for (ForwardSearch* s :
         {&noteReference, &sourceReference, &sourceRecordStart, &sourceRecordTag}) {
      s->Reset();
    }
  }
};

// Each pass's progress starts at its band, which is passed to PassProgress with the file length
// and the characters left to read.
constexpr int kPass1Band = 0;
constexpr int kPass2Band = 31;
constexpr int kPass3Band = 62;
// ChunkPass1Record counts a lettered record as a source only when the "@ SOUR" tag lies less than
// this many characters past its scan position.
constexpr std::size_t kSourceTagDistance = 20;

// The common frame: one sweep, the piece step and walker per piece, then the progress.
template <class PieceStep>
void RunPass(Run& run, int bandStart, Sweep sweep, PieceStep pieceStep) {
  ChunkReader(
      run,
      [&] {
        // The piece's records are handled before the progress for that piece is set.
        pieceStep();
        SetProgress(run, PassProgress(bandStart, run.reader.FileLength, run.reader.RemainingChars));
      },
      sweep);
}

void DetectPafSource(Run& run, FamilyStates& states) {
  const std::string& chunk = run.reader.ChunkText;
  // Both texts need only occur somewhere in the current piece, not next to each other. This step
  // only ever sets the flag.
  if (chunk.find("SOUR PAF") != std::string::npos && chunk.find("VERS 4.0") != std::string::npos) {
    states.notes.PafSource = 1;
  }
}

char CharAt(std::string_view text, std::size_t pos) {
  return pos < text.size() ? text[pos] : '\0';
}

// The letters that note and source record identifiers start with, from the first
// references to them.
void DetectNoteAndSourceLetters(Run& run, FamilyStates& states, Pass1Searches& searches) {
  const std::string& chunk = run.reader.ChunkText;
  const std::size_t scan = run.reader.ScanPos;
  // Each letter is sought until it is found; after that, later records skip the search.
  if (states.notes.NoteIdLetter == '\0') {
    const std::size_t note = searches.noteReference.Find(chunk, scan);
    // Offset 7 is the first character after the seven characters of " NOTE @". Past the end of the
    // piece, CharAt gives '\0', which leaves the letter unknown, so a later record searches again.
    if (note != std::string::npos) states.notes.NoteIdLetter = CharAt(chunk, note + 7);
  }
  if (states.notes.SourceIdLetter == '\0') {
    const std::size_t source = searches.sourceReference.Find(chunk, scan);
    if (source != std::string::npos) {
      states.notes.SourceIdLetter = CharAt(chunk, source + 7);
    } else if (searches.sourceRecordStart.Find(chunk, scan) != std::string::npos &&
               searches.sourceRecordTag.Find(chunk, scan) != std::string::npos) {
      states.notes.SourceIdLetter = 'S';
    }
  }
}

// Note and source records are known by the first letter of their identifiers; an
// individual or family whose identifier starts with the same letter is none of them.
bool IsRecordLettered(const ReaderState& r, char letter) {
  // Only records of kind Other can match, and an unknown letter ('\0') matches none.
  return r.Kind == RecordKind::Other && letter != '\0' && r.RecordLetter == letter;
}

void ChunkPass1Record(Run& run, FamilyStates& states, Pass1Searches& searches) {
  DetectNoteAndSourceLetters(run, states, searches);
  if (run.reader.Kind == RecordKind::Individual) {
    ParseIndividual1(run, states);
    GatherPrivacyFacts(run, states.privacy);
    GatherNoteReferences(run, states.notes);
    GatherSourceReferences(run, states.notes);
  }
  if (run.reader.Kind == RecordKind::Family) {
    ParseFamily(run);
    GatherMarriageYear(run, states.privacy);
    GatherNoteReferences(run, states.notes);
    GatherSourceReferences(run, states.notes);
  }
  if (run.reader.Kind == RecordKind::Other) GatherMediaRecord(run, states.photos);
  // Note and source records are counted and parsed only when their checks are enabled in the
  // settings.
  if (run.settings.CheckNote && IsRecordLettered(run.reader, states.notes.NoteIdLetter)) {
    ++states.notes.NoteRecordCount;
    ParseNoteCat(run, states.notes);
  }
  if (run.settings.CheckSour && IsRecordLettered(run.reader, states.notes.SourceIdLetter)) {
    const std::size_t tag = searches.sourceRecordTag.Find(run.reader.ChunkText, run.reader.ScanPos);
    // A found tag is never before ScanPos, so this subtraction cannot wrap.
    if (tag != std::string::npos && tag - run.reader.ScanPos < kSourceTagDistance) {
      ++states.notes.SourceRecordCount;
      ParseSourCat(run, states.notes);
    }
  }
}

void ChunkPass2Record(Run& run, FamilyStates& states) {
  const ReaderState& r = run.reader;
  if (r.Kind == RecordKind::Individual) ParseIndividual2(run, states);
  if (r.Kind == RecordKind::Family) ParseMarriage(run, GroupStatesOf(states));
  // This uses the fixed letter 'N', not the detected note letter, together with an 'I' four
  // characters past the scan position.
  if (IsRecordLettered(r, 'N') && CharAt(r.ChunkText, r.ScanPos + 4) == 'I') {
    ParseNINote(run, states.notes, states.privacy, states.style);
  }
}

void WidenBirthYears(Run& run, IndexState& index, const PrivacyState& privacy) {
  Guarded(codes::kWidenBirthYears, [&] { WidenBirthYearRange(run, index, privacy); });
}

// The second pass parses each record's name and events and keeps what it found...
void ParseRecordNameAndEvents(Run& run, FamilyStates& states) {
  ParseIndividualNumber(run);
  ParseNameBirthDeath(run, states.index, states.privacy);
  // Keep runs once for each individual record in file order, after its fields are parsed, so entry
  // positions line up with the records of the third pass.
  states.parsedRecords.Keep(run.current);
}

// ... which the third pass takes back for the same record, with the same widening of the
// birth years (the privacy it asks about may have changed in between).
void RecallRecordNameAndEvents(Run& run, FamilyStates& states) {
  ParseIndividualNumber(run);
  // Restore uses up one entry per call, matched or not. On a miss, the fields are parsed from the
  // text instead.
  if (states.parsedRecords.Restore(run.current)) {
    WidenBirthYears(run, states.index, states.privacy);
  } else {
    ParseNameBirthDeath(run, states.index, states.privacy);
  }
}

}  // namespace

// Each group is cleared before it is parsed, so fields this record lacks do not carry over from
// the previous record. Birth years are widened after the birth and before the death.
void ParseNameBirthDeath(Run& run, IndexState& index, const PrivacyState& privacy) {
  ClearNameFields(run);
  ParseNameLine(run);
  ClearBirthFields(run);
  ParseBirth(run);
  WidenBirthYears(run, index, privacy);
  ClearDeathFields(run);
  ParseDeath(run);
}

void ParseIndividual1(Run& run, FamilyStates& states) {
  Guarded(codes::kParseIndividual1, [&] {
    ParseIndividualNumber(run);
    ParseName1(run, states.trees.roots);
    // FileOrder lists individuals in the order the file gives them; the privacy report walks it in
    // that order.
    run.persons().FileOrder.push_back(run.current.CurrentPerson);
    ParseParentFamily(run);
    ParseSpouseFamilies(run);
  });
}

void ParseIndividual2(Run& run, FamilyStates& states) {
  Guarded(codes::kParseIndividual2, [&] {
    ParseRecordNameAndEvents(run, states);
    PhotoArray(run, states.photos, states.privacy);
    Privatize(run, states.privacy, states.trees);
    ParseNote(run, states.notes, states.privacy, states.style);
    ParseSour(run, states.notes, states.privacy, states.style);
    ParseNoteCatRef(run, states.notes, states.privacy);
    ParseSourCatRef(run, states.notes, states.privacy);
    AncesTreeGen(run, states.trees, states.photos);
    AncesTreeGen2(run, states.trees, states.photos);
    GroupSpouseDispatch(run, GroupStatesOf(states));
    // Trees 2 to 4 each get both generation steps, one tree after the other.
    for (int tree = 2; tree <= 4; ++tree) {
      AncesTree234Gen(run, states.trees, states.photos, tree);
      AncesTree234Gen2(run, states.trees, states.photos, tree);
    }
    FinishTreePlaces(run, states.trees);
  });
}

void ParseIndividual3(Run& run, FamilyStates& states) {
  Guarded(codes::kParseIndividual3, [&] {
    RecallRecordNameAndEvents(run, states);
    const RunSettings& s = run.settings;
    // Statistics are gathered when either map or the statistics page is wanted.
    if (s.MapUSA || s.MapEuro || states.stats.StatsEnabled == 1) {
      GedStatsAccrue(run, states.stats, states.privacy);
    }
    Privatize(run, states.privacy, states.trees);
    GroupGrandparentFill(run, GroupStatesOf(states));
    NamePageIn(run, IndexStatesOf(states));
    SearchEntryIn(run, states.search, states.index);
    GroupChildFill(run, GroupStatesOf(states));
    if (s.CheckDescTree) GroupTreeChilMate(run, GroupStatesOf(states));
    GroupOtherSpouseFill(run, GroupStatesOf(states));
    PhotoPageGen(run, states.photos, states.group, states.style);
  });
}

void GenerationPass1(Run& run, FamilyStates& states) {
  Guarded(codes::kGenerationPass1, [&] {
    // Every count, root and letter this pass fills is reset, so nothing is left from an earlier
    // read of the file.
    run.NamedCount = 0;
    run.FamilyCount = 0;
    states.trees.roots.tree1 = 0;
    ResetNoteAndSourcePages(states.notes, PageSeries::Record);
    states.notes.NoteIdLetter = '\0';
    states.notes.SourceIdLetter = '\0';
    states.notes.NoteRecordCount = 0;
    states.notes.SourceRecordCount = 0;
    Pass1Searches searches;
    RunPass(run, kPass1Band, Sweep::Again, [&] {
      DetectPafSource(run, states);
      // Remembered search positions belong to the previous piece, so they are dropped first.
      searches.Reset();
      Guarded(codes::kChunkPass1,
              [&] { RecordWalker(run, [&] { ChunkPass1Record(run, states, searches); }); });
    });
    // Child lists are settled only once every record of the file has been read.
    SettleChildLists(run.persons(), run.families());
    CloseNotePage(run, states.notes, states.style, PageSeries::Record);
    CloseSourcePage(run, states.notes, states.style, PageSeries::Record);
  });
}

void GenerationPass2(Run& run, FamilyStates& states) {
  Guarded(codes::kGenerationPass2, [&] {
    // The earliest year starts high and the latest starts low: an empty range before any record is
    // read.
    states.index.EarliestBirthYear = 9999;
    states.index.LatestBirthYear = 0;
    ResetTreeIndividualCount(states.trees);
    ResetNoteAndSourcePages(states.notes, PageSeries::Individual);
    // The memo is emptied before Keep fills it, so the third pass sees only this pass's records.
    states.parsedRecords.Clear();
    RunPass(run, kPass2Band, Sweep::Again, [&] {
      Guarded(codes::kChunkPass2,
              [&] { RecordWalker(run, [&] { ChunkPass2Record(run, states); }); });
    });
    CloseNotePage(run, states.notes, states.style, PageSeries::Individual);
    CloseSourcePage(run, states.notes, states.style, PageSeries::Individual);
    PruneTreePages(run, states.trees);
    NameRankIndex(run, states.index);
    // Copied only after the pass and the pruning, once the tree count is complete.
    states.index.TreeIndividualCount = states.trees.TreeIndividualCount;
    SurnamePageGen(run, IndexStatesOf(states));
  });
}

void GenerationPass3(Run& run, FamilyStates& states) {
  Guarded(codes::kGenerationPass3, [&] {
    PlanGroupFiling(run, GroupStatesOf(states));
    // Restore hands out entries from the first one on, in the order this memo's second pass kept
    // them.
    states.parsedRecords.StartPass();
    RunPass(run, kPass3Band, Sweep::Last, [&] {
      Guarded(codes::kChunkPass3, [&] {
        RecordWalker(run, [&] {
          // The last pass handles only individual records.
          if (run.reader.Kind != RecordKind::Individual) return;
          ParseIndividual3(run, states);
          FileFinishedGroupBlocks(run, GroupStatesOf(states));
        });
      });
    });
    // The kept fields are no longer needed once the last pass has read the file.
    states.parsedRecords.Clear();
    WriteLetterPages(run, states.index);
    LinkNoteAndSourceOwners(run, states.notes, states.group);
    // When CheckDescTree is set, pruning takes the place of the usual finish of the group pages.
    if (run.settings.CheckDescTree) {
      GroupTreePrune(run, GroupStatesOf(states));
    } else {
      GroupPageFinish(run, GroupStatesOf(states));
    }
    SurnameCount(run, IndexStatesOf(states));
    SurnameFreq(run, IndexStatesOf(states));
    IndexPageFinish(run, IndexStatesOf(states));
    CombineStatisticsTotals(states.stats);
    if (run.settings.MapUSA) GedStatsOut(run, states.stats, states.group);
    if (run.settings.MapEuro) EuroMapOut(run, states.stats, states.group);
    if (states.stats.StatsEnabled == 1) StatsNameAge(run, states.stats, states.style);
    SearchPageOut(run, states.search, states.style);
  });
}

}  // namespace kinweave
