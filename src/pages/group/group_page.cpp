#include "pages/group/group_page.h"

#include "gedcom/tables.h"
#include "pages/group/group_state.h"
#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr int kGroupTemplate = 26;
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

long TreePageOf(const Run& run, long person, int tree) {
  const PersonTable& p = *run.personTable;
  return tree == 1 ? p.Tree1Page[person] : p.TreePage[person][tree];
}

long TreePositionOf(const Run& run, long person, int tree) {
  const PersonTable& p = *run.personTable;
  return tree == 1 ? p.Tree1Position[person] : p.TreePosition[person][tree];
}

bool IsTreeRoot(const Run& run, long person, int tree) {
  return tree == 1 ? run.Tree1Root == person : run.TreeRootPerson[tree] == person;
}

// The template with the run date in place, read once per run.
const std::string& GroupTemplate(Run& run) {
  GroupState& state = *run.group;
  if (!state.templateRead) {
    PageText text;
    text.ReadWhole(run.programFolder / SupportFileName(kGroupTemplate));
    text.ReplaceAll("--date--", run.runDate.longForm);
    state.templateText = std::move(text.text);
    state.templateRead = true;
  }
  return state.templateText;
}

}  // namespace

GroupPage LoadGroupPage(Run& run, long family) {
  return {family, run.pages.Edit(GroupPageName(family, run.PageExtension))};
}

GroupPage LoadOrCreateGroupPage(Run& run, long family) {
  if (run.families().GroupPageWritten[family] == 1) return LoadGroupPage(run, family);
  GroupPage page{family, run.pages.Create(GroupPageName(family, run.PageExtension))};
  page.text = GroupTemplate(run);
  run.families().GroupPageWritten[family] = 1;
  FillMarriage(run, page);
  return page;
}

void WriteGroupPage(Run& run, const GroupPage& page) {
  run.pages.EndRewrite(page.text);
}

bool ReplaceField(std::string& text, std::string_view marker, std::size_t width,
                  std::string_view value) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return false;
  text.replace(at, std::min(width, text.size() - at), value);
  return true;
}

std::string WidenedDate(std::string_view raw) {
  std::string widened(raw);
  if (widened.size() < kDateFieldWidth) widened.resize(kDateFieldWidth, ' ');
  return EncodeText(widened);
}

char ChildSlotCharacter(int position) {
  if (position >= 1 && position <= 9) return static_cast<char>('0' + position);
  if (position >= 10 && position <= kMaxChildren) return static_cast<char>('a' + position - 10);
  throw RunError(kErrInvalidArgument, "child slot out of range");
}

std::string ChildIcons(const Run& run, long person) {
  const PersonTable& p = *run.personTable;
  const std::string& ext = run.PageExtension;
  std::string icons;
  for (int tree = 1; tree <= 4; ++tree) {
    const long page = TreePageOf(run, person, tree);
    if (page == 0) continue;
    const std::string icon = tree == 1 ? "gt.gif" : "g" + std::to_string(tree) + ".gif";
    icons += "&nbsp;&nbsp;&nbsp;<A HREF=\"" +
             TreePageLink(tree, page, ext, TreeAnchor(TreePositionOf(run, person, tree))) +
             "\"><IMG SRC=\"" + icon + "\" BORDER=0></A>";
    break;
  }
  if (p.HasNote[person] == 1 && p.IndividualNotePage[person] != 0) {
    icons += "&nbsp;&nbsp;<A HREF=\"" + NotePageName(p.IndividualNotePage[person], ext) + "#iin" +
             std::to_string(person) + "\"><IMG SRC=\"nt.gif\" BORDER=0></A>";
  }
  if (p.HasSource[person] != 0 && p.IndividualSourcePage[person] != 0) {
    icons += "&nbsp;&nbsp;&nbsp;<A HREF=\"" + SourcePageName(p.IndividualSourcePage[person], ext) +
             "#rnn" + std::to_string(person) + "\"><IMG SRC=\"st.gif\" BORDER=0></A>";
  }
  return icons;
}

TreeLink SpouseTreeLink(const Run& run, long person, long partner) {
  for (int tree = 1; tree <= 4; ++tree) {
    const long partnerPosition = partner == 0 ? 0 : TreePositionOf(run, partner, tree);
    const bool qualifies =
        IsTreeRoot(run, person, tree) ||
        (partnerPosition != 0 && partnerPosition != 1 && TreePositionOf(run, person, tree) != 0);
    if (!qualifies) continue;
    return {tree, TreePageLink(tree, TreePageOf(run, person, tree), run.PageExtension,
                               SpouseTreeAnchor(TreePositionOf(run, person, tree)))};
  }
  return {};
}

}  // namespace kinweave
