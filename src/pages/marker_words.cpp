#include "pages/marker_words.h"

#include <algorithm>
#include <stdexcept>

#include "run/ascii_case.h"

namespace kinweave {
namespace {

using Kind = MarkerWord::Kind;
using Case = MarkerWord::Case;

void Add(std::vector<MarkerWord>& words, std::string pattern, Kind kind = Kind::Placeholder,
         Case letterCase = Case::Any) {
  words.push_back({std::move(pattern), kind, letterCase});
}

// Shared by several page kinds.
void CommonWords(std::vector<MarkerWord>& words) {
  Add(words, "--date--");
  Add(words, "when", Kind::SearchOnly);
  // Written in lower case into templates; a source page's "<B>Title</B>" is no leftover.
  Add(words, ">title<", Kind::Placeholder, Case::Exact);
}

// Family group pages, both formats.
void GroupWords(std::vector<MarkerWord>& words) {
  Add(words, "Husband", Kind::SearchOnly, Case::Exact);
  Add(words, "Wife", Kind::SearchOnly, Case::Exact);
  Add(words, "Born: Chr.", Kind::SearchOnly, Case::Exact);
  Add(words, "BGCOLOR=", Kind::SearchOnly, Case::Exact);  // where block sections are joined
  // The descendant tree's connectors, by which its finishing finds its places.
  for (const char* image : {"f1.gif", "f2.gif", "f3.gif", "f4.gif", "f8.gif"}) {
    Add(words, image, Kind::SearchOnly);
  }
  // The finishing step looks for these stems without their slot or role.
  for (const char* stem : {"husbother", "wifeother"}) Add(words, stem, Kind::SearchOnly);
  for (const char* spouse : {"husb", "wife"}) {
    for (const char* field :
         {"name", "birtdate", "birtplac", "deatdate", "deatplac", "href", "fathname", "mothname",
          "fathhref", "mothhref", "fathborn", "fathdied", "mothborn", "mothdied", "fathmarryear",
          "otherspouse", "marrdate", "marrplac"}) {
      Add(words, std::string(spouse) + field);
    }
  }
  for (const char* field :
       {"name", "href", "birtdate", "birtplac", "deatdate", "deatplac", "marrdate", "marrmate"}) {
    Add(words, std::string("chil") + field + "%");
    Add(words, std::string("chil") + field + "_#_");
    Add(words, std::string("chil") + field, Kind::SearchOnly);
  }
}

// Ancestor tree pages, all styles.
void TreeWords(std::vector<MarkerWord>& words) {
  for (const char* field : {"text#", "arhref", "alhref", "href"}) {
    Add(words, std::string("ahn#") + field);
  }
  Add(words, "cccc");
  // What the pruning of each style looks for: the arrows still unused, the anchors that
  // tell a cell is filled, the index links and the images it swaps. (The table width is
  // looked for from the start of the body, where no outside text comes before it.)
  for (const char* word : {"arhref", "ahn#treeanchor", "ahn#aranchor", "ahn#tree", "kwvindex.htm",
                           "al.gif", "ct#.gif", "ut#.gif", "width=770"}) {
    Add(words, word, Kind::SearchOnly);
  }
}

// Surname index pages and the master index page.
void IndexWords(std::vector<MarkerWord>& words) {
  Add(words, "--#--");
  Add(words, "--indi--");
  Add(words, "--search--");  // where the frame's link to the search page goes
  Add(words, ".iiii");
  Add(words, "maxsurname");
  // Texts the index steps find on pages that also hold outside text (page names, the
  // counts block with the file name and the roots' names).
  Add(words, ".htm", Kind::SearchOnly);
  Add(words, "Tree #", Kind::SearchOnly);
  Add(words, " root -", Kind::SearchOnly);
  Add(words, "Latest Birth Year", Kind::SearchOnly);
}

// Note and source pages: an entry owner's link until the group pages are made.
void NoteWords(std::vector<MarkerWord>& words) {
  Add(words, "--familyof#--");
  Add(words, "--groupof#--");
}

// Statistics and map pages.
void StatsWords(std::vector<MarkerWord>& words) {
  Add(words, "eur#<");
}

std::vector<MarkerWord> CollectMarkerWords() {
  std::vector<MarkerWord> words;
  CommonWords(words);
  GroupWords(words);
  TreeWords(words);
  IndexWords(words);
  NoteWords(words);
  StatsWords(words);
  return words;
}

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

const std::vector<MarkerWord>& AllMarkerWords() {
  static const std::vector<MarkerWord> kWords = CollectMarkerWords();
  return kWords;
}

MarkerMatcher::MarkerMatcher(const std::vector<MarkerWord>& words)
    : words_(words), byFirstPair_(256 * 256) {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const std::string& pattern = words_[i].pattern;
    if (pattern.size() < 2 || IsWildcard(pattern[0]) || IsWildcard(pattern[1])) {
      throw std::logic_error("marker word must start with two literal characters: " + pattern);
    }
    byFirstPair_[PairKey(pattern[0], pattern[1])].push_back(static_cast<std::uint16_t>(i));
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
    const auto& candidates = byFirstPair_[PairKey(text[at], text[at + 1])];
    std::size_t longest = 0;
    for (const std::uint16_t index : candidates) {
      longest = std::max(longest, MatchAt(text, at, words_[index]));
    }
    if (longest > 0) return {at, longest};
  }
  return {};
}

const MarkerMatcher& PlaceholderMatcher() {
  static const MarkerMatcher kMatcher = [] {
    std::vector<MarkerWord> placeholders;
    for (const MarkerWord& word : AllMarkerWords()) {
      if (word.kind == Kind::Placeholder) placeholders.push_back(word);
    }
    return MarkerMatcher(placeholders);
  }();
  return kMatcher;
}

}  // namespace kinweave
