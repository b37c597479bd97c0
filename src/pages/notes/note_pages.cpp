// Note pages: note records (gathered in the first pass, published once privacy is
// decided), inline notes and NI note records (second pass), and the references that the
// group pages' note icons follow.
#include <string>
#include <string_view>

#include "gedcom/family_record.h"
#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "pages/html_encoders.h"
#include "pages/notes/entry_pages.h"
#include "pages/notes/note_state.h"
#include "pages/notes/note_steps.h"
#include "pages/notes/tag_labels.h"
#include "pages/output_names.h"
#include "pages/privacy/privacy_steps.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr std::size_t kMaxNoteLines = 999;
constexpr std::string_view kCutMark = "<BR>[&hellip;]";
constexpr std::string_view kEntryEnd = "<HR  NOSHADE SIZE=2>";

SeriesPages NotePages(Run& run, PageSeries series) {
  NoteState& state = *run.notes;
  return {series == PageSeries::Record ? state.noteRecords : state.noteIndividuals, "np"};
}

std::string IndexLink(const Run& run) {
  return "<A HREF=\"" + MasterIndexPageName(run.PageExtension) + "\">Index</A>";
}

std::string IndividualHeading(const Run& run, long person) {
  const CurrentRecord& c = run.current;
  return "<HR  NOSHADE SIZE=3><A NAME=\"iin" + std::to_string(person) +
         "\"></A><CENTER><FONT SIZE=\"+1\">Notes</FONT></CENTER><HR NOSHADE SIZE=3><BR>"
         "Note for:&nbsp;&nbsp;&nbsp;" +
         EncodeText(c.DisplayName) + ",&nbsp;&nbsp;&nbsp;" + EncodeText(c.BirthDateText) + " - " +
         EncodeText(c.DeathDateText) + "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" +
         IndexLink(run) + "<HR  NOSHADE SIZE=1>";
}

std::string RecordHeading(const Run& run, long number) {
  return "<HR  NOSHADE SIZE=3><A NAME=\"rnn" + std::to_string(number) +
         "\"></A><CENTER><FONT SIZE=\"+1\">Notes</FONT></CENTER><HR NOSHADE SIZE=3><BR>"
         "Note &nbsp;&nbsp;&nbsp;" +
         EncodeText(std::string(1, run.NoteIdLetter)) + std::to_string(number) +
         "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" + IndexLink(run) +
         "<HR  NOSHADE SIZE=1>";
}

// The lines of a record text from pos on, split at CR and LF (empty lines skipped).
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

struct GedcomLine {
  char level = '\0';
  std::string_view tag;
  std::string_view value;  // after the tag and one blank
};

GedcomLine ReadLine(std::string_view line) {
  GedcomLine read;
  read.level = line.empty() ? '\0' : line[0];
  const std::size_t tagStart = line.find(' ');
  if (tagStart == std::string_view::npos) return read;
  const std::size_t tagEnd = line.find(' ', tagStart + 1);
  read.tag = line.substr(tagStart + 1, tagEnd == std::string_view::npos ? std::string_view::npos
                                                                        : tagEnd - tagStart - 1);
  if (tagEnd != std::string_view::npos) read.value = line.substr(tagEnd + 1);
  return read;
}

// A value as the page shows it: its first "!" dropped, then encoded.
std::string NoteValue(std::string_view value) {
  std::string raw(value);
  if (const std::size_t bang = raw.find('!'); bang != std::string::npos) raw.erase(bang, 1);
  return EncodeText(raw);
}

// Gathers note lines: NOTE and CONT start a new line on the page, CONC continues the last
// one (with a blank, or directly in files from PAF 4.0). Other tags add nothing. A note
// longer than 999 lines is cut there with a visible mark.
std::string GatherNoteLines(const Run& run, const std::vector<std::string_view>& lines,
                            bool anyTag) {
  std::string text;
  std::size_t count = 0;
  for (const std::string_view line : lines) {
    if (++count > kMaxNoteLines) {
      text += kCutMark;
      break;
    }
    const GedcomLine read = ReadLine(line);
    if (read.level < '0' || read.level > '4') continue;
    if (read.tag == "NOTE" || read.tag == "CONT") {
      text += "<BR> " + NoteValue(read.value);
    } else if (read.tag == "CONC") {
      text += (run.PafSource == 1 ? "" : " ") + NoteValue(read.value);
    } else if (anyTag) {
      text += NoteValue(line);
    }
  }
  return TagToEnglish(std::move(text));
}

