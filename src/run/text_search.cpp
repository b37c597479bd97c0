#include "run/text_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "run/ascii_case.h"

#if defined(__SSE2__)
#include <immintrin.h>
#define KINWEAVE_BLOCK_SEARCH 1
#else
#define KINWEAVE_BLOCK_SEARCH 0
#endif

namespace kinweave {
namespace {

// Finds a character in either letter case: one memchr per case, each answer kept until
// the scan passes it.
class CaseBlindScan {
 public:
  CaseBlindScan(std::string_view text, char c, std::size_t from)
      : text_(text), lower_(LowerAscii(c)), upper_(UpperAscii(c)) {
    lowerAt_ = Find(lower_, from);
    upperAt_ = lower_ == upper_ ? lowerAt_ : Find(upper_, from);
  }
  // The first position at or after from (from never moves back).
  std::size_t Next(std::size_t from) {
    if (lowerAt_ < from) lowerAt_ = Find(lower_, from);
    if (upperAt_ < from) upperAt_ = Find(upper_, from);
    return std::min(lowerAt_, upperAt_);
  }

 private:
  std::size_t Find(char c, std::size_t from) const {
    if (from >= text_.size()) return std::string_view::npos;
    const void* hit = std::memchr(text_.data() + from, c, text_.size() - from);
    return hit == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
  }
  std::string_view text_;
  char lower_, upper_;
  std::size_t lowerAt_, upperAt_;
};

// How often a character turns up in page text, roughly (0: seldom). A search anchors on
// the needle's rarest character, so that it stops at few false starts in markup.
constexpr std::array<unsigned char, 256> MakeCommonness() {
  std::array<unsigned char, 256> rank{};
  rank.fill(2);  // digits, most punctuation and the letters not listed
  auto set = [&rank](std::string_view chars, unsigned char value, bool bothCases) {
    for (const char c : chars) {
      rank[static_cast<unsigned char>(c)] = value;
      if (bothCases && c >= 'a' && c <= 'z')
        rank[static_cast<unsigned char>(c - 'a' + 'A')] = value;
    }
  };
  set("!#$%*+;@[]^_`{|}~?", 0, false);
  set("kwvjqxzybgfpum", 1, true);
  set("-:", 1, false);
  set("etaoinsrhldc", 3, true);
  set(" <>\"=/'\r\n\t", 4, false);
  return rank;
}
constexpr std::array<unsigned char, 256> kCommonness = MakeCommonness();

int Commonness(char c) {
  return kCommonness[static_cast<unsigned char>(c)];
}

std::size_t RarestIndex(std::string_view needle) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < needle.size() && Commonness(needle[best]) > 0; ++i) {
    if (Commonness(needle[i]) < Commonness(needle[best])) best = i;
  }
  return best;
}

bool EqualsNoCaseAt(std::string_view text, std::size_t at, std::string_view needle) {
  for (std::size_t k = 0; k < needle.size(); ++k) {
    if (LowerAscii(text[at + k]) != LowerAscii(needle[k])) return false;
  }
  return true;
}

#if KINWEAVE_BLOCK_SEARCH
enum class LetterCase { Any, Exact };

constexpr std::size_t kBlock = 16;

// The bit a character is compared with set: a letter's 0x20 bit, which both of its cases
// have, when letter case does not count; none otherwise.
char FoldBit(char c, LetterCase letterCase) {
  return letterCase == LetterCase::Any && LowerAscii(c) != UpperAscii(c) ? 0x20 : 0;
}

// Marks, for sixteen start positions at once, where a needle's first and last characters
// both stand (in either letter case when asked); only those few are compared in full. In
// markup a single character recurs every few bytes, a pair of them at a distance seldom.
class BlockFilter {
 public:
  BlockFilter(std::string_view needle, LetterCase letterCase)
      : lastOffset_(needle.size() - 1),
        firstFold_(_mm_set1_epi8(FoldBit(needle.front(), letterCase))),
        lastFold_(_mm_set1_epi8(FoldBit(needle.back(), letterCase))),
        first_(
            _mm_set1_epi8(static_cast<char>(needle.front() | FoldBit(needle.front(), letterCase)))),
        last_(
            _mm_set1_epi8(static_cast<char>(needle.back() | FoldBit(needle.back(), letterCase)))) {}

