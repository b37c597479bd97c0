#include "pages/group/group_page.h"

#include <array>
#include <utility>

#include "gedcom/tables.h"
#include "pages/group/desc_tree_page.h"
#include "pages/group/group_state.h"
#include "pages/html_encoders.h"
#include "pages/notes/note_queries.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/photos/photo_queries.h"
#include "pages/site_links.h"
#include "pages/tree/tree_queries.h"
#include "run/page_store.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

constexpr int kGroupTemplate = 26;
constexpr int kDescTreeTemplate = 61;
constexpr long kLastLetterSlot = 35;
constexpr std::string_view kChildMarkerStems[] = {"chilhref",     "chilname",     "chilbirtdate",
                                                  "chilbirtplac", "childeatdate", "childeatplac"};
constexpr std::size_t kDateFieldWidth = 14;

std::string TreePageLink(int tree, long page, std::string_view ext, std::string_view anchor) {
  return TreePageName(tree, page, ext) + std::string(anchor);
}

std::string TreeAnchor(long position) {
  return "#ahn" + std::to_string(position) + "treeanchor";
}

// The anchor of a spouse's cell: its own anchor on the first rows, the page's head or
// bottom anchor further down.
std::string SpouseTreeAnchor(long position) {
  if (position >= 12) return "#bott";
  if (position >= 8) return "#head";
  return TreeAnchor(position);
}

// A root found for a tree that is not drawn (an earlier tree of 2 to 4 has no root) has no
// page to link to.
bool IsTreeRoot(const GroupStates& states, long person, int tree) {
  const bool root = TreeRootOf(states.trees, tree) == person;
  return root && TreePageOf(states.trees, person, tree) != 0;
}

// The template's links to the master index and the first tree page take the run's
// extension: the first of each, whichever extension it was written with.
void WithPageExtension(PageText& text, const std::string& ext) {
  for (const auto& [name, anchor] :
       {std::pair<std::string, std::string>{"kwvindex", ""}, {"tp1", "#ahn1treeanchor"}}) {
    text.ReplaceFirst(name + ".html" + anchor, name + ".htm" + anchor);
    text.ReplaceFirst(name + ".htm" + anchor, name + ext + anchor);
  }
}

// The template with the run date in place, read once per run.
const std::string& GroupTemplate(Run& run, const GroupStates& states) {
  GroupState& state = states.group;
  if (!state.templateRead) {
    PageText text;
    text.ReadWhole(run.programFolder /
                   SupportFileName(DescTreeFormat(run) ? kDescTreeTemplate : kGroupTemplate));
    text.ReplaceAll("--date--", run.runDate.longForm);
    WithPageExtension(text, run.PageExtension);
    FillSearchLink(run, text.text);
    state.templateText = std::move(text.text);
    state.templateRead = true;
  }
  return state.templateText;
}

// The row of the last classic slot, from its start to its line end.
std::string_view LastClassicRow(std::string_view text, std::size_t& end) {
  const std::string code = ChildSlotCode(kMaxChildren);
  const std::size_t name = FindExact(text, "chilname" + code);
  const std::size_t comment = FindExact(text, "<!--c" + code + "-->");
  if (name == std::string::npos || name < 41 || comment == std::string::npos) return {};
  end = text.find('\n', comment);
  end = end == std::string::npos ? text.size() : end + 1;
  return text.substr(name - 41, end - (name - 41));
}

