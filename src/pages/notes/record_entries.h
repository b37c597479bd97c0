#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/tables.h"
#include "pages/notes/entry_pages.h"
#include "pages/notes/note_state.h"

namespace kinweave {

struct Run;
struct PrivacyState;
struct StyleState;

// What tells note pages and source pages apart; everything else they share.
struct EntryKind {
  std::string_view prefix;            // "np", "sp"
  std::string_view title;             // "Notes", "Sources"
  std::string_view ownerLabel;        // "Note for:", "Source for:"
  std::string_view recordLabel;       // "Note", "Source"
  std::string_view individualAnchor;  // "iin", "rnn"
  int individualBlanks;               // non-breaking blanks before the index link
  int recordBlanks;
};

extern const EntryKind kNoteEntries;
extern const EntryKind kSourceEntries;

inline constexpr std::string_view kEntryEnd = "<HR  NOSHADE SIZE=2>";
inline constexpr std::string_view kCutMark = "<BR>[&hellip;]";
inline constexpr std::size_t kMaxEntryLines = 999;

// The link target that stands for the family section of a person (or of a family) until
// the group pages are made; the owner links are resolved after the last pass.
std::string OwnerFamilyPlaceholder(long row, bool family);
std::string IndividualHeading(const Run& run, const EntryKind& kind, long person);
// citerHref: the family placeholder of the record's first public citer, or empty.
std::string RecordHeading(const Run& run, const EntryKind& kind, char letter, long number,
                          std::string_view citerHref);

// The lines of a text from pos on, split at CR and LF (empty lines skipped).
std::vector<std::string_view> LinesFrom(std::string_view text, std::size_t pos);

// A GEDCOM line read as level, tag and value (after the tag and one blank); blanks counts
// the blanks between tag and value.
struct GedcomLine {
  char level = '\0';
  std::string_view tag;
  std::string_view value;
  int blanks = 0;
};
GedcomLine ReadGedcomLine(std::string_view line);

// A record's own line ("0 @N1@ NOTE text"): the text after its tag word and one blank, and
// where the line ends (npos for a record of one line). Nullopt when the word is missing.
struct RecordFirstLine {
  std::string_view text;
  std::size_t end;
};
std::optional<RecordFirstLine> FirstLineAfter(std::string_view record, std::string_view word);

// Every reference "<tag>@ID@" of the current record (an individual or a family) to the
// records of one kind, kept for the privacy question.
void GatherRecordReferences(Run& run, GatheredRecords& records, std::string_view tag);

// Numbers the gathered records (their own number when it is 1 to 30000, else the next free
// one) and writes those a public person, a public family or nobody refers to, each with
// its record heading; recordPage receives each written record's page. The individual
// series is then numbered after the record series.
void PublishRecords(Run& run, const PrivacyState& privacy, const StyleState& style,
                    GatheredRecords& records, const EntryKind& kind, char letter,
                    EntryPageSeries& series, EntryPageSeries& individualSeries,
                    Column<Integer>& recordPage);

// The numbers of the published records that the references "<tag>@ID@" of the current
// record name, each once, in the order of the record.
std::vector<long> ReferencedRecords(const Run& run, const GatheredRecords& records,
                                    std::string_view tag, char letter);

// True when a line's value ("@N7@") is a reference to a published record, which its
// owner's pages link to rather than show as text.
bool NamesPublishedRecord(const GatheredRecords& records, std::string_view value);

// The first line of the record that starts with `start` and is no reference ("@" after
// the tag and its blank), or npos.
std::size_t FirstTextLine(std::string_view record, std::string_view start);

// Writes an individual's entry: opens a page if needed, closes it past 6000 bytes.
long WriteIndividualEntry(Run& run, SeriesPages pages, const std::string& line);

}  // namespace kinweave
