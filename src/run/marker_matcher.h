#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinweave {

// A word that a page step searches for in a page. The pattern is literal text in which
// '#' stands for one or more decimal digits and '%' for one child slot character (1-9,
// a-z); its first two characters are literal.
//
// Every marker word is a search word: outside text must never contain one, so the text
// encoders neutralise them. A placeholder is a search word that must be gone when a page
// is finished ("husbname", "--2--"); words the steps search for but keep on the page
// ("Husband", "Wife") are search words only. The site check looks for placeholders.
struct MarkerWord {
  enum class Kind : std::uint8_t { SearchOnly, Placeholder };
  enum class Case : std::uint8_t { Any, Exact };
  std::string pattern;
  Kind kind = Kind::Placeholder;
  Case letterCase = Case::Any;
};

// Finds marker words in a text. Built once from a list of words; Find scans a text from
// left to right in one pass.
class MarkerMatcher {
 public:
  explicit MarkerMatcher(const std::vector<MarkerWord>& words);

  struct Match {
    std::size_t pos = std::string_view::npos;
    std::size_t length = 0;
  };
  // The first marker word at or after from (the longest one where several start there);
  // pos is npos when there is none.
  Match Find(std::string_view text, std::size_t from = 0) const;

 private:
  static std::size_t MatchAt(std::string_view text, std::size_t at, const MarkerWord& word);
  std::vector<MarkerWord> words_;
  // Indexes into words_ by the pair of (lower-cased) first two characters.
  std::vector<std::vector<std::uint16_t>> byFirstPair_;
  bool firstByte_[256] = {};
  // The pairs that begin some word, one bit each: a small table that most characters of a
  // text are turned away by without touching the large one.
  std::array<std::uint64_t, 256 * 256 / 64> firstPairs_{};
};

}  // namespace kinweave
