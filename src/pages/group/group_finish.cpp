// After the third pass: the spouses' icons, the removal of every element nobody filled,
// the section anchors, and the filing of five families to a block file.
#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/tables.h"
#include "pages/group/desc_tree_page.h"
#include "pages/group/group_page.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/photos/photo_queries.h"
#include "pages/tree/tree_queries.h"
#include "run/ascii_case.h"
#include "run/error_policy.h"
#include "run/progress.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr std::size_t kTreeLinkElement = 51, kTreeLinkLead = 9;
constexpr std::size_t kOtherSpouseElement = 56, kOtherSpouseLead = 10;
constexpr std::size_t kGrandparentElement = 39, kGrandparentLead = 23;
constexpr std::size_t kChildRowLead = 41;
constexpr std::size_t kChildLinkLead = 10;
constexpr std::size_t kBgcolorAttribute = 18;  // BGCOLOR="#RRGGBB">

// Erases `length` characters that begin `lead` characters before the first exact marker
// at or after `from`; returns where the erased text began, or npos when nothing was erased.
std::size_t EraseElementFrom(std::string& text, std::string_view marker, std::size_t lead,
                             std::size_t length, std::size_t from) {
  const std::size_t at = FindExact(text, marker, from);
  if (at == std::string::npos || at < lead) return std::string::npos;
  text.erase(at - lead, length);
  return at - lead;
}

// The same for the first marker of the page.
bool EraseElement(std::string& text, std::string_view marker, std::size_t lead,
                  std::size_t length) {
  return EraseElementFrom(text, marker, lead, length, 0) != std::string::npos;
}

// Erases the element of each marker in turn, the first left each time, until none is left.
// The text before an erased element stays as it was and held no marker, so the next is
// looked for only from where a marker could now begin.
void EraseEveryElement(std::string& text, std::string_view marker, std::size_t lead,
                       std::size_t length) {
  for (std::size_t from = 0;;) {
    const std::size_t erased = EraseElementFrom(text, marker, lead, length, from);
    if (erased == std::string::npos) return;
    from = erased >= marker.size() ? erased - marker.size() + 1 : 0;
  }
}

// Children without a family of their own: each "chilhref" link loses its opening (from
// the ">" before "<A HREF=" through the quote after the marker) and the "</A>" after it,
// in one pass over the page.
void UnlinkChildrenWithoutFamily(std::string& text) {
  std::size_t at = FindExact(text, "chilhref");
  if (at == std::string::npos) return;
  std::string kept;
  kept.reserve(text.size());
  std::size_t copied = 0;
  for (; at != std::string::npos; at = FindExact(text, "chilhref", copied)) {
    const std::size_t quote = text.find('"', at);
    if (at < copied + kChildLinkLead || quote == std::string::npos) break;
    kept.append(text, copied, at - kChildLinkLead - copied);
    const std::size_t close = FindNoCase(text, "</A>", quote + 1);
    if (close == std::string::npos) {
      copied = quote + 1;
      break;
    }
    kept.append(text, quote + 1, close - quote - 1);
    copied = close + 4;
  }
  kept.append(text, copied, std::string::npos);
  text = std::move(kept);
}

// The note and source icons of one spouse, after the end of the spouse's name line.
void InsertSpouseIcons(const Run& run, const GroupStates& states, std::string& text,
                       const SpouseLinks& links, Spouse who) {
  const std::string icons =
      SpouseNoteIcons(run, states, links) + SpouseSourceIcons(run, states, links);
  if (icons.empty()) return;
  std::size_t lineEnd = std::string::npos;
  if (who == Spouse::Husband) {
    const std::size_t first = FindNoCase(text, "</A>");
    if (first != std::string::npos) lineEnd = FindNoCase(text, "</A>", first + 4);
  } else {
    const std::size_t label = FindNoCase(text, "Wife");
    if (label != std::string::npos) lineEnd = FindNoCase(text, "</A>", label);
  }
  if (lineEnd != std::string::npos) text.insert(lineEnd + 4, icons);
}

// The photo icon of one spouse, after the end of the name ("</B>") that follows the
// spouse's label.
void InsertSpousePhotoIcon(const Run& run, const GroupStates& states, std::string& text,
                           const SpouseLinks& links, Spouse who) {
  const std::string link = PhotoIconLink(run, states.photos, links.PhotoHolder);
  if (link.empty()) return;
  const std::size_t label = FindExact(text, who == Spouse::Husband ? "Husband" : "Wife");
  const std::size_t nameEnd = label == std::string::npos ? label : FindExact(text, "</B>", label);
  if (nameEnd != std::string::npos)
    text.insert(nameEnd + 4, "&nbsp;&nbsp;" + link + "&nbsp;&nbsp;");
}

