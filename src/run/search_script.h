#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// The search page's files. The script is the program's own, compiled in from
// support/search/kwvsearch.js; the data file assigns one JSON literal to one variable.
// The search page writes them and the site check accepts exactly these.
inline constexpr std::string_view kSearchPageBase = "kwvsearch";
inline constexpr std::string_view kSearchScriptName = "kwvsearch.js";
inline constexpr std::string_view kSearchDataName = "kwvsearchdata.js";
inline constexpr std::string_view kSearchDataStart = "var kwvSearchData=";
inline constexpr std::string_view kSearchDataEnd = ";";

// The script's text as written into the site (the page store adds CR LF after it).
std::string_view SearchScriptText();
// The bytes of the script file as the program writes it.
std::string SearchScriptFile();

}  // namespace kinweave
