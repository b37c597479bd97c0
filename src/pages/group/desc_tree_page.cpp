// The fill steps' additions on group pages drawn as descendant trees: the grandparents'
// dates and marriage year, the children's marriage years and spouses, and the rows of
// families with more than fifteen children.
#include "pages/group/desc_tree_page.h"

#include "gedcom/child_lists.h"
#include "gedcom/tables.h"
#include "pages/group/group_page.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "pages/html_encoders.h"
#include "run/run.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

constexpr long kModelPairFirst = 13;  // the row of children 13 and 14 is the model of a pair
constexpr std::string_view kChildStems[] = {"chilhref",     "chilname",     "chilbirtdate",
                                            "chilbirtplac", "chilmarrdate", "chilmarrmate",
                                            "childeatdate", "childeatplac", "<!--c"};

std::string EventText(std::string_view prefix, std::string_view year, std::string_view region) {
  std::string text(prefix);
  text += EncodeText(year);
  if (!year.empty() && !region.empty()) text += ",";
  return text + "&nbsp;" + EncodeText(region);
}

void FillMarriageYear(std::string& text, const std::string& marker, long year) {
  if (year != 0) ReplaceField(text, marker, marker.size(), std::to_string(year));
}

struct Span {
  std::size_t begin = std::string::npos;
  std::size_t end = std::string::npos;
};

// A row from its "<TR>" through its "</TR>" and line break.
Span RowAt(std::string_view text, long slot) {
  const std::size_t begin = FindExact(text, "<TR>" + ChildRowComment(slot));
  if (begin == std::string::npos) return {};
  std::size_t end = FindExact(text, "</TR>", begin);
  if (end == std::string::npos) return {};
  end += 5;
  if (text.substr(end, 2) == "\r\n") end += 2;
  return {begin, end};
}

// A row's child of one slot renamed to another slot: every marker, the icon comment and
// the slot character before the name.
void RenameSlot(std::string& row, long from, long to) {
  const std::string old = ChildSlotCode(from);
  const std::string code = ChildSlotCode(to);
  for (const std::string_view stem : kChildStems) {
    ReplaceField(row, std::string(stem) + old, stem.size() + old.size(), std::string(stem) + code);
  }
  const std::size_t name = FindExact(row, "chilname" + code);
  if (name != std::string::npos && name > 0) row[name - 1] = code[0];
}

}  // namespace

std::string ChildRowComment(long slot) {
  return "<!--" + std::to_string(8 + 2 * ((slot - 1) / 2)) + "-->";
}

std::string GrandparentBornText(const CurrentRecord& c) {
  const bool christened =
      c.BirthDateText.find("Chr.") != std::string::npos && !c.ChrDateText.empty();
  return EventText(christened ? "Chr." : "", c.BirthYear, c.BirthRegion);
}

std::string GrandparentDiedText(const CurrentRecord& c) {
  return EventText("", c.DeathYear, c.DeathRegion);
}

long ShownMarriageYear(const Run& run, const GroupStates& states, long family) {
  if (family == 0 || EitherSpousePrivate(run, states, family)) return 0;
  return run.familyTable->MarriageYear[family];
}

void FillGrandparentEvents(std::string& text, const std::string& role,
                           const GrandparentEvents& events) {
  ReplaceField(text, role + "born", role.size() + 4, events.born);
  ReplaceField(text, role + "died", role.size() + 4, events.died);
  if (role.ends_with("fath")) FillMarriageYear(text, role + "marryear", events.marriageYear);
}

void CloseChildBox(std::string& text, const std::string& code) {
  const std::string comment = "<!--c" + code + "-->";
  ReplaceField(text, comment, comment.size(), "<BR>");
  constexpr std::string_view kDoubleBreak = "<BR></FONT><BR>";
  ReplaceField(text, kDoubleBreak, kDoubleBreak.size(), "<BR></FONT>");
}

void GrowDescTreeChildRows(std::string& text, long children) {
  const Span model = RowAt(text, kModelPairFirst);
  const Span last = RowAt(text, kMaxChildren);
  if (model.begin == std::string::npos || last.begin == std::string::npos) return;
  const std::string pair = text.substr(model.begin, model.end - model.begin);
  std::string rows;
  for (long first = kMaxChildren; first <= children; first += 2) {
    std::string row = pair;
    RenameSlot(row, kModelPairFirst, first);
    RenameSlot(row, kModelPairFirst + 1, first + 1);
    ReplaceField(row, ChildRowComment(kModelPairFirst), ChildRowComment(kModelPairFirst).size(),
                 ChildRowComment(first));
    rows += row;
  }
  text.replace(last.begin, last.end - last.begin, rows);
}

long SlotOfChildName(std::string_view text, std::size_t pos) {
  const char before = pos == 0 ? '\0' : text[pos - 1];
  if (before >= '1' && before <= '9') return before - '0';
  if (before >= 'a' && before <= 'z') return before - 'a' + 10;
  // Slots beyond the letters are written "_36_" after the marker.
  const std::size_t code = pos + 8;
  if (code >= text.size() || text[code] != '_') return 0;
  long slot = 0;
  for (std::size_t at = code + 1; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    slot = slot * 10 + (text[at] - '0');
  }
  return slot;
}

void GroupTreeChilMate(Run& run, const GroupStates& states) {
  CountFaults(run, [&] {
    const PersonTable& p = run.persons();
    const FamilyTable& f = run.families();
    const long x = run.current.CurrentPerson;
    const long family = FirstOwnFamily(p, f, x);
    if (family == 0) return;
    long spouse = f.Wife[family];
    if (spouse == 0 || spouse == x) spouse = f.Husband[family];
    // A family with no one beside X gives X no spouse to show.
    if (spouse == 0 || spouse == x) return;
    // The spouse's row on the page of every family that holds the spouse as a child.
    for (const long parents : p.ChildOfFamilies[spouse]) {
      // The parents' family has no page when its record names neither husband nor wife.
      if (states.group.GroupPageWritten[parents] != 1) continue;
      std::string marker = "chilmarrmate" + ChildSlotCode(ChildSlotOf(f, parents, spouse));
      AddGroupPageFill(
          states, parents,
          [marker = std::move(marker), name = run.current.DisplayName](GroupPageParts& page) {
            ReplaceField(page.text, marker, marker.size(), EncodeText(name));
            EndGroupPageFill(page);
          });
    }
  });
}

}  // namespace kinweave