// Rows 16 to children, made from the row of slot 15.
std::vector<std::string> ExtraChildRows(std::string_view text, long children) {
  std::size_t end = 0;
  const std::string model(LastClassicRow(text, end));
  if (model.empty()) return {};
  const std::string last = ChildSlotCode(kMaxChildren);
  std::vector<std::string> rows;
  for (long slot = kMaxChildren + 1; slot <= children; ++slot) {
    std::string row = model;
    const std::string code = ChildSlotCode(slot);
    for (const std::string_view stem : kChildMarkerStems) {
      ReplaceField(row, std::string(stem) + last, stem.size() + last.size(),
                   std::string(stem) + code);
    }
    ReplaceField(row, "<!--c" + last + "-->", 5 + last.size() + 3, "<!--c" + code + "-->");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Other-spouse elements beyond the template's five, after its last one.
void AddOtherSpouseElements(std::string& text, const std::string& prefix, long others) {
  const std::string marker = prefix + "otherspouse";
  std::size_t last = std::string::npos;
  for (std::size_t at = FindExact(text, marker); at != std::string::npos;
       at = FindExact(text, marker, at + 1)) {
    last = at;
  }
  if (last == std::string::npos || last < 10) return;
  const std::string element = text.substr(last - 10, 56);
  std::string added;
  for (long n = kMaxSpouseFamilies + 1; n <= others; ++n) added += element;
  text.insert(last - 10 + element.size(), added);
}

std::string NoteIcon(const Run& run, long page, long holder) {
  return IconLink(2, NotePageName(page, run.PageExtension) + "#iin" + std::to_string(holder),
                  "nt.gif");
}

std::string SourceIcon(const Run& run, long page, long holder) {
  return IconLink(2, SourcePageName(page, run.PageExtension) + "#rnn" + std::to_string(holder),
                  "st.gif");
}

}  // namespace

bool DescTreeFormat(const Run& run) {
  return run.settings.CheckDescTree;
}

FieldWidths GroupFieldWidths(const Run& run) {
  if (DescTreeFormat(run)) return {12, 12, 12, 12, 12};
  return {14, 14, 13, 14, 14};
}

namespace {

// What a family's page takes beyond the template: the rows of children 16 on and the
// other-spouse elements of a spouse with more than six marriages.
struct PageGrowth {
  long children = 0;
  std::array<long, 2> otherMarriages{};  // husband, wife
  bool descTree = false;
};

PageGrowth GrowthOf(const Run& run, long family) {
  const FamilyTable& f = *run.familyTable;
  PageGrowth growth;
  growth.children = static_cast<long>(f.Children[family].LastFilled());
  growth.descTree = DescTreeFormat(run);
  for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
    const long spouse = f.Partner(who)[family];
    if (spouse == 0) continue;
    growth.otherMarriages[who == Spouse::Husband ? 0 : 1] =
        static_cast<long>(run.personTable->SpouseFamily[spouse].LastFilled()) - 1;
  }
  return growth;
}

// Adds what the template lacks for a family with more than fifteen children or a spouse
// with more than six marriages: the other-spouse elements go into the page, the rows of
// children 16 on are kept beside it (each child fill then edits one small row, not the
// whole page) until they are put after row 15 when the page is made.
void GrowGroupPage(const PageGrowth& growth, GroupPageParts& page) {
  if (growth.children > kMaxChildren) {
    if (growth.descTree) {
      GrowDescTreeChildRows(page.text, growth.children);
    } else {
      page.extraRows = ExtraChildRows(page.text, growth.children);
    }
  }
  for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
    const long others = growth.otherMarriages[who == Spouse::Husband ? 0 : 1];
    if (others > kMaxSpouseFamilies) {
      AddOtherSpouseElements(page.text, who == Spouse::Husband ? "husb" : "wife", others);
    }
  }
}

// After the line of row 15, found by its icon comment, which stays when the row is filled.
void SpliceExtraChildRows(GroupPageParts& page) {
  if (page.extraRows.empty()) return;
  std::string& text = page.text;
  const std::size_t comment = FindExact(text, "<!--c" + ChildSlotCode(kMaxChildren) + "-->");
  const std::size_t lineEnd = comment == std::string::npos ? comment : text.find('\n', comment);
  if (lineEnd != std::string::npos) {
    std::string joined;
    for (const std::string& row : page.extraRows) joined += row;
    text.insert(lineEnd + 1, joined);
  }
  page.extraRows.clear();
}

// Whether the family's block has gone to its file.
bool GroupPageFiled(const GroupState& group, long family) {
  const auto block = static_cast<std::size_t>(family / 5);
  return block < group.filing.filed.size() && group.filing.filed[block];
}

}  // namespace

