#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;

struct ParsedName {
  std::string DisplayName;  // given names and surname without slashes
  std::string GivenName1;
  std::string GivenName2;  // the first middle name only
  std::string Surname;     // "?" when none
};

// The name of an individual record (the value after its first " NAME "), and the
// surname between the first two slashes of the record.
ParsedName ParseName(std::string_view record);

// "M", "F" or "" from the record's "1 SEX" line.
std::string ParseSex(std::string_view record);

// Second and third pass: sex and name into the current record.
void ParseNameLine(Run& run);
void ClearNameFields(Run& run);

}  // namespace kinweave
