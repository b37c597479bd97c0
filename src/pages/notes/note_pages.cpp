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

SeriesPages NotePages(NoteState& notes, const StyleState& style, PageSeries series) {
  return {series == PageSeries::Record ? notes.noteRecords : notes.noteIndividuals, "np", style};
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
std::string GatherNoteLines(const NoteState& notes, const std::vector<std::string_view>& lines,
                            NoteLines kind) {
  const bool directConc = kind == NoteLines::Record || notes.PafSource == 1;
  std::string text;
  std::size_t count = 0;
  for (const std::string_view line : lines) {
    if (++count > kMaxEntryLines) {
      text += kCutMark;
      break;
    }
    const GedcomLine read = ReadGedcomLine(line);
    if (read.level < '0' || read.level > '4') continue;
    if (read.tag == "NOTE" && NamesPublishedRecord(notes.notes, read.value)) continue;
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
std::string InlineNote(const Run& run, const NoteState& notes) {
  const std::string& record = run.current.RecordText;
  std::size_t at = std::string::npos;
  for (const char* start : {"1 NOTE", "2 NOTE", "3 NOTE"}) {
    at = FirstTextLine(record, start);
    if (at != std::string::npos) break;
  }
  if (at == std::string::npos) return {};
  return GatherNoteLines(notes, LinesFrom(record, at), NoteLines::Inline);
}

}  // namespace

const std::vector<WithheldNote>& WithheldNotes(const NoteState& notes) {
  return notes.withheld;
}

void ParseNoteCat(Run& run, NoteState& notes) {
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
      text += GatherNoteLines(notes, LinesFrom(record, first->end), NoteLines::Record);
    }
    notes.notes.texts.push_back({run.reader.RecordId, std::move(text)});
  });
}

void GatherNoteReferences(Run& run, NoteState& notes) {
  if (run.settings.CheckNote) GatherRecordReferences(run, notes.notes, " NOTE @");
}

void PublishNoteRecords(Run& run, NoteState& notes, const PrivacyState& privacy,
                        const StyleState& style) {
  if (!run.settings.CheckNote) return;
  Guarded(codes::kPublishNoteRecords, [&] {
    PublishRecords(run, privacy, style, notes.notes, kNoteEntries, notes.NoteIdLetter,
                   notes.noteRecords, notes.noteIndividuals, notes.NoteRecordPage);
    if (!ReportAsked(run)) return;
    for (const GatheredRecord& record : notes.notes.texts) {
      if (!notes.notes.number.contains(record.id)) notes.withheld.push_back({0, record.text});
    }
  });
}

void ParseNote(Run& run, NoteState& notes, const PrivacyState& privacy, const StyleState& style) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckNote) return;
  Guarded(codes::kParseNote, [&] {
    if (IsPrivate(privacy, x)) {
      if (ReportAsked(run)) notes.withheld.push_back({x, InlineNote(run, notes)});
      return;
    }
    const std::string note = InlineNote(run, notes);
    if (note.empty()) return;
    notes.HasNote[x] = 1;
    const std::string entry =
        IndividualHeading(run, kNoteEntries, x) + note + std::string(kEntryEnd);
    const long page =
        WriteIndividualEntry(run, NotePages(notes, style, PageSeries::Individual), entry);
    notes.IndividualNotePage[x] = static_cast<Integer>(page);
  });
}

void ParseNoteCatRef(Run& run, NoteState& notes, const PrivacyState& privacy) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckNote || IsPrivate(privacy, x) || notes.NoteIdLetter == '\0') return;
  Guarded(codes::kParseNoteCatRef, [&] {
    std::vector<long> records = ReferencedRecords(run, notes.notes, " NOTE @", notes.NoteIdLetter);
    if (records.empty()) return;
    notes.NoteRecordRef[x] = static_cast<Integer>(records.front());
    notes.HasNote[x] = 1;
    notes.noteRecordsOf[x] = std::move(records);
  });
}

void ParseNINote(Run& run, NoteState& notes, const PrivacyState& privacy, const StyleState& style) {
  if (!run.settings.CheckNote) return;
  Guarded(codes::kParseNINote, [&] {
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
            : GatherNoteLines(notes, LinesFrom(record, firstLineEnd), NoteLines::NiRecord);
    if (named == 0 || named != x || IsPrivate(privacy, x)) {
      if (named != 0 && IsPrivate(privacy, named) && ReportAsked(run)) {
        notes.withheld.push_back({named, text});
      }
      notes.lastNiPerson = 0;
      return;
    }
    notes.HasNote[x] = 1;
    const SeriesPages pages = NotePages(notes, style, PageSeries::Individual);
    long page = 0;
    if (x == notes.lastNiPerson) {
      page = WriteEntryLine(run, pages, text);  // continues the previous entry
    } else {
      if (pages.series.pageOpen && pages.series.pageBytes > kEntryPageBytes) {
        CloseEntryPage(run, pages, true);
      }
      page = WriteIndividualEntry(
          run, pages, IndividualHeading(run, kNoteEntries, x) + text + std::string(kEntryEnd));
    }
    notes.IndividualNotePage[x] = static_cast<Integer>(page);
    notes.lastNiPerson = x;
  });
}

void CloseNotePage(Run& run, NoteState& notes, const StyleState& style, PageSeries series) {
  CloseEntryPage(run, NotePages(notes, style, series), false);
}

}  // namespace kinweave
