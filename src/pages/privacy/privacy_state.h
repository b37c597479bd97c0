#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "run/checked_column.h"
#include "run/integers.h"
#include "run/reading_tables.h"

namespace kinweave {

// What the first pass learns for the privacy decision, by person and family row.
struct PrivacyState {
  std::array<std::string, 5> rootNames;  // by tree 1..4: the root's display name, after privacy
  // By person row: the person's data is masked on every page (1), decided after the first
  // pass.
  Column<Integer> PrivateFlag{PersonTable::kRows};
  // The column follows the reading tables when a large file grows them.
  void Grow(std::size_t personRows) { PrivateFlag.Grow(personRows); }
  struct PersonFacts {
    int birthYear = 0;           // a usable year of the birth date, 0 when none
    int chrYear = 0;             // the same for the christening date
    const char* chrEvent = "";   // the event that gave chrYear: "christening", ...
    bool deathRecorded = false;  // a death, burial or cremation record of any kind
    bool listed = false;         // matches an entry of the manual list
    int entry = -1;              // the first entry of the manual list it matches
    std::string name;            // "First Middle Last", kept for a privacy report
  };
  std::vector<PersonFacts> persons;
  std::vector<int> marriageYears;  // by family row
  std::vector<bool> entryMatched;  // by entry of the manual list
  int unmatchedEntry = -1;         // the entry that named nobody and ended the run
  // "First Middle Last" of every individual, for naming the nearest ones to an entry that
  // matches nobody.
  std::vector<std::string> names;

  // Kept only when a privacy report is asked for.
  std::vector<std::string> reasons;  // by person: the rule that made a private person so
  // What the pages show of every person, taken before any replacement: the name as shown
  // (after initials) and, by person row, the texts a private person's pages would have held.
  struct ShownPerson {
    std::string name;     // "Given Middle Surname" as the pages show it
    std::string surname;  // for the index form "Surname, Given Middle"
    std::string given;
    std::vector<std::string> birth;  // date, year, place and its parts
    std::vector<std::string> death;  // date and place
  };
  std::unordered_map<long, ShownPerson> shown;  // by person row, filled in the second pass
};

}  // namespace kinweave
