// After the third pass, for group pages drawn as descendant trees: the spouses' icons, the
// parts of the tree that stayed empty collapsed to blank spacers, every unfilled
// placeholder cleared, and the pages filed into their block files as the classic ones.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "gedcom/tables.h"
#include "pages/group/desc_tree_page.h"
#include "pages/group/group_page.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "pages/page_text.h"
#include "pages/photos/photo_queries.h"
#include "run/ascii_case.h"
#include "run/error_policy.h"
#include "run/run.h"

namespace kinweave {
namespace {

constexpr std::string_view kCouple = "<!--5-->";
constexpr std::string_view kGrandparentsRow = "<!--3-->";
constexpr std::string_view kPhotoPlace = "&nbsp;&nbsp;&nbsp;&nbsp;";
constexpr std::size_t kLinkLead = 9;            // <A HREF="
constexpr std::size_t kFatherLinkOpening = 23;  // <A HREF="husbfathhref">
constexpr std::size_t kTreeLinkReach = 15;
constexpr std::string_view kHusbandParentsSpacer =
    "<TD><IMG SRC=\"bg.gif\"WIDTH=10 HEIGHT=65></TD><TD COLSPAN=5>"
    "<IMG SRC=\"bg.gif\" WIDTH=370 HEIGHT=65>";
constexpr std::string_view kWifeParentsSpacer =
    "<TD COLSPAN=5><IMG SRC=\"bg.gif\" WIDTH=370 HEIGHT=65>";
constexpr std::string_view kChildSpacer =
    "<TD COLSPAN=7><IMG SRC=\"bg.gif\" WIDTH=390 HEIGHT=70></TD>";
constexpr std::string_view kGrandparentFields[] = {
    "fathname", "mothname", "fathborn", "fathdied", "mothborn", "mothdied", "fathmarryear"};
constexpr std::string_view kSpouseFields[] = {"name",     "birtdate", "birtplac", "marrdate",
                                              "marrplac", "deatdate", "deatplac"};
constexpr std::string_view kChildFields[] = {"chilname",     "chilbirtdate", "chilbirtplac",
                                             "chilmarrdate", "chilmarrmate", "childeatdate",
                                             "childeatplac"};

constexpr std::size_t npos = std::string::npos;

std::string Marker(std::string_view prefix, std::string_view field) {
  return std::string(prefix) + std::string(field);
}

void InsertAfter(std::string& text, std::string_view place, std::size_t from,
                 const std::string& insert) {
  const std::size_t at = FindNoCase(text, place, from);
  if (at != npos) text.insert(at + place.size(), insert);
}

// A spouse's icons are found from the couple's comment (the husband) or from the joiner
// between the two (the wife).
std::size_t IconSearchStart(std::string_view text, Spouse who) {
  const std::size_t couple = FindNoCase(text, kCouple);
  if (couple == npos || who == Spouse::Husband) return couple;
  return FindNoCase(text, "f2.gif", couple);
}

void InsertSpouseIcons(const Run& run, const GroupStates& states, std::string& text, long family,
                       Spouse who) {
  const SpouseLinks& links = states.group.Links(who)[family];
  const std::size_t from = IconSearchStart(text, who);
  if (from == npos) return;
  const std::string notes = SpouseNoteIcons(run, states, links);
  if (!notes.empty()) InsertAfter(text, "</A>", from, notes);
  const std::string sources = SpouseSourceIcons(run, states, links);
  if (!sources.empty()) {
    const std::size_t lineEnd = FindNoCase(text, "<BR>", from);
    if (lineEnd != npos) text.insert(lineEnd, sources);
  }
  const long holder = links.PhotoHolder;
  if (holder == 0 || !HasPhotoEntry(states.photos, static_cast<Integer>(holder))) return;
  InsertSpousePhoto(text, who, PhotoIconLink(run, states.photos, static_cast<Integer>(holder)));
  if (who == Spouse::Husband) CopyFirstPhotoImage(run, states.photos, static_cast<Integer>(holder));
}

// A father nobody filled loses his link and the joiner to the mother.
void UnlinkUnknownFathers(std::string& text) {
  for (const std::string_view prefix : {"husb", "wife"}) {
    const std::size_t at = FindExact(text, Marker(prefix, "fathhref"));
    if (at == npos || at < kLinkLead) continue;
    const std::size_t opening = at - kLinkLead;
    text.erase(opening, kFatherLinkOpening);
    const std::size_t joiner = FindExact(text, "f1.gif", opening);
    if (joiner != npos) text.replace(joiner, 6, "bg.gif");
    const std::size_t close = FindExact(text, "</A>", opening);
    if (close != npos) text.erase(close, 4);
  }
}

bool ParentsUnknown(std::string_view text, std::string_view prefix) {
  for (const std::string_view field : kGrandparentFields) {
    if (FindExact(text, Marker(prefix, field)) == npos) return false;
  }
  return true;
}

// The text from `from` through the end of the first "</SUP>" after it becomes spacer.
bool ReplaceArea(std::string& text, std::size_t from, std::string_view spacer) {
  const std::size_t end = from == npos ? npos : FindExact(text, "</SUP>", from);
  if (end == npos) return false;
  text.replace(from, end + 6 - from, spacer);
  return true;
}

// Where both of a spouse's parents are unknown their area becomes blank, and the line down
// to the spouse the one that joins nothing; with all four unknown the row goes.
void CollapseUnknownParents(std::string& text) {
  bool husbandSide = false;
  if (ParentsUnknown(text, "husb")) {
    const std::size_t row = FindExact(text, kGrandparentsRow);
    husbandSide =
        row != npos && ReplaceArea(text, row + kGrandparentsRow.size(), kHusbandParentsSpacer);
    if (husbandSide) ReplaceFirstExact(text, "f3.gif", "f10.gif");
  }
  bool wifeSide = false;
  if (ParentsUnknown(text, "wife")) {
    const std::size_t row = FindExact(text, kGrandparentsRow);
    const std::size_t husbandArea = row == npos ? npos : FindExact(text, "COLSPAN=5", row);
    const std::size_t area =
        husbandArea == npos ? npos : FindExact(text, "<TD COLSPAN=5", husbandArea);
    wifeSide = ReplaceArea(text, area, kWifeParentsSpacer);
    if (wifeSide) ReplaceFirstExact(text, "f4.gif", "f11.gif");
  }
  if (husbandSide && wifeSide) {
    const std::size_t row = FindExact(text, "<TR>" + std::string(kGrandparentsRow));
    const std::size_t end = row == npos ? npos : FindExact(text, "</TR>", row);
    if (end != npos) text.erase(row, end + 5 - row);
  }
}

constexpr std::string_view kCouplePrefixes[] = {"husb", "wife"};
constexpr std::size_t kCouplePrefixLength = 4;

bool CouplePrefixAt(std::string_view text, std::size_t at) {
  for (const std::string_view prefix : kCouplePrefixes) {
    if (text.substr(at, prefix.size()) == prefix) return true;
  }
  return false;
}

// Every place where "husb" or "wife" starts, in order.
std::vector<std::size_t> CouplePrefixPlaces(const std::string& text) {
  std::vector<std::size_t> places;
  for (const std::string_view prefix : kCouplePrefixes) {
    for (std::size_t at = FindExact(text, prefix); at != npos; at = FindExact(text, prefix, at + 1))
      places.push_back(at);
  }
  std::sort(places.begin(), places.end());
  return places;
}

// The prefix places once `length` characters at `at` are erased: those inside or across
// the erased text go, those after it move back, and one may now span the join.
void ErasePlaces(const std::string& text, std::vector<std::size_t>& places, std::size_t at,
                 std::size_t length) {
  std::vector<std::size_t> kept;
  for (const std::size_t place : places) {
    if (place + kCouplePrefixLength <= at) kept.push_back(place);
    if (place >= at + length) kept.push_back(place - length);
  }
  const std::size_t spanStart = at < kCouplePrefixLength ? 0 : at - kCouplePrefixLength + 1;
  for (std::size_t place = spanStart; place < at; ++place) {
    if (CouplePrefixAt(text, place)) kept.push_back(place);
  }
  std::sort(kept.begin(), kept.end());
  places = std::move(kept);
}

void RemoveUnfilledTreeLinks(std::string& text) {
  for (const std::string_view marker : {"husbhref", "wifehref"}) {
    const std::size_t at = FindExact(text, marker);
    if (at == npos) continue;
    const std::size_t link =
        FindExact(text, "<A HREF", at < kTreeLinkReach ? 0 : at - kTreeLinkReach);
    const std::size_t end = link < at ? FindExact(text, "</A>", link) : npos;
    if (end != npos) text.erase(link, end + 4 - link);
  }
}

// Children rows nobody filled: a pair whose second child is missing ends in a blank cell,
// and from a missing first child on every row goes.
void CutUnfilledChildRows(std::string& text) {
  std::size_t name = FindExact(text, "chilname");
  if (name == npos) return;
  if (const long slot = SlotOfChildName(text, name); slot > 0 && slot % 2 == 0) {
    const std::size_t row = FindExact(text, ChildRowComment(slot));
    const std::size_t cell = row == npos ? npos : FindExact(text, "</SUP></TD>", row);
    const std::size_t end = cell == npos ? npos : FindExact(text, "</TR>", cell);
    if (end != npos) text.replace(cell + 11, end - cell - 11, kChildSpacer);
  }
  name = FindExact(text, "chilname");
  if (name == npos) return;
  if (const long slot = SlotOfChildName(text, name); slot > 0 && slot % 2 == 1) {
    const std::size_t row = FindExact(text, ChildRowComment(slot));
    const std::size_t last = row == npos ? npos : FindExact(text, "<!--23-->", row);
    const std::size_t end = last == npos ? npos : FindExact(text, "</TR>", last);
    if (end != npos && row >= 4) text.erase(row - 4, end + 5 - (row - 4));
  }
}

// A child without an own family: the link and its connector become the blank image.
void UnlinkChildrenWithoutFamily(std::string& text) {
  for (std::size_t at = FindExact(text, "chilhref"); at != npos;
       at = FindExact(text, "chilhref", at)) {
    const std::size_t connector = FindExact(text, "f8.gif", at);
    if (at < kLinkLead || connector == npos) break;
    const std::size_t link = at - kLinkLead;
    text.replace(link, connector + 2 - link, "<IMG SRC=\"bg");
    const std::size_t close = FindExact(text, "</A>", link);
    if (close != npos) text.erase(close, 4);
    at = link;
  }
}

// The length of the slot code at pos: one character, or "_36_" beyond the letters.
std::size_t SlotCodeLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] != '_') return 1;
  const std::size_t close = text.find('_', pos + 1);
  return close == npos ? 1 : close + 1 - pos;
}

