// Source pages: source records (gathered in the first pass, published once privacy is
// decided), inline citations (second pass) and the references that the group pages'
// source icons follow.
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
#include "pages/page_text.h"
#include "pages/privacy/privacy_queries.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

SeriesPages SourcePages(NoteState& notes, const StyleState& style, PageSeries series) {
  return {series == PageSeries::Record ? notes.sourceRecords : notes.sourceIndividuals, "sp",
          style};
}

// Extra non-breaking blanks for the blanks a line is indented or spaced with.
std::string Indent(int blanks) {
  std::string indent;
  for (int i = 1; i < blanks && i <= 3; ++i) indent += "&nbsp;";
  return indent;
}

// Every "!" shows as two blanks.
std::string SourceValue(std::string_view value) {
  std::string raw(value);
  ReplaceEvery(raw, "!", "  ", LetterCase::Exact);
  return EncodeText(raw);
}

// The lines of a source record after its first: custom "_" lines left out, every other
// line as "<BR>&nbsp;", its tag and its value; TEXT and CONT lose their tag word, CONC
// joins the line before it.
std::string GatherRecordLines(const NoteState& notes, const std::vector<std::string_view>& lines) {
  std::string text;
  std::size_t count = 0;
  for (const std::string_view line : lines) {
    if (++count > kMaxEntryLines) {
      text += kCutMark;
      break;
    }
    const GedcomLine read = ReadGedcomLine(line);
    if (read.tag.empty() || read.tag[0] == '_') continue;
    const std::string value = SourceValue(read.value);
    if (read.tag == "CONC") {
      text += (notes.PafSource == 1 ? "" : " ") + value;
    } else if (read.tag == "TEXT" || read.tag == "CONT") {
      text += "<BR>&nbsp; " + value;
    } else {
      text += "<BR>&nbsp;" + EncodeText(read.tag) + " " + value;
    }
  }
  return TagToEnglish(std::move(text));
}

// Inline citations: "2 SOUR" lines with a text and the "3 CONT"/"3 CONC" lines of the
// record; a citation of a published source record is left to its icon.
std::string GatherCitations(const NoteState& notes, const std::vector<std::string_view>& lines) {
  std::string text;
  std::size_t count = 0;
  for (const std::string_view line : lines) {
    const GedcomLine read = ReadGedcomLine(line);
    const bool citation =
        read.level == '2' && read.tag == "SOUR" && !NamesPublishedRecord(notes.sources, read.value);
    const bool continuation = read.level == '3' && (read.tag == "CONT" || read.tag == "CONC");
    if (!citation && !continuation) continue;
    if (++count > kMaxEntryLines) {
      text += kCutMark;
      break;
    }
    if (citation && !read.value.empty()) text += "<BR>" + SourceValue(read.value);
    if (read.tag == "CONT") text += "<BR>" + Indent(read.blanks + 1);
    if (continuation) text += " " + SourceValue(read.value);
  }
  return TagToEnglish(std::move(text));
}

}  // namespace

void ParseSourCat(Run& run, NoteState& notes) {
  if (!run.settings.CheckSour) return;
  Guarded(codes::kParseSourCat, [&] {
    CutRecordFromScan(run);
    const std::string& record = run.current.RecordText;
    const auto first = FirstLineAfter(record, "SOUR");
    if (!first) return;
    std::string text = SourceValue(first->text);
    if (first->end != std::string::npos) {
      text += GatherRecordLines(notes, LinesFrom(record, first->end));
    }
    notes.sources.texts.push_back({run.reader.RecordId, std::move(text)});
  });
}

void GatherSourceReferences(Run& run, NoteState& notes) {
  if (run.settings.CheckSour) GatherRecordReferences(run, notes.sources, " SOUR @");
}

void PublishSourceRecords(Run& run, NoteState& notes, const PrivacyState& privacy,
                          const StyleState& style) {
  if (!run.settings.CheckSour) return;
  Guarded(codes::kPublishSourceRecords, [&] {
    PublishRecords(run, privacy, style, notes.sources, kSourceEntries, notes.SourceIdLetter,
                   notes.sourceRecords, notes.sourceIndividuals, notes.SourceRecordPage);
  });
}

void ParseSour(Run& run, NoteState& notes, const PrivacyState& privacy, const StyleState& style) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckSour || IsPrivate(privacy, x)) return;
  Guarded(codes::kParseSour, [&] {
    const std::string& record = run.current.RecordText;
    if (FirstTextLine(record, "2 SOUR") == std::string::npos) return;
    notes.HasSource[x] = 1;
    const std::string entry = IndividualHeading(run, kSourceEntries, x) +
                              GatherCitations(notes, LinesFrom(record, 0)) + std::string(kEntryEnd);
    const long page =
        WriteIndividualEntry(run, SourcePages(notes, style, PageSeries::Individual), entry);
    notes.IndividualSourcePage[x] = static_cast<Integer>(page);
  });
}

void ParseSourCatRef(Run& run, NoteState& notes, const PrivacyState& privacy) {
  const long x = run.current.CurrentPerson;
  if (!run.settings.CheckSour || IsPrivate(privacy, x) || notes.SourceIdLetter == '\0') return;
  Guarded(codes::kParseSourCatRef, [&] {
    std::vector<long> records =
        ReferencedRecords(run, notes.sources, " SOUR @", notes.SourceIdLetter);
    if (records.empty()) return;
    notes.SourceRecordRef[x] = static_cast<Integer>(records.front());
    notes.HasSource[x] = 1;
    notes.sourceRecordsOf[x] = std::move(records);
  });
}

void CloseSourcePage(Run& run, NoteState& notes, const StyleState& style, PageSeries series) {
  CloseEntryPage(run, SourcePages(notes, style, series), false);
}

}  // namespace kinweave
