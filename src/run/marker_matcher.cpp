/*
 * Finds the marker words of a fixed list in page text in one left-to-right scan. The constructor
 * groups the words by their first two characters, lower-cased. It fills a 65536-entry table keyed
 * by byte pair, so every case variant of a pair leads to the same group, and records which bytes
 * may come third. Find looks up the pair at each position and skips it unless the third byte fits
 * or some word is the pair alone. It then tries the group's words with MatchAt and keeps the
 * longest match.
 */
#include "run/marker_matcher.h"

#include <algorithm>
#include <stdexcept>

#include "run/ascii_case.h"

namespace kinweave {
namespace {

using Case = MarkerWord::Case;

bool IsWildcard(char c) {
  return c == '#' || c == '%';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSlot(char c) {
  return (c >= '1' && c <= '9') || (c >= 'a' && c <= 'z');
}

std::size_t PairKey(char first, char second) {
  return static_cast<unsigned char>(first) * 256u + static_cast<unsigned char>(second);
}

// The bytes a pattern character stands for, in either letter case.
template <class Visit>
void ForEachByteOf(char p, Visit visit) {
  if (p == '#' || p == '%') {
    for (int c = 0; c < 256; ++c) {
      if (p == '#' ? IsDigit(static_cast<char>(c)) : IsSlot(static_cast<char>(c))) visit(c);
    }
    return;
  }
  visit(static_cast<unsigned char>(LowerAscii(p)));
  visit(static_cast<unsigned char>(UpperAscii(p)));
}

}  // namespace

MarkerMatcher::MarkerMatcher(const std::vector<MarkerWord>& words)
    : words_(words), pairSlot_(256 * 256, 0) {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const std::string& pattern = words_[i].pattern;
    // The pair table keys on two literal characters, so a word that starts with a wildcard cannot
    // be placed.
    if (pattern.size() < 2 || IsWildcard(pattern[0]) || IsWildcard(pattern[1])) {
      throw std::logic_error("marker word must start with two literal characters: " + pattern);
    }
    std::uint8_t& slot = pairSlot_[PairKey(LowerAscii(pattern[0]), LowerAscii(pattern[1]))];
    if (slot == 0) {
      // Slots are stored in a byte with 0 meaning no word, so at most 255 distinct pairs fit.
      if (pairs_.size() == 255) throw std::logic_error("too many marker word beginnings");
      pairs_.emplace_back();
      slot = static_cast<std::uint8_t>(pairs_.size());
    }
    PairWords& pair = pairs_[slot - 1];
    pair.words.push_back(static_cast<std::uint16_t>(i));
    if (pattern.size() == 2) pair.endsAtPair = true;
    if (pattern.size() > 2) {
      // The third pattern character adds each byte it can match, in both cases, to the group's
      // 256-bit set; a '#' adds all ten digits.
      ForEachByteOf(pattern[2],
                    [&](int c) { pair.thirds[c / 64] |= std::uint64_t{1} << (c % 64); });
    }
  }
  // Every letter case of each pair leads to the same words.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      // Copies the lower-cased pair's slot to every case variant: "Hu", "hU" and "HU" all take the
      // slot of "hu", and lower-cased keys copy onto themselves.
      const std::size_t lowered =
          PairKey(LowerAscii(static_cast<char>(first)), LowerAscii(static_cast<char>(second)));
      pairSlot_[PairKey(static_cast<char>(first), static_cast<char>(second))] = pairSlot_[lowered];
    }
  }
}

std::size_t MarkerMatcher::MatchAt(std::string_view text, std::size_t at, const MarkerWord& word) {
  const bool anyCase = word.letterCase == Case::Any;
  std::size_t t = at;
  for (const char p : word.pattern) {
    if (p == '#') {
      // '#' takes every digit in a row and gives none back: pattern "p#" on "p12a" reads p, 1 and
      // 2, and returns 3.
      const std::size_t digitsFrom = t;
      while (t < text.size() && IsDigit(text[t])) ++t;
      if (t == digitsFrom) return 0;
    } else if (p == '%') {
      if (t >= text.size() || !IsSlot(text[t])) return 0;
      ++t;
    } else {
      if (t >= text.size()) return 0;
      const bool same = anyCase ? LowerAscii(text[t]) == LowerAscii(p) : text[t] == p;
      if (!same) return 0;
      ++t;
    }
  }
  return t - at;
}

MarkerMatcher::Match MarkerMatcher::Find(std::string_view text, std::size_t from) const {
  for (std::size_t at = from; at + 1 < text.size(); ++at) {
    const std::uint8_t slot = pairSlot_[PairKey(text[at], text[at + 1])];
    if (slot == 0) continue;
    const PairWords& pair = pairs_[slot - 1];
    const bool third =
        at + 2 < text.size() && pair.MayGoOn(static_cast<unsigned char>(text[at + 2]));
    // With no third byte in the set, only a word that is the pair alone could start here.
    if (!third && !pair.endsAtPair) continue;
    std::size_t longest = 0;
    for (const std::uint16_t index : pair.words) {
      longest = std::max(longest, MatchAt(text, at, words_[index]));
    }
    if (longest > 0) return {at, longest};
  }
  return {};
}

}  // namespace kinweave
