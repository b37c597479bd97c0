#pragma once

#include <string_view>

namespace kinweave {

struct Run;

inline constexpr const char* kFamilyLimitMessage =
    "GedCom files with family identification numbers exceeding 15,000 are not processed.";

// The individual a HUSB, WIFE or CHIL reference names, mapped to its row.
struct PersonReference {
  bool found = false;
  long long person = 0;
  std::size_t next = 0;  // just after the reference's closing "@"
};
PersonReference ReadPersonReference(const Run& run, std::string_view record, std::string_view tag,
                                    std::size_t from, std::size_t maxChars);

// The family number at the start of a family's RecordText, mapped to its row; aborts
// with the family limit message when no row holds it.
long long FamilyNumberOf(const Run& run, std::string_view record);

// First pass: husband, wife and the first 15 children of the family record at ScanPos.
void ParseFamily(Run& run);

}  // namespace kinweave
