/*
 * Shared parts of note and source pages: entry headings, link bars, the numbering and publishing
 * of gathered records, and readers of GEDCOM record text. GatherRecordReferences records which
 * records each individual or family cites. PublishRecords then numbers all gathered records, drops
 * those cited only by private owners, and writes the rest to the record series. Dropped records
 * are erased from the number map, so ReferencedRecords and NamesPublishedRecord, when called
 * later, see only written ones. The text readers return views into the text they are given.
 */
#include "pages/notes/record_entries.h"

#include <algorithm>
#include <unordered_map>

#include "gedcom/family_record.h"
#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/privacy/privacy_queries.h"
#include "pages/site_links.h"
#include "run/run.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

std::string Blanks(int count) {
  std::string blanks;
  for (int i = 0; i < count; ++i) blanks += "&nbsp;";
  return blanks;
}

// The anchor is the prefix followed by the number: "rnn" and 7 give NAME="rnn7".
std::string HeadingStart(const EntryKind& kind, std::string_view anchor, long number) {
  return "<HR  NOSHADE SIZE=3><A NAME=\"" + std::string(anchor) + std::to_string(number) +
         "\"></A><CENTER><FONT SIZE=\"+1\">" + std::string(kind.title) +
         "</FONT></CENTER><HR NOSHADE SIZE=3><BR>";
}

// The blanks that stood between the owner and the index link, kept but not shown: the
// heading and its links are laid out by the page's style.
std::string HiddenBlanks(int count) {
  return "<SPAN CLASS=\"gap\">" + Blanks(count) + "</SPAN>";
}

// The links under an entry's heading; a record's entry leads to the family of the first
// public person or family that cites it, when there is one.
std::string EntryLinks(const Run& run, std::string_view familyHref) {
  std::string links = "<DIV CLASS=\"links\">";
  if (!familyHref.empty()) {
    links += "<SPAN CLASS=\"fam\"><A HREF=\"" + std::string(familyHref) +
             "\">Family</A> &middot; </SPAN>";
  }
  return links + "<A HREF=\"" + MasterIndexPageName(run.PageExtension) + "\">Index</A>" +
         SearchLink(run) + "</DIV><HR  NOSHADE SIZE=1>";
}

// The family link placeholder of the first public citer of a record; empty when none.
std::string CiterFamilyHref(const Run& run, const PrivacyState& privacy,
                            const GatheredRecords& records, const std::string& id) {
  const FamilyTable& f = *run.familyTable;
  // The first reference with a public citer wins; a family counts as public only when both spouses
  // are, as in Published.
  for (const RecordReference& reference : records.references) {
    if (reference.id != id) continue;
    if (!reference.fromFamily && !IsPrivate(privacy, reference.row)) {
      return OwnerFamilyPlaceholder(reference.row, false);
    }
    if (reference.fromFamily && !IsPrivate(privacy, f.Husband[reference.row]) &&
        !IsPrivate(privacy, f.Wife[reference.row])) {
      return OwnerFamilyPlaceholder(reference.row, true);
    }
  }
  return {};
}

// A record's number from its identifier (a letter and digits), 0 when it has none.
long OwnNumber(std::string_view id) {
  // For "N12" the digits are "12"; the leading character is dropped whatever it is.
  const std::string_view digits = id.empty() ? id : id.substr(1);
  // More than five digits is refused before stol runs, which keeps the value in range; a result of
  // 0 sends the record to the second numbering pass.
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return 0;
  }
  const long number = std::stol(std::string(digits));
  return number <= kMaxIndividual ? number : 0;
}

// Numbers the records in two passes. First, each record keeps its own number unless an earlier
// record took it. Then the rest take the lowest free numbers in gathering order. For N2, S2 and X:
// N2 keeps 2, while S2 (number taken) and X (no number) wait; then S2 gets 1, and X skips 2 to get
// 3.
void NumberRecords(GatheredRecords& records) {
  std::unordered_map<long, bool> taken;
  std::vector<const GatheredRecord*> unnumbered;
  for (const GatheredRecord& record : records.texts) {
    const long number = OwnNumber(record.id);
    if (number != 0 && !taken[number]) {
      taken[number] = true;
      records.number[record.id] = number;
    } else {
      unnumbered.push_back(&record);
    }
  }
  long next = 1;
  for (const GatheredRecord* record : unnumbered) {
    while (taken[next]) ++next;
    taken[next] = true;
    records.number[record->id] = next;
  }
}