std::optional<MarriageFill> StartGroupPage(Run& run, const GroupStates& states, long family) {
  if (states.group.GroupPageWritten[family] == 1) return std::nullopt;
  const std::string& model = GroupTemplate(run, states);
  const PageGrowth growth = GrowthOf(run, family);
  states.group.GroupPageWritten[family] = 1;
  GroupPageFill making = [&model, growth](GroupPageParts& page) {
    // Room for the fills from the start, as the first growth would make it: the header
    // fills lengthen every page, and growing then would copy the page once more.
    page.text.reserve(model.size() + model.size() / 8);
    page.text = model;
    GrowGroupPage(growth, page);
  };
  states.group.PageFills[family].fills.push_back({std::move(making), {}});
  return MarriageFillOf(run, states, family);
}

void AddGroupPageFill(const GroupStates& states, long family, GroupPageFill fill,
                      std::string_view failureCode) {
  GroupState& group = states.group;
  if (group.GroupPageWritten[family] != 1 || GroupPageFiled(group, family)) {
    throw RunError(kErrFileNotFound, "no group page for family " + std::to_string(family));
  }
  group.PageFills[family].fills.push_back({std::move(fill), failureCode});
}

std::string GroupPageFromFills(GroupPageFills fills, long& faults) {
  if (fills.fills.empty()) throw RunError(kErrFileNotFound, "group page never made");
  GroupPageParts page;
  for (GroupPageFills::Kept& kept : fills.fills) {
    if (!kept.failureCode.empty()) {
      Guarded(kept.failureCode, [&] { kept.fill(page); });
    } else {
      try {
        kept.fill(page);
      } catch (const RunAbort&) {
        throw;
      } catch (const std::exception&) {
        ++faults;
      }
    }
    kept.fill = nullptr;  // its values go as soon as they are in
  }
  SpliceExtraChildRows(page);
  return std::move(page.text);
}

void EndGroupPageFill(GroupPageParts& page) {
  PageStore::EndRewrite(page.text);
}

void ReplaceFieldAt(std::string& text, std::size_t at, std::size_t width, std::string_view value) {
  text.replace(at, std::min(width, text.size() - at), value);
}

bool ReplaceField(std::string& text, std::string_view marker, std::size_t width,
                  std::string_view value) {
  const std::size_t at = FindExact(text, marker);
  if (at == std::string::npos) return false;
  ReplaceFieldAt(text, at, width, value);
  return true;
}

bool ReplaceField(std::string& text, MarkerFinder& finder, std::size_t marker, std::size_t width,
                  std::string_view value) {
  const std::size_t at = finder.Find(marker);
  if (at == std::string::npos) return false;
  ReplaceFieldAt(text, at, width, value);
  finder.Edited(at);
  return true;
}

std::string WidenedDate(std::string_view raw) {
  std::string widened(raw);
  const std::size_t characters = CharacterCount(widened);
  if (characters < kDateFieldWidth) widened.append(kDateFieldWidth - characters, ' ');
  return EncodeText(widened);
}

std::string SeparatedDate(std::string_view raw) {
  std::string widened = WidenedDate(raw);
  if (CharacterCount(raw) >= kDateFieldWidth) widened += ' ';
  return widened;
}

std::string ChildSlotCode(long position) {
  if (position < 1) throw RunError(kErrInvalidArgument, "child slot out of range");
  if (position <= 9) return std::string(1, static_cast<char>('0' + position));
  if (position <= kLastLetterSlot) return std::string(1, static_cast<char>('a' + position - 10));
  return "_" + std::to_string(position) + "_";
}

std::string* ExtraChildRow(GroupPageParts& page, long position) {
  const long index = position - kMaxChildren - 1;
  if (index < 0 || index >= static_cast<long>(page.extraRows.size())) return nullptr;
  return &page.extraRows[static_cast<std::size_t>(index)];
}

// What an icon opens, in words for its TITLE and ALT.
std::string_view IconWords(std::string_view image) {
  if (image == "nt.gif") return "Notes";
  if (image == "st.gif") return "Sources";
  return "Ancestor tree";
}

std::string IconLink(int blanks, const std::string& href, const char* image) {
  std::string link;
  for (int i = 0; i < blanks; ++i) link += "&nbsp;";
  const std::string words(IconWords(image));
  return link + "<A HREF=\"" + href + "\" TITLE=\"" + words + "\"><IMG SRC=\"" + image +
         "\" ALT=\"" + words + "\" BORDER=0></A>";
}

