// Note pages: note records (gathered in the first pass, published once privacy is
// decided), inline notes and NI note records (second pass), and the references that the
// group pages' note icons follow. A file may hold all three kinds; each is published.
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
#include "pages/privacy/privacy_queries.h"
#include "run/error_policy.h"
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

// How note lines are gathered: the lines read and how CONC joins the line before it.
enum class NoteLines {
  Inline,    // NOTE, CONT and CONC lines; tags left in the text become labels
  NiRecord,  // every line after the record's first; labelled as Inline
  Record,    // a note record's CONT and CONC lines; its words stay as written
};

// Gathers note lines: NOTE and CONT start a new line on the page, CONC continues the last
// one (directly in note records and files from PAF 4.0, else with a blank); a NOTE line
// that refers to a published note record is left to its icon. A note longer than 999
// lines is cut there with a visible mark.
std::string GatherNoteLines(const Run& run, const std::vector<std::string_view>& lines,
                            NoteLines kind) {
  const bool directConc = kind == NoteLines::Record || run.notes->PafSource == 1;
  std::string text;
  std::size_t count = 0;
  for (const std::string_view line : lines) {
    if (++count > kMaxEntryLines) {
      text += kCutMark;
      break;
    }
    const GedcomLine read = ReadGedcomLine(line);
    if (read.level < '0' || read.level > '4') continue;
    if (read.tag == "NOTE" && NamesPublishedRecord(run.notes->notes, read.value)) continue;
    if (read.tag == "NOTE" || read.tag == "CONT") {
      text += "<BR> " + NoteValue(read.value);
    } else if (read.tag == "CONC") {
      text += (directConc ? "" : " ") + NoteValue(read.value);
    } else if (kind == NoteLines::NiRecord) {
      text += NoteValue(line);
    }
  }
  return kind == NoteLines::Record ? text : TagToEnglish(std::move(text));
}

bool ReportAsked(const Run& run) {
  return run.settings.CheckPrivacy && !run.settings.PrivacyReportFile.empty();
}

// The inline note of the current individual: from the first NOTE line that is no reference
// to a record; empty when there is none.
std::string InlineNote(const Run& run) {
  const std::string& record = run.current.RecordText;
  std::size_t at = std::string::npos;
  for (const char* start : {"1 NOTE", "2 NOTE", "3 NOTE"}) {
    at = FirstTextLine(record, start);
    if (at != std::string::npos) break;
  }
  if (at == std::string::npos) return {};
  return GatherNoteLines(run, LinesFrom(record, at), NoteLines::Inline);
}

}  // namespace

const std::vector<WithheldNote>& WithheldNotes(const Run& run) {
  return run.notes->withheld;
}

void ParseNoteCat(Run& run) {
  if (!run.settings.CheckNote) return;
  // An NI record is the note of one individual, written with that individual's notes (or
  // not at all for a private individual), never as a note record of its own.
  const std::string& id = run.reader.RecordId;
  if (id.size() > 2 && id.starts_with("NI") && id[2] >= '0' && id[2] <= '9') return;
  Guarded(codes::kParseNoteCat, [&] {
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    // The record's own line carries the first text; its CONT and CONC lines follow.
    const auto first = FirstLineAfter(record, "NOTE");
    if (!first) return;
    std::string text = NoteValue(first->text);
    if (first->end != std::string::npos) {
      text += GatherNoteLines(run, LinesFrom(record, first->end), NoteLines::Record);
    }
    run.notes->notes.texts.push_back({run.reader.RecordId, std::move(text)});
  });
}

void GatherNoteReferences(Run& run) {
  if (run.settings.CheckNote) GatherRecordReferences(run, run.notes->notes, " NOTE @");
}

void PublishNoteRecords(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded(codes::kPublishNoteRecords, [&] {
    NoteState& state = *run.notes;
    PublishRecords(run, state.notes, kNoteEntries, run.notes->NoteIdLetter, state.noteRecords,
                   state.noteIndividuals, run.notes->NoteRecordPage);
    if (!ReportAsked(run)) return;
    for (const GatheredRecord& record : state.notes.texts) {
      if (!state.notes.number.contains(record.id)) state.withheld.push_back({0, record.text});
    }
  });
}

void ParseNote(Run& run) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckNote) return;
  Guarded(codes::kParseNote, [&] {
    if (IsPrivate(run, x)) {
      if (ReportAsked(run)) run.notes->withheld.push_back({x, InlineNote(run)});
      return;
    }
    const std::string note = InlineNote(run);
    if (note.empty()) return;
    run.notes->HasNote[x] = 1;
    const std::string entry =
        IndividualHeading(run, kNoteEntries, x) + note + std::string(kEntryEnd);
    const long page = WriteIndividualEntry(run, NotePages(run, PageSeries::Individual), entry);
    run.notes->IndividualNotePage[x] = static_cast<Integer>(page);
  });
}

void ParseNoteCatRef(Run& run) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckNote || IsPrivate(run, x) || run.notes->NoteIdLetter == '\0') return;
  Guarded(codes::kParseNoteCatRef, [&] {
    std::vector<long> records =
        ReferencedRecords(run, run.notes->notes, " NOTE @", run.notes->NoteIdLetter);
    if (records.empty()) return;
    run.notes->NoteRecordRef[x] = static_cast<Integer>(records.front());
    run.notes->HasNote[x] = 1;
    run.notes->noteRecordsOf[x] = std::move(records);
  });
}

void ParseNINote(Run& run) {
  if (!run.settings.CheckNote) return;
  Guarded(codes::kParseNINote, [&] {
    NoteState& state = *run.notes;
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    // The individual the record names ("NI12" -> I12), which must be the one just read.
    const std::string& id = run.reader.RecordId;
    const long named = id.size() > 2 ? RowOf(*run.personTable, "I" + id.substr(2)) : 0;
    const long x = run.current.CurrentPerson;
    const std::size_t firstLineEnd = record.find_first_of("\r\n");
    const std::string text =
        firstLineEnd == std::string::npos
            ? std::string()
            : GatherNoteLines(run, LinesFrom(record, firstLineEnd), NoteLines::NiRecord);
    if (named == 0 || named != x || IsPrivate(run, x)) {
      if (named != 0 && IsPrivate(run, named) && ReportAsked(run)) {
        state.withheld.push_back({named, text});
      }
      state.lastNiPerson = 0;
      return;
    }
    run.notes->HasNote[x] = 1;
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
    run.notes->IndividualNotePage[x] = static_cast<Integer>(page);
    state.lastNiPerson = x;
  });
}

void CloseNotePage(Run& run, PageSeries series) {
  CloseEntryPage(run, NotePages(run, series), false);
}

}  // namespace kinweave
