#include "pages/marker_words.h"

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

}  // namespace

const std::vector<MarkerWord>& AllMarkerWords() {
  static const std::vector<MarkerWord> kWords = CollectMarkerWords();
  return kWords;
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
