// The third pass puts each individual's entry on its letter page, counts its surname and,
// the first time a page is touched, gives it its title, caption and letter bars.
#include <array>
#include <charconv>

#include "gedcom/tables.h"
#include "gedcom/text_decoder.h"
#include "pages/group/group_queries.h"
#include "pages/html_encoders.h"
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/index/index_text.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/site_links.h"
#include "pages/tree/tree_queries.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

constexpr std::size_t kIndexBlockReach = 125;

struct RankedPerson {
  Long rank = 0;
  int group = kOtherGroup;
};

// The rank and letter group of the current individual, from the slot that holds it.
RankedPerson FindRank(const Run& run, const IndexStates& states) {
  const IndexState& state = states.index;
  const long person = run.current.CurrentPerson;
  if (person <= 0 || static_cast<std::size_t>(person) >= state.slotHolding.size() ||
      state.slotHolding[person] == 0) {
    throw RunError(kErrIndexOutOfRange, "individual without a rank");
  }
  const long slot = state.slotHolding[person];
  const PersonTable& p = *run.personTable;
  return {p.ParsePosition[slot], LetterGroupOf(p.SurnameInitial[slot])};
}

// Counts the surname; true when it is new to the table.
bool CountSurname(IndexState& state, const std::string& surname) {
  const auto [row, added] = state.surnameRow.try_emplace(surname, state.SurnameTable.size());
  if (added) {
    state.SurnameTable.push_back({surname, 1});
    return true;
  }
  Increment(state.SurnameTable[row->second].count);
  return false;
}

// The text of the master index page's first letter bar.
std::string AlphabetBar(const Run& run) {
  const std::string& master = run.pages.Read(MasterIndexPageName(run.PageExtension));
  const std::size_t open = FindNoCase(master, "<PRE>");
  const std::size_t close = open == std::string::npos ? open : FindNoCase(master, "</PRE>", open);
  if (close == std::string::npos) throw RunError(kErrInvalidArgument, "no letter bar");
  return master.substr(open + 5, close - open - 5);
}

std::string GroupCaption(int group) {
  return group == kOtherGroup ? std::string("Other") : std::string(1, FileLetter(group) - 32);
}

// The page's title names its letter, never one of the people on it (who may be private).
std::string GroupTitle(int group) {
  return group == kOtherGroup ? std::string("Other surnames")
                              : "Surnames beginning with " + GroupCaption(group);
}

std::size_t LinesSize(const LetterPage& page) {
  std::size_t size = 0;
  for (const std::string& line : page.lines) size += line.size();
  return size;
}

// The first-touch additions, made on copies of the page's head and tail: title, caption
// with its index link, and the letter bar above the entries and above the bottom links.
void FirstTouch(const Run& run, int group, std::string& head, std::string& tail,
                std::size_t linesSize) {
  const std::string bar = AlphabetBar(run);
  const std::size_t pre = FindNoCase(head, "<pre>");
  if (pre == std::string::npos) throw RunError(kErrInvalidArgument, "no <pre> in the head");
  std::string top = head.substr(0, pre + 5);
  const std::string below = head.substr(pre + 5);
  ReplaceEvery(top, "when", run.runDate.mediumForm);
  ReplaceEvery(top, ">title<", ">" + GroupTitle(group) + "<");
  const std::string caption =
      GroupCaption(group) + "&nbsp;&nbsp;Surnames</FONT></CENTER><CENTER><A HREF=\"" +
      MasterIndexPageName(run.PageExtension) + "\"><FONT SIZE=\"-1\">INDEX</FONT></A>" +
      SearchLink(run) + "</CENTER>";
  for (std::size_t at = top.find("NAMES</FONT></CENTER>"); at != std::string::npos;
       at = top.find("NAMES</FONT></CENTER>", at + caption.size())) {
    top.replace(at, 21, caption);
  }
  // ">INDEX<" is searched in the rest of the page after "<pre>", the block before it
  // from 125 characters before it on; neither is ever in the entries.
  const std::size_t index = tail.find(">INDEX<");
  const std::size_t restBeforeTail = below.size() + linesSize;
  if (index == std::string::npos || restBeforeTail + index < kIndexBlockReach) {
    throw RunError(kErrInvalidArgument, "no index link after the entries");
  }
  const std::size_t from = index > kIndexBlockReach ? index - kIndexBlockReach : 0;
  const std::size_t block = tail.find("<PRE><CENTER><A HREF=", from);
  if (block == std::string::npos) throw RunError(kErrInvalidArgument, "no link block");
  tail.insert(block,
              "<CENTER><HR  NOSHADE SIZE=1></CENTER><PRE><CENTER>" + bar + "</CENTER></PRE>");
  head = top + "<CENTER>" + bar + "</CENTER><HR  NOSHADE SIZE=1>" + below;
}

std::string FamilyLink(const Run& run, long family) {
  if (family == 0) return {};
  return "<A HREF=\"" + GroupPageLink(family, run.PageExtension) + "\">";
}

// The individual's cell in the first tree that holds it; tree 0 when none does.
IndexEntry::TreeCell FirstTreeCell(const IndexStates& states, long person) {
  for (int tree = 1; tree <= 4; ++tree) {
    if (const long position = TreePositionOf(states.trees, person, tree); position != 0) {
      return {tree, TreePageOf(states.trees, person, tree), position};
    }
  }
  return {};
}

