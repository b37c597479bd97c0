#include "run/text_search.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "run/ascii_case.h"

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

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  const std::size_t anchor = RarestIndex(needle);
  const std::size_t last = text.size() - needle.size();
  CaseBlindScan scan(text, needle[anchor], from + anchor);
  for (std::size_t hit = scan.Next(from + anchor); hit != std::string_view::npos;
       hit = scan.Next(hit + 1)) {
    const std::size_t at = hit - anchor;
    if (at > last) break;
    if (EqualsNoCaseAt(text, at, needle)) return at;
  }
  return std::string_view::npos;
}

std::size_t FindExact(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  const std::size_t anchor = RarestIndex(needle);
  const char* const begin = text.data();
  const char* const end = begin + (text.size() - needle.size()) + anchor + 1;
  for (const char* p = begin + from + anchor; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, needle[anchor], static_cast<std::size_t>(end - p)));
    if (p == nullptr) break;
    const std::size_t at = static_cast<std::size_t>(p - begin) - anchor;
    if (std::memcmp(begin + at, needle.data(), needle.size()) == 0) return at;
  }
  return std::string_view::npos;
}

}  // namespace kinweave