  // Bit i is set when position block + i may start the needle. The caller makes sure
  // that all sixteen positions can hold the whole needle.
  unsigned Candidates(const char* block) const {
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + lastOffset_));
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(firsts, firstFold_), first_),
                                       _mm_cmpeq_epi8(_mm_or_si128(lasts, lastFold_), last_));
    return static_cast<unsigned>(_mm_movemask_epi8(both));
  }

 private:
  std::size_t lastOffset_;
  __m128i firstFold_, lastFold_, first_, last_;
};

bool Matches(std::string_view text, std::size_t at, std::string_view needle,
             LetterCase letterCase) {
  return letterCase == LetterCase::Exact
             ? std::memcmp(text.data() + at, needle.data(), needle.size()) == 0
             : EqualsNoCaseAt(text, at, needle);
}

// The same filter as BlockFilter over thirty-two start positions at a time, on processors
// that have AVX2. Moves `at` past the blocks it went through; npos when none matched.
__attribute__((target("avx2"))) std::size_t WideScan(std::string_view text, std::string_view needle,
                                                     LetterCase letterCase, std::size_t& at,
                                                     std::size_t last) {
  constexpr std::size_t kWide = 32;
  const char firstBit = FoldBit(needle.front(), letterCase);
  const char lastBit = FoldBit(needle.back(), letterCase);
  const __m256i firstFold = _mm256_set1_epi8(firstBit);
  const __m256i lastFold = _mm256_set1_epi8(lastBit);
  const __m256i first = _mm256_set1_epi8(static_cast<char>(needle.front() | firstBit));
  const __m256i lastChar = _mm256_set1_epi8(static_cast<char>(needle.back() | lastBit));
  const char* const data = text.data();
  for (; last - at >= kWide; at += kWide) {
    const __m256i firsts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
    const __m256i lasts =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + needle.size() - 1));
    const __m256i both =
        _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(firsts, firstFold), first),
                         _mm256_cmpeq_epi8(_mm256_or_si256(lasts, lastFold), lastChar));
    for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(both)); mask != 0;
         mask &= mask - 1) {
      const std::size_t hit = at + static_cast<std::size_t>(__builtin_ctz(mask));
      if (Matches(text, hit, needle, letterCase)) return hit;
    }
  }
  return std::string_view::npos;
}

// The same filter over sixty-four start positions at a time, on processors that have
// AVX-512 (byte compares straight to a bit mask); otherwise as WideScan.
__attribute__((target("avx512f,avx512bw"))) std::size_t WiderScan(std::string_view text,
                                                                  std::string_view needle,
                                                                  LetterCase letterCase,
                                                                  std::size_t& at,
                                                                  std::size_t last) {
  constexpr std::size_t kWide = 64;
  const char firstBit = FoldBit(needle.front(), letterCase);
  const char lastBit = FoldBit(needle.back(), letterCase);
  const __m512i firstFold = _mm512_set1_epi8(firstBit);
  const __m512i lastFold = _mm512_set1_epi8(lastBit);
  const __m512i first = _mm512_set1_epi8(static_cast<char>(needle.front() | firstBit));
  const __m512i lastChar = _mm512_set1_epi8(static_cast<char>(needle.back() | lastBit));
  const char* const data = text.data();
  for (; last - at >= kWide; at += kWide) {
    const __m512i firsts = _mm512_loadu_si512(data + at);
    const __m512i lasts = _mm512_loadu_si512(data + at + needle.size() - 1);
    const __mmask64 both = _mm512_cmpeq_epi8_mask(_mm512_or_si512(firsts, firstFold), first) &
                           _mm512_cmpeq_epi8_mask(_mm512_or_si512(lasts, lastFold), lastChar);
    for (auto mask = static_cast<unsigned long long>(both); mask != 0; mask &= mask - 1) {
      const std::size_t hit = at + static_cast<std::size_t>(__builtin_ctzll(mask));
      if (Matches(text, hit, needle, letterCase)) return hit;
    }
  }
  return std::string_view::npos;
}

// Whether this processor has AVX-512 for bytes, asked once.
bool HasWiderBlocks() {
  static const bool wider = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return wider;
}

// Whether this processor has AVX2, asked once.
bool HasWideBlocks() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}