// The link to the individual's place in the first tree that holds it.
std::string TreeLink(const Run& run, const IndexEntry::TreeCell& cell) {
  if (cell.tree == 0) return {};
  const std::string icon = cell.tree == 1 ? "gt.gif" : "g" + std::to_string(cell.tree) + ".gif";
  return "<A HREF=\"" + TreePageName(cell.tree, cell.page, run.PageExtension) + "#ahn" +
         std::to_string(cell.position) + "treeanchor\"><IMG SRC=\"" + icon +
         "\" ALT=\"Ancestor tree\" BORDER=0></A> ";
}

std::string EntryLine(const Run& run, const IndexEntry& links, bool newSurname) {
  const CurrentRecord& c = run.current;
  const std::string tree = TreeLink(run, links.treeCell);
  const std::string family = FamilyLink(run, links.family);
  std::string line;
  if (newSurname) line += "<A NAME=\"" + EncodeAnchorName(c.Surname) + "\"></A>";
  line += family + EncodeText(c.Surname + ", " + c.GivenName1 + " " + c.GivenName2);
  line += family.empty() ? "  " : "</A>  ";
  line += tree;
  if (!c.BirthDateText.empty() || !c.DeathDateText.empty()) {
    line += "( " + EncodeText(c.BirthDateText + " - " + c.DeathDateText) + ")";
  }
  return line;
}

bool IsPlaceholder(const std::string& line, Long rank) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), rank);
  const std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
  const std::string_view text(line);
  return text.size() == number.size() + 5 && text.starts_with("--") && text.ends_with("--\n") &&
         text.substr(2, number.size()) == number;
}

void PutEntry(Run& run, const IndexStates& states) {
  const RankedPerson ranked = FindRank(run, states);
  IndexState& state = states.index;
  LetterPage& page = state.letterPages[ranked.group];
  // The surname is counted only with an entry on the page, so that the surname pages link
  // to no anchor that is missing.
  const bool newSurname = !state.surnameRow.contains(run.current.Surname);
  if (page.lines.empty()) throw RunError(kErrFileNotFound, "letter page never written");
  // A rank slot that another record with the same identifier filled may be filed under
  // another letter: the entry would sit where no surname link looks for it.
  if (LetterGroupOf(FoldToBaseLetters(run.current.Surname)) != ranked.group) {
    throw RunError(kErrIndexOutOfRange, "rank filed under another letter");
  }
  // A rank whose placeholder is not on the page (or no longer) changes nothing.
  const long line = static_cast<long>(ranked.rank) - page.firstRank;
  if (line < 0 || line >= static_cast<long>(page.lines.size())) return;
  if (!IsPlaceholder(page.lines[line], ranked.rank)) return;
  const long person = run.current.CurrentPerson;
  IndexEntry links{ranked.rank, LinkedFamilyOf(run, states.group, person),
                   FirstTreeCell(states, person)};
  std::string entry = EntryLine(run, links, newSurname) + '\n';
  if (page.surnames.size() < page.lines.size()) page.surnames.resize(page.lines.size());
  // Everything is built before the page changes, so a failure leaves it as it was.
  if (!page.touched) {
    std::string head = page.head;
    std::string tail = page.tail;
    FirstTouch(run, ranked.group, head, tail, LinesSize(page));
    page.head = std::move(head);
    page.tail = std::move(tail);
    page.touched = true;
  }
  page.lines[line] = std::move(entry);
  page.surnames[line] = run.current.Surname;
  ++page.writes;
  state.lastEntry = links;
  CountSurname(state, run.current.Surname);
}

}  // namespace

void NamePageIn(Run& run, const IndexStates& states) {
  run.ui.ProcessEvents();
  states.index.lastEntry = IndexEntry{};
  try {
    PutEntry(run, states);
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception&) {
    ++run.ConversionFlagCount;
  }
}

const IndexEntry* WrittenIndexEntry(const IndexState& index) {
  const IndexEntry& entry = index.lastEntry;
  return entry.rank == 0 ? nullptr : &entry;
}

namespace {

// Takes out the ranks that no entry filled (an entry that failed, counted as a conversion
// flag where it failed; records sharing one identifier, which share one entry), so that no
// placeholder is left on the page, and sets each surname apart from the one before it by
// a blank line.
LetterPage FinishedLines(const LetterPage& page) {
  LetterPage finished = page;
  finished.lines.clear();
  const std::string* previous = nullptr;
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    if (IsPlaceholder(page.lines[i], page.firstRank + static_cast<Long>(i))) continue;
    const std::string* surname = i < page.surnames.size() ? &page.surnames[i] : nullptr;
    if (previous != nullptr && surname != nullptr && *surname != *previous) {
      finished.lines.emplace_back("\n");
    }
    finished.lines.push_back(page.lines[i]);
    previous = surname;
  }
  return finished;
}

}  // namespace

void WriteLetterPages(Run& run, const IndexState& index) {
  for (int group = 0; group < kLetterGroups; ++group) {
    const LetterPage& page = index.letterPages[group];
    if (page.lines.empty()) continue;
    std::string text = LetterPageText(FinishedLines(page));
    for (long write = 0; write < page.writes; ++write) text += "\r\n";
    run.pages.Write(LetterPageName(FileLetter(group), run.PageExtension), text);
  }
}

}  // namespace kinweave