// A record is published unless every reference to it comes from private people.
bool Published(const Run& run, const PrivacyState& privacy, const GatheredRecords& records,
               const std::string& id) {
  bool referenced = false;
  const FamilyTable& f = *run.familyTable;
  for (const RecordReference& reference : records.references) {
    if (reference.id != id) continue;
    referenced = true;
    // A family citation is hidden when either spouse is private.
    const bool hidden = reference.fromFamily ? IsPrivate(privacy, f.Husband[reference.row]) ||
                                                   IsPrivate(privacy, f.Wife[reference.row])
                                             : IsPrivate(privacy, reference.row);
    if (!hidden) return true;
  }
  // A record no one cites is published; a cited one is published only if some citer was public.
  return !referenced;
}

}  // namespace

const EntryKind kNoteEntries{"np", "Notes", "Note for:", "Note", "iin", 9, 9};
const EntryKind kSourceEntries{"sp", "Sources", "Source for:", "Source", "rnn", 6, 7};

std::string OwnerFamilyPlaceholder(long row, bool family) {
  return (family ? "--groupof" : "--familyof") + std::to_string(row) + "--";
}

// The name and dates come from run.current, so the person's record must be the current one; the
// empty href leaves out the Family link.
std::string IndividualHeading(const Run& run, const EntryKind& kind, long person) {
  const CurrentRecord& c = run.current;
  return HeadingStart(kind, kind.individualAnchor, person) + "<H2><SPAN>" +
         std::string(kind.ownerLabel) + "</SPAN>&nbsp;&nbsp;&nbsp;<A HREF=\"" +
         OwnerFamilyPlaceholder(person, false) + "\">" + EncodeText(c.DisplayName) +
         "</A>,&nbsp;&nbsp;&nbsp;<SPAN>" + EncodeText(c.BirthDateText) + " - " +
         EncodeText(c.DeathDateText) + "</SPAN>" + HiddenBlanks(kind.individualBlanks) + "</H2>" +
         EntryLinks(run, {});
}

// Letter 'S' and number 7 show as "S7"; the anchor is always "rnn" plus the number, whatever the
// kind.
std::string RecordHeading(const Run& run, const EntryKind& kind, char letter, long number,
                          std::string_view citerHref) {
  return HeadingStart(kind, "rnn", number) + "<H2><SPAN>" + std::string(kind.recordLabel) +
         "</SPAN> &nbsp;&nbsp;&nbsp;" + EncodeText(std::string(1, letter)) +
         std::to_string(number) + HiddenBlanks(kind.recordBlanks) + "</H2>" +
         EntryLinks(run, citerHref);
}

// pos moves one past each CR or LF, so a CRLF pair leaves an empty piece that is skipped: "a\r\nb"
// gives "a" and "b".
std::vector<std::string_view> LinesFrom(std::string_view text, std::size_t pos) {
  std::vector<std::string_view> lines;
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > pos) lines.push_back(text.substr(pos, stop - pos));
    pos = stop + 1;
  }
  return lines;
}

// The level is the first character only. For "2 SOUR  @S1@" the tag is "SOUR", blanks is 2 (the
// blank after the tag included) and value is " @S1@", as only one blank is cut. A line with no
// blank gives an empty tag; with no second blank, an empty value.
GedcomLine ReadGedcomLine(std::string_view line) {
  GedcomLine read;
  read.level = line.empty() ? '\0' : line[0];
  const std::size_t tagStart = line.find(' ');
  if (tagStart == std::string_view::npos) return read;
  const std::size_t tagEnd = line.find(' ', tagStart + 1);
  read.tag = line.substr(tagStart + 1, tagEnd == std::string_view::npos ? std::string_view::npos
                                                                        : tagEnd - tagStart - 1);
  if (tagEnd == std::string_view::npos) return read;
  std::size_t valueStart = tagEnd;
  while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
  read.blanks = static_cast<int>(valueStart - tagEnd);
  read.value = line.substr(tagEnd + 1);
  return read;
}

std::optional<RecordFirstLine> FirstLineAfter(std::string_view record, std::string_view word) {
  // The word is sought anywhere in the record. For "0 @S1@ SOUR Title" followed by CR, text is
  // "Title" and end is the CR's index, where LinesFrom can start.
  const std::size_t at = record.find(word);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t end = record.find_first_of("\r\n", at);
  std::string_view text =
      record.substr(at + word.size(), end == std::string_view::npos ? end : end - at - word.size());
  if (!text.empty()) text.remove_prefix(1);
  return RecordFirstLine{text, end};
}

