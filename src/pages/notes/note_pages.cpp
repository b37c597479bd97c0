// Note pages: note records (gathered in the first pass, published once privacy is
// decided), inline notes and NI note records (second pass), and the references that the
// group pages' note icons follow.
#include <string>
#include <string_view>

#include "gedcom/record_text.h"
#include "gedcom/tables.h"
#include "pages/html_encoders.h"
#include "pages/notes/entry_pages.h"
#include "pages/notes/note_state.h"
#include "pages/notes/note_steps.h"
#include "pages/notes/record_entries.h"
#include "pages/notes/tag_labels.h"
#include "pages/privacy/privacy_steps.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

SeriesPages NotePages(Run& run, PageSeries series) {
  NoteState& state = *run.notes;
  return {series == PageSeries::Record ? state.noteRecords : state.noteIndividuals, "np"};
}

// A value as the page shows it: its first "!" dropped, then encoded.
std::string NoteValue(std::string_view value) {
  std::string raw(value);
  if (const std::size_t bang = raw.find('!'); bang != std::string::npos) raw.erase(bang, 1);
  return EncodeText(raw);
}

// Gathers note lines: NOTE and CONT start a new line on the page, CONC continues the last
// one (with a blank, or directly in files from PAF 4.0); other tags add nothing, or their
// whole line with anyTag. A note longer than 999 lines is cut there with a visible mark.
std::string GatherNoteLines(const Run& run, const std::vector<std::string_view>& lines,
                            bool anyTag) {
  std::string text;
  std::size_t count = 0;
  for (const std::string_view line : lines) {
    if (++count > kMaxEntryLines) {
      text += kCutMark;
      break;
    }
    const GedcomLine read = ReadGedcomLine(line);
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

}  // namespace

void ParseNoteCat(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded("PNC", [&] {
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    // The record's own line carries the first text; its CONT and CONC lines follow.
    const auto first = FirstLineAfter(record, "NOTE");
    if (!first) return;
    std::string text = NoteValue(first->text);
    if (first->end != std::string::npos) {
      text += GatherNoteLines(run, LinesFrom(record, first->end), false);
    }
    run.notes->notes.texts.push_back({run.reader.RecordId, TagToEnglish(std::move(text))});
  });
}

void GatherNoteReferences(Run& run) {
  if (run.settings.CheckNote) GatherRecordReferences(run, run.notes->notes, "1 NOTE @");
}

void PublishNoteRecords(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded("PNC", [&] {
    NoteState& state = *run.notes;
    PublishRecords(run, state.notes, kNoteEntries, run.NoteIdLetter, state.noteRecords,
                   state.noteIndividuals, run.persons().NoteRecordPage);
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
    const std::string entry = IndividualHeading(run, kNoteEntries, x) +
                              GatherNoteLines(run, LinesFrom(record, at), false) +
                              std::string(kEntryEnd);
    const long page = WriteIndividualEntry(run, NotePages(run, PageSeries::Individual), entry);
    run.persons().IndividualNotePage[x] = static_cast<Integer>(page);
  });
}

void ParseNoteCatRef(Run& run) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckNote || IsPrivate(run, x) || run.NoteIdLetter == '\0') return;
  Guarded("PNCR", [&] {
    const long record = ReferencedRecord(run, run.notes->notes, "1 NOTE @", run.NoteIdLetter);
    if (record == 0) return;
    run.persons().NoteRecordRef[x] = static_cast<Integer>(record);
    run.persons().HasNote[x] = 1;
  });
}

void ParseNINote(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded("PNIN", [&] {
    NoteState& state = *run.notes;
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    // The individual the record names ("NI12" -> I12), which must be the one just read.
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
      page = WriteEntryLine(run, pages, text);  // continues the previous entry
    } else {
      if (pages.series.pageOpen && pages.series.pageBytes > kEntryPageBytes) {
        CloseEntryPage(run, pages, true);
      }
      page = WriteIndividualEntry(
          run, pages, IndividualHeading(run, kNoteEntries, x) + text + std::string(kEntryEnd));
    }
    run.persons().IndividualNotePage[x] = static_cast<Integer>(page);
    state.lastNiPerson = x;
  });
}

void CloseNotePage(Run& run, PageSeries series) {
  CloseEntryPage(run, NotePages(run, series), false);
}

}  // namespace kinweave
