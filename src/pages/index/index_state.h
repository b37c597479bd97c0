#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "pages/index/index_queries.h"
#include "run/integers.h"

namespace kinweave {

// The 27 letter groups: 0..25 for the surnames beginning with a..z, 26 for every other.
inline constexpr int kLetterGroups = 27;
inline constexpr int kOtherGroup = 26;
// The classic size of the surname table: the order and anchors of its first entries stay
// as they were; the table grows past it.
inline constexpr std::size_t kClassicSurnames = 2000;

struct SurnameEntry {
  std::string surname;
  Integer count = 0;
};

// A letter page while the third pass fills it: the template text around the entries and
// one line per rank, so an entry goes in without rescanning or copying the page.
struct LetterPage {
  Long firstRank = 0;
  std::string head;                   // up to and including the first "<pre>"
  std::vector<std::string> lines;     // "--r--" LF until filled, for ranks firstRank..
  std::vector<std::string> surnames;  // the surname of each filled line, by line
  std::string tail;
  long writes = 0;  // each write of the page adds a CR LF after its text
  bool touched = false;
};

// What the index page steps keep through a run.
struct IndexState {
  // The range of the birth years of the people whose data may be published, from the
  // second pass on (9999 and 0 while there is none).
  Integer EarliestBirthYear = 9999;
  Integer LatestBirthYear = 0;
  long TreeIndividualCount = 0;  // handed over from the tree pages before the skeletons
  std::array<Long, kLetterGroups> LetterLastRank{};
  std::array<LetterPage, kLetterGroups> letterPages;
  // Individual number -> the first individual number whose rank slot holds it.
  std::vector<Long> slotHolding;
  // In order of first appearance in the third pass, then by index.
  std::vector<SurnameEntry> SurnameTable;
  std::unordered_map<std::string, std::size_t> surnameRow;
  // The entry the current individual's letter page got in the third pass, if any.
  IndexEntry lastEntry;
};

}  // namespace kinweave
