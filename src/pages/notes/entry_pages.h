#pragma once

#include <string>
#include <string_view>

#include "pages/notes/note_state.h"

namespace kinweave {

struct Run;
struct GroupState;
struct StyleState;

// The pages of one series ("np" note pages, "sp" source pages), written entry by entry.
struct SeriesPages {
  EntryPageSeries& series;
  std::string_view prefix;  // "np" or "sp"
  const StyleState& style;  // the group background the page headers take
};

// The number of the page an entry written now lands on (opening it if needed does not
// change it: the next entry opens page pageCount + 1 + offset when none is open).
long OpenPageNumber(const EntryPageSeries& series);
// Writes one line (an entry) to the series' open page, opening a page with its header
// first when none is open. Returns the page's number.
long WriteEntryLine(Run& run, SeriesPages pages, std::string_view line);
// Closes the open page with its closing lines; withRule first writes a separator line.
void CloseEntryPage(Run& run, SeriesPages pages, bool withRule);

// After the last pass, once every group page is made: the owner links of the pages of one
// prefix (the individual series is numbered after the record series, so last is it) lead
// to their family sections.
void LinkEntryOwners(Run& run, const GroupState& group, const EntryPageSeries& last,
                     std::string_view prefix);

inline constexpr std::size_t kEntryPageBytes = 6000;

}  // namespace kinweave
