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
  return static_cast<unsigned char>(LowerAscii(first)) * 256u +
         static_cast<unsigned char>(LowerAscii(second));
}

}  // namespace

MarkerMatcher::MarkerMatcher(const std::vector<MarkerWord>& words)
    : words_(words), byFirstPair_(256 * 256) {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const std::string& pattern = words_[i].pattern;
    if (pattern.size() < 2 || IsWildcard(pattern[0]) || IsWildcard(pattern[1])) {
      throw std::logic_error("marker word must start with two literal characters: " + pattern);
    }
    const std::size_t pair = PairKey(pattern[0], pattern[1]);
    byFirstPair_[pair].push_back(static_cast<std::uint16_t>(i));
    firstPairs_[pair / 64] |= std::uint64_t{1} << (pair % 64);
    firstByte_[static_cast<unsigned char>(LowerAscii(pattern[0]))] = true;
  }
}

std::size_t MarkerMatcher::MatchAt(std::string_view text, std::size_t at, const MarkerWord& word) {
  const bool anyCase = word.letterCase == Case::Any;
  std::size_t t = at;
  for (const char p : word.pattern) {
    if (p == '#') {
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
    if (!firstByte_[static_cast<unsigned char>(LowerAscii(text[at]))]) continue;
    const std::size_t pair = PairKey(text[at], text[at + 1]);
    if ((firstPairs_[pair / 64] >> (pair % 64) & 1) == 0) continue;
    const auto& candidates = byFirstPair_[pair];
    std::size_t longest = 0;
    for (const std::uint16_t index : candidates) {
      longest = std::max(longest, MatchAt(text, at, words_[index]));
    }
    if (longest > 0) return {at, longest};
  }
  return {};
}

}  // namespace kinweave