// The length of the field name that follows a spouse prefix at `at`, 0 when none does.
std::size_t SpouseFieldAfter(std::string_view text, std::size_t at) {
  static constexpr std::string_view kFields[] = {"name", "birtdate", "deatdate", "birtplac",
                                                 "deatplac"};
  for (const std::string_view field : kFields) {
    if (EqualNoCase(text.substr(at, field.size()), field)) return field.size();
  }
  return 0;
}

// Deletes every unfilled name, date and place marker of either spouse (any case), in
// one pass over the page for each spouse prefix.
void EraseSpouseMarkers(std::string& text) {
  for (const std::string_view prefix : {"wife", "husb"}) {
    std::string kept;
    std::size_t copied = 0;
    for (std::size_t at = FindNoCase(text, prefix); at != std::string::npos;
         at = FindNoCase(text, prefix, at)) {
      const std::size_t field = SpouseFieldAfter(text, at + prefix.size());
      if (field == 0) {
        ++at;
        continue;
      }
      if (kept.empty()) kept.reserve(text.size());
      kept.append(text, copied, at - copied);
      copied = at + prefix.size() + field;
      at = copied;
    }
    if (copied == 0) continue;
    kept.append(text, copied, std::string::npos);
    text = std::move(kept);
  }
}

void RemoveUnfilled(std::string& text) {
  for (const char* href : {"husbhref", "wifehref"}) {
    EraseElement(text, href, kTreeLinkLead, kTreeLinkElement);
  }
  for (const char* other : {"husbother", "wifeother"}) {
    EraseEveryElement(text, other, kOtherSpouseLead, kOtherSpouseElement);
  }
  EraseSpouseMarkers(text);
  for (const char* grandparent : {"husbfathname", "husbmothname", "wifefathname", "wifemothname"}) {
    EraseElement(text, grandparent, kGrandparentLead, kGrandparentElement);
  }
  const std::size_t unfilledRow = FindExact(text, "chilname");
  const std::size_t footer = FindNoCase(text, "<CENTER><A HREF=");
  if (unfilledRow != std::string::npos && unfilledRow >= kChildRowLead &&
      footer != std::string::npos && footer > unfilledRow) {
    text.erase(unfilledRow - kChildRowLead, footer - (unfilledRow - kChildRowLead));
  }
  UnlinkChildrenWithoutFamily(text);
}

void FinishClassicPage(const Run& run, const GroupStates& states, long family, bool chrFallback,
                       std::string& text) {
  if (chrFallback) ReplaceEvery(text, "Born: Chr.", "Chr.:", LetterCase::Exact);
  for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
    const SpouseLinks& links = states.group.Links(who)[family];
    InsertSpouseIcons(run, states, text, links, who);
    InsertSpousePhotoIcon(run, states, text, links, who);
  }
  RemoveUnfilled(text);
}

// A family's page finished as its section of the block file: the finisher's changes, the
// footer's tree link without tree pages, and the section's own anchor name.
void FinishSection(const Run& run, const GroupStates& states, const BlockFinish& finish,
                   long family, std::string& text) {
  finish.finish(run, states, family, finish.chrFallback, text);
  // Without tree pages the footer's tree link keeps only its text.
  if (!TreePagesOn(states.trees)) UnwrapLink(text, "tp1.htm");
  ReplaceEvery(text, "\"head\"", "\"head" + std::to_string(family % 5) + "\"");
}

// Joins the sections of one block file into one document: from each "</BODY>" through
// the next section's body tag (its BGCOLOR, looked for after its "<BODY", which no
// outside text can hold).
void JoinSections(std::string& text) {
  int sections = 0;
  for (std::size_t at = FindExact(text, "</BODY>"); at != std::string::npos && sections < 5;
       at = FindExact(text, "</BODY>", at + 1)) {
    ++sections;
  }
  for (int i = 1; i < sections; ++i) {
    const std::size_t end = FindExact(text, "</BODY>");
    const std::size_t body = end == std::string::npos ? end : FindExact(text, "<BODY", end + 1);
    const std::size_t next = body == std::string::npos ? body : FindExact(text, "BGCOLOR=", body);
    if (end == std::string::npos || next == std::string::npos) break;
    text.erase(end, next + kBgcolorAttribute - end);
  }
}