void GatherRecordReferences(Run& run, GatheredRecords& records, std::string_view tag) {
  const bool family = run.reader.Kind == RecordKind::Family;
  if (!family && run.reader.Kind != RecordKind::Individual) return;
  const long row = family ? FamilyNumberOf(run) : run.current.CurrentPerson;
  const std::string& record = run.current.RecordText;
  for (std::size_t at = FindExact(record, tag); at != std::string::npos;
       at = FindExact(record, tag, at + 1)) {
    // The tag ends in "@", so the identifier runs from open to the next "@". An unclosed
    // identifier ends the scan, and a repeated citation is kept each time it occurs.
    const std::size_t open = at + tag.size();
    const std::size_t close = record.find('@', open);
    if (close == std::string::npos) break;
    records.references.push_back({row, family, record.substr(open, close - open)});
  }
}

void PublishRecords(Run& run, const PrivacyState& privacy, const StyleState& style,
                    GatheredRecords& records, const EntryKind& kind, char letter,
                    EntryPageSeries& series, EntryPageSeries& individualSeries,
                    Column<Integer>& recordPage) {
  NumberRecords(records);
  const SeriesPages pages{series, kind.prefix, style};
  for (const GatheredRecord& record : records.texts) {
    const long number = records.number.at(record.id);
    if (!Published(run, privacy, records, record.id)) {
      // Erasing the number makes later lookups treat the record as unpublished; its number stays
      // used, which leaves a gap.
      records.number.erase(record.id);
      continue;
    }
    // A page past kEntryPageBytes is closed only before the next entry, so a page may end above
    // the limit with the entry that passed it.
    if (series.pageOpen && series.pageBytes > kEntryPageBytes) CloseEntryPage(run, pages, true);
    const long page =
        WriteEntryLine(run, pages,
                       RecordHeading(run, kind, letter, number,
                                     CiterFamilyHref(run, privacy, records, record.id)) +
                           record.text + std::string(kEntryEnd));
    recordPage[number] = static_cast<Integer>(page);
  }
  CloseEntryPage(run, pages, false);
  individualSeries.numberOffset = series.pageCount;
}

std::vector<long> ReferencedRecords(const Run& run, const GatheredRecords& records,
                                    std::string_view tag, char letter) {
  std::vector<long> numbers;
  const std::string& record = run.current.RecordText;
  for (std::size_t at = FindExact(record, tag); at != std::string::npos;
       at = FindExact(record, tag, at + 1)) {
    const std::size_t open = at + tag.size();
    if (open >= record.size() || record[open] != letter) continue;
    const std::size_t close = record.find('@', open);
    if (close == std::string::npos) break;
    const auto number = records.number.find(record.substr(open, close - open));
    // Erased, unpublished records are not found; the linear find keeps each number once, at its
    // first place.
    if (number != records.number.end() &&
        std::find(numbers.begin(), numbers.end(), number->second) == numbers.end()) {
      numbers.push_back(number->second);
    }
  }
  return numbers;
}

bool NamesPublishedRecord(const GatheredRecords& records, std::string_view value) {
  if (value.size() < 2 || value[0] != '@') return false;
  const std::size_t close = value.find('@', 1);
  return close != std::string_view::npos &&
         records.number.contains(std::string(value.substr(1, close - 1)));
}

std::size_t FirstTextLine(std::string_view record, std::string_view start) {
  for (std::size_t at = FindExact(record, start); at != std::string_view::npos;
       at = FindExact(record, start, at + 1)) {
    // value indexes the character after the tag and one blank. "2 SOUR @S1@" is passed over, while
    // "2 SOUR Book", or a match at the record's very end, is returned.
    const std::size_t value = at + start.size() + 1;
    if (value >= record.size() || record[value] != '@') return at;
  }
  return std::string_view::npos;
}

long WriteIndividualEntry(Run& run, SeriesPages pages, const std::string& line) {
  const long page = WriteEntryLine(run, pages, line);
  // Unlike PublishRecords, this closes the page right after the entry that carries it past
  // kEntryPageBytes.
  if (pages.series.pageBytes > kEntryPageBytes) CloseEntryPage(run, pages, false);
  return page;
}

}  // namespace kinweave
