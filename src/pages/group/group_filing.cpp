// Filing group pages into their block files during the third pass, as soon as no later
// third-pass fill can change them, so that the page writer's thread finishes and writes
// them while the main thread reads on.
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "gedcom/child_lists.h"
#include "gedcom/tables.h"
#include "pages/group/group_page.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "run/run.h"

namespace kinweave {
namespace {

template <class Visit>
void ForEachFamilyOf(const PersonTable& p, long person, Visit& visit) {
  const auto& families = p.SpouseFamily[person];
  for (long k = 1; k <= families.LastSlot(); ++k) {
    if (const long family = families[k]; family != 0) visit(family);
  }
}

// Every family page that the third-pass fills of person x can load, and some more: the
// families of the children of x's families (x as grandparent), the other families of the
// partners in x's families (other spouses), the families x is a child of (child rows) and,
// with descendant trees, those of the partners in x's first own family (their spouse).
template <class Visit>
void ForEachPageTouched(const Run& run, long x, Visit visit) {
  const PersonTable& p = *run.personTable;
  const FamilyTable& f = *run.familyTable;
  auto eachOwnFamily = [&](long family) {
    const auto& children = f.Children[family];
    for (long slot = 1; slot <= children.LastSlot(); ++slot) {
      if (const long child = children[slot]; child != 0) ForEachFamilyOf(p, child, visit);
    }
    for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
      if (const long partner = f.Partner(who)[family]; partner != 0) {
        ForEachFamilyOf(p, partner, visit);
      }
    }
  };
  ForEachFamilyOf(p, x, eachOwnFamily);
  for (const long parents : p.ChildOfFamilies[x]) visit(parents);
  if (!DescTreeFormat(run)) return;
  const long own = FirstOwnFamily(p, f, x);
  if (own == 0) return;
  for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
    if (const long partner = f.Partner(who)[own]; partner != 0) {
      for (const long parents : p.ChildOfFamilies[partner]) visit(parents);
    }
  }
}

// Files block once none of its pages is open any more; while the page writer is busy the
// block waits its turn behind those already waiting.
void FileWhenClosed(Run& run, const GroupStates& states, std::size_t block) {
  GroupFiling& filing = states.group.filing;
  if (filing.openPages[block] != 0) return;
  if (!filing.waiting.empty() ||
      !FileGroupBlock(run, states, static_cast<long>(block * 5), BlockUrgency::MayWait)) {
    filing.waiting.push_back(block);
  }
}

// Files the blocks that wait, in order, while the page writer has room.
void FileWaitingBlocks(Run& run, const GroupStates& states) {
  std::deque<std::size_t>& waiting = states.group.filing.waiting;
  while (!waiting.empty() && FileGroupBlock(run, states, static_cast<long>(waiting.front() * 5),
                                            BlockUrgency::MayWait)) {
    waiting.pop_front();
  }
}

}  // namespace

void PlanGroupFiling(Run& run, const GroupStates& states) {
  GroupFiling& filing = states.group.filing;
  filing = GroupFiling{};
  const std::vector<Integer>& order = run.persons().FileOrder;
  const std::size_t families = run.families().rows();
  std::vector<std::size_t> lastTurn(families, 0);
  for (std::size_t turn = 1; turn <= order.size(); ++turn) {
    ForEachPageTouched(run, order[turn - 1], [&](long family) {
      if (family > 0 && static_cast<std::size_t>(family) < families) lastTurn[family] = turn;
    });
  }
  const std::size_t blocks = (families + 4) / 5;
  filing.openPages.assign(blocks, 0);
  filing.filed.assign(blocks, false);
  for (std::size_t family = 1; family < families; ++family) {
    if (states.group.GroupPageWritten[static_cast<long>(family)] != 1 || lastTurn[family] == 0) {
      continue;
    }
    filing.lastTurns.emplace_back(lastTurn[family], static_cast<long>(family));
    ++filing.openPages[family / 5];
  }
  std::sort(filing.lastTurns.begin(), filing.lastTurns.end());
  filing.active = true;
  for (std::size_t block = 0; block < blocks; ++block) FileWhenClosed(run, states, block);
}

void FileFinishedGroupBlocks(Run& run, const GroupStates& states) {
  GroupFiling& filing = states.group.filing;
  if (!filing.active) return;
  const std::vector<Integer>& order = run.persons().FileOrder;
  // Pages are known to be finished only while the pass takes the persons in the order the
  // plan assumed; otherwise the rest wait for the end of the pass.
  if (filing.turn >= order.size() || order[filing.turn] != run.current.CurrentPerson) {
    filing.active = false;
    return;
  }
  ++filing.turn;
  if (!filing.waiting.empty()) FileWaitingBlocks(run, states);
  for (; filing.nextLast < filing.lastTurns.size() &&
         filing.lastTurns[filing.nextLast].first == filing.turn;
       ++filing.nextLast) {
    const auto block = static_cast<std::size_t>(filing.lastTurns[filing.nextLast].second / 5);
    --filing.openPages[block];
    FileWhenClosed(run, states, block);
  }
}

}  // namespace kinweave
