// The rank order of the individuals named in the first pass, and the range of ranks that
// each letter group's page holds.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gedcom/tables.h"
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/index/index_text.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

// What a row holds during the sort: the number its key sorts by, and the row whose name
// key, initial and parse position it holds.
struct HeldKey {
  std::uint32_t order;
  Integer from;
};

// The rows that slots 1..n name, each once.
std::vector<Integer> SlotRows(const PersonTable& p, long n) {
  std::vector<Integer> rows;
  rows.reserve(static_cast<std::size_t>(std::max(n, 0L)));
  for (long k = 1; k <= n; ++k) rows.push_back(p.RankList[k]);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Each slot row's key as a number that compares as the rows do: keys compare as text; a
// surname initial outside a..z belongs to the Other page, whose ranks must come first, so
// such an initial whose key would sort after z (codes 123 to 176) is put first too. Equal
// keys get equal numbers, so sorting the numbers makes exactly the comparisons and swaps
// that sorting the texts would.
std::vector<HeldKey> HeldKeys(const PersonTable& p, std::vector<Integer> rows) {
  std::sort(rows.begin(), rows.end(),
            [&](Integer a, Integer b) { return p.NameKey[a] < p.NameKey[b]; });
  std::vector<HeldKey> held(p.rows(), HeldKey{0, 0});
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && p.NameKey[rows[i - 1]] != p.NameKey[rows[i]]) ++rank;
    held[static_cast<std::size_t>(rows[i])] = {rank, rows[i]};
  }
  const std::uint32_t otherFirst = rank + 1;
  for (const Integer row : rows) {
    if (p.SurnameInitial[row] != "?") held[static_cast<std::size_t>(row)].order += otherFirst;
  }
  return held;
}

// Shell sort over positions 1..n, gaps n/2 halved down to 1, swapping what the slots' rows
// hold; the exact sequence of comparisons fixes the order of equal keys. The rows' name
// keys, initials and parse positions then move once to where the sort put them.
void SortRankSlots(PersonTable& p, long n) {
  const std::vector<Integer> rows = SlotRows(p, n);
  std::vector<HeldKey> held = HeldKeys(p, rows);
  auto at = [&](long slot) -> HeldKey& { return held[static_cast<std::size_t>(p.RankList[slot])]; };
  for (long gap = n / 2; gap >= 1; gap /= 2) {
    for (long i = gap; i <= n - 1; ++i) {
      for (long j = i - gap + 1; j >= 1; j -= gap) {
        HeldKey& a = at(j);
        HeldKey& b = at(j + gap);
        if (a.order <= b.order) break;
        std::swap(a, b);
      }
    }
  }
  std::vector<std::string> keys(p.rows()), initials(p.rows());
  std::vector<Integer> positions(p.rows());
  for (const Integer row : rows) {
    keys[row] = std::move(p.NameKey[row]);
    initials[row] = std::move(p.SurnameInitial[row]);
    positions[row] = p.RankParsePosition[row];
  }
  for (const Integer row : rows) {
    const Integer from = held[static_cast<std::size_t>(row)].from;
    p.NameKey[row] = std::move(keys[from]);
    p.SurnameInitial[row] = std::move(initials[from]);
    p.RankParsePosition[row] = positions[from];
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