// The fills of the pages of the families of one block of five, in family order.
using Sections = std::vector<std::pair<long, GroupPageFills>>;

// A block file of five families' sections: each made from its fills, finished and followed
// by CR LF, the sections joined into one document and the unused link markers cleared. The
// fills that fail and are counted add to faults.
std::string BlockPage(const Run& run, const GroupStates& states, const BlockFinish& finish,
                      Sections& sections, long& faults) {
  std::string block;
  for (auto& section : sections) {
    const long family = section.first;
    Guarded(finish.code, [&] {
      std::string text = GroupPageFromFills(std::move(section.second), faults);
      FinishSection(run, states, finish, family, text);
      block += text;
    });
    block += "\r\n";
  }
  Guarded(codes::kGroupHeadPrune, [&] {
    JoinSections(block);
    ReplaceEvery(block, "<!emailaddr>", "");
    ReplaceEvery(block, "<!homeaddr>", "");
  });
  PageStore::EndRewrite(block);
  return block;
}

// The page writer takes a block while fewer bytes than this wait for it; beyond, the
// block is made here (or, during the third pass, left for later).
constexpr std::size_t kHandOverBytes = std::size_t{2} << 20;

// Takes the fills of the pages of the families of block.
Sections TakeSections(Run& run, const GroupStates& states, long block) {
  Sections sections;
  const long rows = static_cast<long>(run.families().rows());
  for (long family = std::max(block, 1L); family < std::min(block + 5, rows); ++family) {
    if (states.group.GroupPageWritten[family] != 1) continue;
    sections.emplace_back(family, std::move(states.group.PageFills[family]));
    states.group.PageFills[family] = GroupPageFills{};
  }
  return sections;
}

}  // namespace

BlockFinish GroupBlockFinish(const Run& run) {
  if (DescTreeFormat(run)) {
    return {codes::kGroupTreePrune, PruneDescTreePage, run.ChrFallbackUsed == 1};
  }
  return {codes::kGroupPageFinish, FinishClassicPage, run.ChrFallbackUsed == 1};
}

bool FileGroupBlock(Run& run, const GroupStates& states, long block, BlockUrgency urgency) {
  GroupFiling& filing = states.group.filing;
  const auto index = static_cast<std::size_t>(block / 5);
  if (index < filing.filed.size() && filing.filed[index]) return true;
  const bool toWriter = run.pages.WriterBacklog() < kHandOverBytes;
  if (!toWriter && urgency == BlockUrgency::MayWait) return false;
  if (index < filing.filed.size()) filing.filed[index] = true;
  const BlockFinish finish = GroupBlockFinish(run);
  Guarded(finish.code, [&] {
    Sections sections = TakeSections(run, states, block);
    if (sections.empty()) return;
    // What the block's pages hold when made, about: the writer's queue counts it.
    const std::size_t bytes = sections.size() * states.group.templateText.size();
    const std::string name = GroupPageName(block, run.PageExtension);
    if (!toWriter) {
      long faults = 0;
      std::string& page = run.pages.Create(name);
      page = BlockPage(run, states, finish, sections, faults);
      run.ConversionFlagCount += faults;
      run.pages.WriteOut(name);
      return;
    }
    run.pages.WriteOutNew(
        name,
        [&run, states, finish, sections = std::move(sections)](std::string& text) mutable {
          long faults = 0;
          text = BlockPage(run, states, finish, sections, faults);
          run.ConversionFlagCount += faults;
        },
        bytes);
  });
  return true;
}

void FileGroupPages(Run& run, const GroupStates& states) {
  Guarded(GroupBlockFinish(run).code, [&] {
    long visited = 0;
    const long families = std::max<long>(run.FamilyCount, 1);
    const long rows = static_cast<long>(run.families().rows());
    for (long block = 0; block < rows; block += 5) {
      run.ui.ProcessEvents();
      for (long family = std::max(block, 1L); family < std::min(block + 5, rows); ++family) {
        if (states.group.GroupPageWritten[family] == 1) ++visited;
      }
      SetProgress(run, static_cast<int>(std::min<long>(99, 93 + 6 * visited / families)));
      FileGroupBlock(run, states, block, BlockUrgency::Now);
    }
    SetProgress(run, 100);
  });
}

void GroupPageFinish(Run& run, const GroupStates& states) {
  FileGroupPages(run, states);
}

}  // namespace kinweave
