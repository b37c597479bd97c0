#pragma once

#include <string>
#include <vector>

namespace kinweave {

// What the first pass learns for the privacy decision, by person and family row.
struct PrivacyState {
  struct PersonFacts {
    int birthYear = 0;           // a usable year of the birth date, 0 when none
    int chrYear = 0;             // the same for the christening date
    bool deathRecorded = false;  // a death, burial or cremation record of any kind
    bool listed = false;         // matches an entry of the manual list
  };
  std::vector<PersonFacts> persons;
  std::vector<int> marriageYears;  // by family row
  std::vector<bool> entryMatched;  // by entry of the manual list
  // "First Middle Last" of every individual, for naming the nearest ones to an entry that
  // matches nobody.
  std::vector<std::string> names;
};

}  // namespace kinweave
