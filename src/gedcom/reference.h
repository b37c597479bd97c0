#pragma once

#include <string_view>

#include "gedcom/tables.h"

namespace kinweave {

struct Run;

// A reference line such as "1 CHIL @I7@": the first `tag` (" HUSB ", " WIFE ", " CHIL ",
// " FAMC ", " FAMS ") at or after `from`, and the row of the record its "@id@" value names.
struct Reference {
  std::size_t tag = std::string_view::npos;   // where the tag stands; npos when there is none
  long long row = 0;                          // 0: the value names no record of the file
  std::size_t next = std::string_view::npos;  // where the search for the next such tag goes on
  bool Found() const { return tag != std::string_view::npos; }
};
Reference FindReference(const PersonTable& persons, std::string_view record, std::string_view tag,
                        std::size_t from);
Reference FindReference(const FamilyTable& families, std::string_view record, std::string_view tag,
                        std::size_t from);

// The row a found reference links to. A reference that names no record of the file (or
// is not an "@id@" at all) is left out, and counted as a conversion flag.
long long LinkedRow(Run& run, const Reference& reference);

}  // namespace kinweave