std::string ReferencedRecordIcon(const Run& run, const GroupStates& states, int blanks,
                                 CitedRecord kind, long record) {
  const bool note = kind == CitedRecord::Note;
  const std::string page =
      note ? NotePageName(NoteRecordPageOf(states.notes, record), run.PageExtension)
           : SourcePageName(SourceRecordPageOf(states.notes, record), run.PageExtension);
  const char letter = note ? NoteRecordLetter(states.notes) : SourceRecordLetter(states.notes);
  return IconLink(blanks, page + "#rnn" + std::to_string(record), note ? "nt.gif" : "st.gif") +
         EncodeText(std::string(1, letter)) + std::to_string(record);
}

// The icons of every note or source record the person refers to, in the order of its record.
std::string ReferencedRecordIcons(const Run& run, const GroupStates& states, int blanks,
                                  CitedRecord kind, long person) {
  std::string icons;
  for (const long record : kind == CitedRecord::Note ? NoteRecordsOf(states.notes, person)
                                                     : SourceRecordsOf(states.notes, person)) {
    icons += ReferencedRecordIcon(run, states, blanks, kind, record);
  }
  return icons;
}

std::string ChildIcons(const Run& run, const GroupStates& states, long person) {
  const std::string& ext = run.PageExtension;
  std::string icons;
  if (const std::string photo = PhotoIconLink(run, states.photos, static_cast<Integer>(person));
      !photo.empty()) {
    icons += "&nbsp;&nbsp;" + photo;
  }
  for (int tree = 1; tree <= 4; ++tree) {
    const long page = TreePageOf(states.trees, person, tree);
    if (page == 0) continue;
    const std::string icon = tree == 1 ? "gt.gif" : "g" + std::to_string(tree) + ".gif";
    icons += IconLink(
        3, TreePageLink(tree, page, ext, TreeAnchor(TreePositionOf(states.trees, person, tree))),
        icon.c_str());
    break;
  }
  if (HasNote(states.notes, person) && NotePageOf(states.notes, person) != 0) {
    icons += IconLink(
        2, NotePageName(NotePageOf(states.notes, person), ext) + "#iin" + std::to_string(person),
        "nt.gif");
  }
  if (HasNote(states.notes, person)) {
    icons += ReferencedRecordIcons(run, states, 3, CitedRecord::Note, person);
  }
  if (HasSource(states.notes, person) && SourcePageOf(states.notes, person) != 0) {
    icons += IconLink(
        3,
        SourcePageName(SourcePageOf(states.notes, person), ext) + "#rnn" + std::to_string(person),
        "st.gif");
  }
  if (HasSource(states.notes, person)) {
    icons += ReferencedRecordIcons(run, states, 3, CitedRecord::Source, person);
  }
  return icons;
}

std::string SpouseNoteIcons(const Run& run, const GroupStates& states, const SpouseLinks& links) {
  std::string icons;
  if (links.NotePage != 0) icons += NoteIcon(run, links.NotePage, links.NoteHolder);
  icons += ReferencedRecordIcons(run, states, 2, CitedRecord::Note, links.NoteHolder);
  return icons;
}

std::string SpouseSourceIcons(const Run& run, const GroupStates& states, const SpouseLinks& links) {
  std::string icons = ReferencedRecordIcons(run, states, 2, CitedRecord::Source, links.NoteHolder);
  if (links.SourcePage != 0) icons += SourceIcon(run, links.SourcePage, links.NoteHolder);
  return icons;
}

TreeLink SpouseTreeLink(const Run& run, const GroupStates& states, long person, long partner) {
  for (int tree = 1; tree <= 4; ++tree) {
    const long partnerPosition = partner == 0 ? 0 : TreePositionOf(states.trees, partner, tree);
    const bool qualifies =
        IsTreeRoot(states, person, tree) || (partnerPosition != 0 && partnerPosition != 1 &&
                                             TreePositionOf(states.trees, person, tree) != 0);
    if (!qualifies) continue;
    return {tree, TreePageLink(tree, TreePageOf(states.trees, person, tree), run.PageExtension,
                               SpouseTreeAnchor(TreePositionOf(states.trees, person, tree)))};
  }
  return {};
}

}  // namespace kinweave
