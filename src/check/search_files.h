#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kinweave {

struct HtmlTag;

// The one script a site may carry: the search page's own two SCRIPT elements, the
// program's script with its built-in text and a data file of the program's form.

// Whether a page of the site (its path relative to the folder) is the search page.
bool IsSearchPage(std::string_view page);
// Whether a tag is one of the search page's SCRIPT elements as the program writes them:
// <SCRIPT SRC="kwvsearchdata.js"> or <SCRIPT SRC="kwvsearch.js">, nothing more, followed
// directly by </SCRIPT>. after is the page text after the tag.
bool IsSearchScriptElement(const HtmlTag& tag, std::string_view after);
// Whether a text is a data file of the program's form: one assignment of a JSON literal
// to kwvSearchData, with no "<", U+2028 or U+2029 anywhere and valid UTF-8.
bool IsSearchDataForm(std::string_view text);
// The problems of the script files a search page loads ("kwvsearch.js: ..."), one line
// each.
std::vector<std::string> CheckSearchFiles(const std::filesystem::path& folder,
                                          const std::vector<std::string>& loaded);

}  // namespace kinweave