void EraseLeftoverChildMarkers(std::string& text) {
  for (const std::string_view field : kChildFields) {
    for (std::size_t at = FindExact(text, field); at != npos; at = FindExact(text, field, at)) {
      text.erase(at, field.size() + SlotCodeLength(text, at + field.size()));
    }
  }
}

void RemoveUnfilledOtherSpouses(std::string& text) {
  for (const std::string_view marker : {"husbotherspouse", "wifeotherspouse"}) {
    const std::size_t at = FindExact(text, marker);
    const std::size_t end = at == npos ? npos : FindExact(text, "</SUP>", at);
    if (end != npos && at >= kLinkLead) text.erase(at - kLinkLead, end - (at - kLinkLead));
  }
}

}  // namespace

// Every couple marker starts with "husb" or "wife", so the first occurrence
// of one is the first of those places where it stands: the places are found in one scan of
// the page and kept up to date as markers go, instead of a scan of the page per marker.
void EraseLeftoverCoupleMarkers(std::string& text) {
  std::vector<std::string> markers;
  for (const auto& fields : {std::span(kGrandparentFields), std::span(kSpouseFields)}) {
    for (const std::string_view prefix : kCouplePrefixes) {
      for (const std::string_view field : fields) markers.push_back(Marker(prefix, field));
    }
  }
  std::vector<std::size_t> places = CouplePrefixPlaces(text);
  for (const std::string& marker : markers) {
    const auto found = std::find_if(places.begin(), places.end(), [&](std::size_t at) {
      return text.compare(at, marker.size(), marker) == 0;
    });
    if (found == places.end()) continue;
    const std::size_t at = *found;
    text.erase(at, marker.size());
    ErasePlaces(text, places, at, marker.size());
  }
}