// The record number shown for a note record: its own number when it has one of 1 to
// 30000, else the next number no record of the file uses.
void NumberNoteRecords(NoteState& state) {
  std::unordered_map<long, bool> taken;
  std::vector<const GatheredRecord*> unnumbered;
  for (const GatheredRecord& record : state.noteRecordTexts) {
    const std::string digits = record.id.substr(1);
    const bool numeric = !digits.empty() && digits.size() <= 5 &&
                         digits.find_first_not_of("0123456789") == std::string::npos;
    const long number = numeric ? std::stol(digits) : 0;
    if (number >= 1 && number <= kMaxIndividual && !taken[number]) {
      taken[number] = true;
      state.noteRecordNumber[record.id] = number;
    } else {
      unnumbered.push_back(&record);
    }
  }
  long next = 1;
  for (const GatheredRecord* record : unnumbered) {
    while (taken[next]) ++next;
    taken[next] = true;
    state.noteRecordNumber[record->id] = next;
  }
}

// A record is published unless every reference to it comes from private people.
bool Published(const Run& run, const std::string& id) {
  bool referenced = false;
  for (const RecordReference& reference : run.notes->noteReferences) {
    if (reference.id != id) continue;
    referenced = true;
    const FamilyTable& f = *run.familyTable;
    const bool hidden = reference.fromFamily ? IsPrivate(run, f.Husband[reference.row]) ||
                                                   IsPrivate(run, f.Wife[reference.row])
                                             : IsPrivate(run, reference.row);
    if (!hidden) return true;
  }
  return !referenced;
}

// "1 NOTE @N12@" references of the current record.
void GatherReferences(Run& run, long row, bool fromFamily) {
  const std::string& record = run.current.RecordText;
  for (std::size_t at = record.find("1 NOTE @"); at != std::string::npos;
       at = record.find("1 NOTE @", at + 1)) {
    const std::size_t close = record.find('@', at + 8);
    if (close == std::string::npos) break;
    run.notes->noteReferences.push_back({row, fromFamily, record.substr(at + 8, close - at - 8)});
  }
}

}  // namespace

void ParseNoteCat(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded("PNC", [&] {
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    // The record's own line carries the first text ("0 @N1@ NOTE text"); its CONT and
    // CONC lines follow.
    const std::size_t note = record.find("NOTE");
    if (note == std::string::npos) return;
    const std::size_t lineEnd = record.find_first_of("\r\n", note);
    const std::string_view first = std::string_view(record).substr(
        note + 4, lineEnd == std::string::npos ? std::string_view::npos : lineEnd - note - 4);
    std::string text = NoteValue(first.empty() ? first : first.substr(1));
    if (lineEnd != std::string::npos) {
      text += GatherNoteLines(run, LinesFrom(record, lineEnd), false);
    }
    run.notes->noteRecordTexts.push_back({run.reader.RecordId, TagToEnglish(std::move(text))});
  });
}

void GatherNoteReferences(Run& run) {
  if (!run.settings.CheckNote) return;
  if (run.reader.Kind == RecordKind::Individual) {
    GatherReferences(run, run.current.CurrentPerson, false);
  } else if (run.reader.Kind == RecordKind::Family) {
    GatherReferences(run, FamilyNumberOf(run), true);
  }
}

