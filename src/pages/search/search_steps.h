#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;
struct SearchState;
struct IndexState;
struct StyleState;

// The search page: one search box over every person of the letter pages.

// Third pass, per individual, right after its letter page entry: what the search lists.
void SearchEntryIn(Run& run, SearchState& search, const IndexState& index);
// After the third pass: the search page, its data file and its script.
void SearchPageOut(Run& run, const SearchState& search, const StyleState& style);

// The data file's text: one assignment of a JSON literal ([extension, places, people]).
std::string SearchDataText(const SearchState& state, std::string_view ext);
// A JSON string literal that a script file can hold anywhere: quotes, backslashes and
// control characters escaped, and "<", U+2028 and U+2029 written as \u escapes.
std::string JsonString(std::string_view text);

}  // namespace kinweave
