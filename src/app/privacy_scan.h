#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kinweave {

// Searches site pages for the data of private people. Texts are compared as sequences of
// words (letters and digits, letter case ignored, character references decoded), so a
// value is found whatever blanks, commas or markup stand between its words.
//
// A value counts only where it stands in the same unit as one of its owners' names or
// anchors. The units are the elements TITLE, DIV, TABLE, TR, TD, TH, SPAN, SUP, B, A, P,
// LI and CENTER (not FONT, which holds a child's facts apart from the child's name), each line of a
// PRE element, and each line of text outside all of them (a note entry is one such line). A value
// belongs to the innermost unit around it that holds any person's name; values in no such unit (the
// place lists of the maps) belong to nobody.
class PrivateDataScan {
 public:
  struct Hit {
    std::size_t line;   // 1-based
    std::size_t value;  // as returned by AddValue
    long owner;         // 0 for a value that counts anywhere
  };

  // A name as the pages show it (any word order is a new call); several people may share it.
  void AddName(long person, std::string_view text);
  // An anchor name ("iin12") that stands for the person.
  void AddAnchor(long person, const std::string& anchor);
  // A value, its words cut to the first eight. No owners: it counts wherever it stands.
  // Returns its number, or SIZE_MAX when it has no words.
  std::size_t AddValue(std::string_view text, std::vector<long> owners);

  std::vector<Hit> ScanPage(std::string_view page) const;

 private:
  struct Needle {
    std::vector<std::uint64_t> words;
    bool isName = false;
    std::vector<long> people;  // the persons of a name; the owners of a value
    std::size_t value = 0;
  };
  friend class PageScanner;
  std::size_t Add(std::vector<std::uint64_t> words, bool isName, std::vector<long> people);

  std::vector<Needle> needles_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> bySequence_;
  std::unordered_map<std::string, long> anchors_;
  std::vector<std::size_t> lengths_;  // the distinct word counts of the needles
  std::size_t values_ = 0;
};

// The words of a text as the scan compares them.
std::vector<std::uint64_t> ScanWords(std::string_view text);

}  // namespace kinweave