// Goes through the text a block at a time from `at` while a whole block fits before
// `last`: the first start that holds the needle, or npos with `at` where the blocks ended.
std::size_t ScanBlocks(std::string_view text, std::string_view needle, LetterCase letterCase,
                       std::size_t& at, std::size_t last) {
  if (HasWiderBlocks()) {
    const std::size_t hit = WiderScan(text, needle, letterCase, at, last);
    if (hit != std::string_view::npos) return hit;
  }
  if (HasWideBlocks()) {
    const std::size_t hit = WideScan(text, needle, letterCase, at, last);
    if (hit != std::string_view::npos) return hit;
  }
  const BlockFilter filter(needle, letterCase);
  for (; last - at >= kBlock; at += kBlock) {
    for (unsigned mask = filter.Candidates(text.data() + at); mask != 0; mask &= mask - 1) {
      const std::size_t hit = at + static_cast<std::size_t>(__builtin_ctz(mask));
      if (Matches(text, hit, needle, letterCase)) return hit;
    }
  }
  return std::string_view::npos;
}
#endif

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  const std::size_t last = text.size() - needle.size();
  std::size_t at = from;
#if KINWEAVE_BLOCK_SEARCH
  if (const std::size_t hit = ScanBlocks(text, needle, LetterCase::Any, at, last);
      hit != std::string_view::npos) {
    return hit;
  }
#endif
  const std::size_t anchor = RarestIndex(needle);
  CaseBlindScan scan(text, needle[anchor], at + anchor);
  for (std::size_t hit = scan.Next(at + anchor); hit != std::string_view::npos;
       hit = scan.Next(hit + 1)) {
    const std::size_t start = hit - anchor;
    if (start > last) break;
    if (EqualsNoCaseAt(text, start, needle)) return start;
  }
  return std::string_view::npos;
}

std::size_t FindExact(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  const char* const begin = text.data();
  const std::size_t last = text.size() - needle.size();
  std::size_t at = from;
#if KINWEAVE_BLOCK_SEARCH
  if (const std::size_t hit = ScanBlocks(text, needle, LetterCase::Exact, at, last);
      hit != std::string_view::npos) {
    return hit;
  }
#endif
  const std::size_t anchor = RarestIndex(needle);
  const char* const end = begin + last + anchor + 1;
  for (const char* p = begin + at + anchor; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, needle[anchor], static_cast<std::size_t>(end - p)));
    if (p == nullptr) break;
    const std::size_t start = static_cast<std::size_t>(p - begin) - anchor;
    if (std::memcmp(begin + start, needle.data(), needle.size()) == 0) return start;
  }
  return std::string_view::npos;
}

MarkerFinder::MarkerFinder(const std::string& text, std::vector<std::string_view> markers)
    : text_(text), markers_(std::move(markers)), first_(markers_.size(), std::string_view::npos) {
  FindFirstPlaces();
}

void MarkerFinder::FindFirstPlaces() {
  // Markers that share their first four characters are found in one scan for those four.
  constexpr std::size_t kShared = 4;
  std::vector<bool> done(markers_.size(), false);
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    if (done[i]) continue;
    done[i] = true;
    const std::string_view start = markers_[i].substr(0, kShared);
    std::vector<std::size_t> alike{i};
    for (std::size_t j = i + 1; j < markers_.size() && start.size() == kShared; ++j) {
      if (!done[j] && markers_[j].starts_with(start)) {
        alike.push_back(j);
        done[j] = true;
      }
    }
    if (alike.size() == 1) {
      first_[i] = FindExact(text_, markers_[i]);
      continue;
    }
    std::size_t left = alike.size();
    const std::string_view text(text_);
    for (std::size_t at = FindExact(text, start); at != std::string_view::npos && left > 0;
         at = FindExact(text, start, at + 1)) {
      // The character after the shared ones tells most of the group apart at once.
      const char next = at + kShared < text.size() ? text[at + kShared] : '\0';
      for (const std::size_t j : alike) {
        const std::string_view marker = markers_[j];
        if (marker.size() > kShared && marker[kShared] != next) continue;
        if (first_[j] == std::string_view::npos && text.substr(at).starts_with(marker)) {
          first_[j] = at;
          --left;
        }
      }
    }
  }
}

std::size_t MarkerFinder::Find(std::size_t index) const {
  const std::string_view marker = markers_[index];
  const std::size_t first = first_[index];
  if (unchanged_ == std::string_view::npos) return first;
  if (first != std::string_view::npos && first + marker.size() <= unchanged_) return first;
  // Any place before this would lie in the unchanged text, before the first place there.
  const std::size_t from = unchanged_ >= marker.size() ? unchanged_ - marker.size() + 1 : 0;
  return FindExact(text_, marker, from);
}

void MarkerFinder::Edited(std::size_t at) {
  unchanged_ = std::min(unchanged_, at);
}

}  // namespace kinweave