void InsertSpousePhoto(std::string& text, Spouse who, std::string_view link) {
  if (link.empty()) return;
  const std::size_t from = IconSearchStart(text, who);
  if (from == npos) return;
  const std::string lead = who == Spouse::Wife ? "&nbsp;&nbsp;" : "";
  InsertAfter(text, kPhotoPlace, from, lead + std::string(link) + "&nbsp;&nbsp;");
}

void PruneDescTreePage(const Run& run, const GroupStates& states, long family, bool chrFallback,
                       std::string& text) {
  if (chrFallback) {
    ReplaceEvery(text, "Born:&nbsp;Chr.", "Chr.:&nbsp;", LetterCase::Exact);
  }
  InsertSpouseIcons(run, states, text, family, Spouse::Husband);
  InsertSpouseIcons(run, states, text, family, Spouse::Wife);
  UnlinkUnknownFathers(text);
  CollapseUnknownParents(text);
  EraseLeftoverCoupleMarkers(text);
  RemoveUnfilledTreeLinks(text);
  CutUnfilledChildRows(text);
  UnlinkChildrenWithoutFamily(text);
  EraseLeftoverChildMarkers(text);
  RemoveUnfilledOtherSpouses(text);
}

void GroupTreePrune(Run& run, const GroupStates& states) {
  FileGroupPages(run, states);
}

}  // namespace kinweave
