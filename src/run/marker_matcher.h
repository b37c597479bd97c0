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
  // The words that begin with one pair of characters (in either letter case), and the
  // characters that can follow the pair in any of them.
  struct PairWords {
    std::vector<std::uint16_t> words;  // indexes into words_
    std::array<std::uint64_t, 4> thirds{};
    bool endsAtPair = false;  // a word is the pair alone: any third character will do
    bool MayGoOn(unsigned char third) const {
      return (thirds[third / 64] >> (third % 64) & 1) != 0;
    }
  };
  std::vector<MarkerWord> words_;
  std::vector<PairWords> pairs_;
  // By the two bytes of a text position and the next, as they stand: 0 when no word
  // begins with them, else 1 + the index of their words in pairs_. Most characters of a
  // text are turned away by this one look.
  std::vector<std::uint8_t> pairSlot_;
};

}  // namespace kinweave