void PublishNoteRecords(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded("PNC", [&] {
    NoteState& state = *run.notes;
    NumberNoteRecords(state);
    const SeriesPages pages = NotePages(run, PageSeries::Record);
    for (const GatheredRecord& record : state.noteRecordTexts) {
      const long number = state.noteRecordNumber.at(record.id);
      if (!Published(run, record.id)) {
        state.noteRecordNumber.erase(record.id);
        continue;
      }
      if (pages.series.pageOpen && pages.series.pageBytes > kEntryPageBytes) {
        CloseEntryPage(run, pages, true);
      }
      const long page = WriteEntryLine(
          run, pages, RecordHeading(run, number) + record.text + std::string(kEntryEnd));
      run.persons().NoteRecordPage[number] = static_cast<Integer>(page);
    }
    CloseEntryPage(run, pages, false);
    state.noteIndividuals.numberOffset = state.noteRecords.pageCount;
  });
}

void ParseNote(Run& run) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckNote || run.NoteRecordsSeen == 1 || IsPrivate(run, x)) return;
  Guarded("PNt", [&] {
    const std::string& record = run.current.RecordText;
    std::size_t at = std::string::npos;
    for (const char* start : {"1 NOTE", "2 NOTE", "3 NOTE"}) {
      at = record.find(start);
      if (at != std::string::npos) break;
    }
    if (at == std::string::npos || record.compare(at + 7, 1, "@") == 0) return;
    run.persons().HasNote[x] = 1;
    const SeriesPages pages = NotePages(run, PageSeries::Individual);
    const long page = WriteEntryLine(run, pages,
                                     IndividualHeading(run, x) +
                                         GatherNoteLines(run, LinesFrom(record, at), false) +
                                         std::string(kEntryEnd));
    run.persons().IndividualNotePage[x] = static_cast<Integer>(page);
    if (pages.series.pageBytes > kEntryPageBytes) CloseEntryPage(run, pages, false);
  });
}

void ParseNoteCatRef(Run& run) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckNote || IsPrivate(run, x) || run.NoteIdLetter == '\0') return;
  Guarded("PNCR", [&] {
    const std::string& record = run.current.RecordText;
    const std::size_t at = record.find("1 NOTE @");
    if (at == std::string::npos || at + 8 >= record.size() || record[at + 8] != run.NoteIdLetter) {
      return;
    }
    const std::size_t close = record.find('@', at + 8);
    if (close == std::string::npos) return;
    const auto number = run.notes->noteRecordNumber.find(record.substr(at + 8, close - at - 8));
    if (number == run.notes->noteRecordNumber.end()) return;
    run.persons().NoteRecordRef[x] = static_cast<Integer>(number->second);
    run.persons().HasNote[x] = 1;
  });
}

void ParseNINote(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded("PNIN", [&] {
    NoteState& state = *run.notes;
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    // The individual the record names ("NI12" -> 12), which is the one just read.
    const std::string& id = run.reader.RecordId;
    const long named = id.size() > 2 ? RowOf(*run.personTable, "I" + id.substr(2)) : 0;
    const long x = run.current.CurrentPerson;
    if (named == 0 || named != x || IsPrivate(run, x)) {
      state.lastNiPerson = 0;
      return;
    }
    run.persons().HasNote[x] = 1;
    const std::size_t firstLineEnd = record.find_first_of("\r\n");
    const std::string text = firstLineEnd == std::string::npos
                                 ? std::string()
                                 : GatherNoteLines(run, LinesFrom(record, firstLineEnd), true);
    const SeriesPages pages = NotePages(run, PageSeries::Individual);
    long page = 0;
    if (x == state.lastNiPerson) {
      page = WriteEntryLine(run, pages, text);
    } else {
      if (pages.series.pageOpen && pages.series.pageBytes > kEntryPageBytes) {
        CloseEntryPage(run, pages, true);
      }
      page = WriteEntryLine(run, pages, IndividualHeading(run, x) + text + std::string(kEntryEnd));
      if (pages.series.pageBytes > kEntryPageBytes) CloseEntryPage(run, pages, false);
    }
    run.persons().IndividualNotePage[x] = static_cast<Integer>(page);
    state.lastNiPerson = x;
  });
}

void CloseNotePage(Run& run, PageSeries series) {
  CloseEntryPage(run, NotePages(run, series), false);
}

}  // namespace kinweave
