// The rank order of the individuals named in the first pass, and the range of ranks that
// each letter group's page holds.
#include <algorithm>

#include "gedcom/tables.h"
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/index/index_text.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

// Whether rank slot a may stay before slot b. Keys compare as text; a surname initial
// outside a..z belongs to the Other page, whose ranks must come first, so such an initial
// whose key would sort after z (codes 123 to 176) is put first too. For every other
// initial this is the plain key comparison.
bool InOrder(const PersonTable& p, long a, long b) {
  const bool otherA = p.SurnameInitial[a] == "?";
  const bool otherB = p.SurnameInitial[b] == "?";
  if (otherA != otherB) return otherA;
  return p.NameKey[a] <= p.NameKey[b];
}

void SwapSlots(PersonTable& p, long a, long b) {
  std::swap(p.NameKey[a], p.NameKey[b]);
  std::swap(p.SurnameInitial[a], p.SurnameInitial[b]);
  std::swap(p.RankParsePosition[a], p.RankParsePosition[b]);
}

// Shell sort over positions 1..n, gaps n/2 halved down to 1; the exact sequence of
// comparisons fixes the order of equal keys.
void SortRankSlots(PersonTable& p, long n) {
  for (long gap = n / 2; gap >= 1; gap /= 2) {
    for (long i = gap; i <= n - 1; ++i) {
      for (long j = i - gap + 1; j >= 1; j -= gap) {
        if (InOrder(p, p.RankList[j], p.RankList[j + gap])) break;
        SwapSlots(p, p.RankList[j], p.RankList[j + gap]);
      }
    }
  }
}

// For each individual, the first individual number whose slot holds it, so that the
// third pass finds a rank without searching every slot.
void IndexSlots(const PersonTable& p, IndexState& state) {
  state.slotHolding.assign(p.rows(), 0);
  for (long i = 1; i < static_cast<long>(p.rows()); ++i) {
    const long holder = p.RankList[p.RankParsePosition[i]];
    if (holder != 0 && state.slotHolding[holder] == 0) state.slotHolding[holder] = i;
  }
}

}  // namespace

void NameRankIndex(Run& run, IndexState& index) {
  Guarded(codes::kNameRankIndex, [&] {
    PersonTable& p = run.persons();
    SortRankSlots(p, run.NamedCount);
    IndexSlots(p, index);
  });
}

void ComputeLetterRanges(const Run& run, IndexState& state) {
  const PersonTable& p = *run.personTable;
  state.LetterLastRank.fill(0);
  for (long rank = 1; rank <= run.NamedCount; ++rank) {
    state.LetterLastRank[LetterGroupOf(p.SurnameInitial[p.RankList[rank]])] = rank;
  }
  state.letterPages[kOtherGroup].firstRank = 1;
  long start = state.LetterLastRank[kOtherGroup] + 1;
  long previousEnd = state.LetterLastRank[kOtherGroup];
  for (int group = 0; group < kOtherGroup; ++group) {
    if (group > 0) start = std::max(start, previousEnd + 1);
    state.letterPages[group].firstRank = start;
    previousEnd = state.LetterLastRank[group];
  }
}

}  // namespace kinweave
