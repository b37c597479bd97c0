// The search page: gathers, per letter page entry, what the search lists, and writes the
// page, its data file and the program's own script at the end of the third pass.
#include "pages/search/search_steps.h"

#include <cstdio>
#include <unordered_map>

#include "pages/output_names.h"
#include "pages/outside_names.h"
#include "pages/search/search_state.h"
#include "pages/style/style_queries.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/search_script.h"

namespace kinweave {
namespace {

// A year as the data holds it: the number when the text is one, else the text; 0 for none.
std::string YearValue(std::string_view year) {
  // Up to four digits without a leading zero go out as a bare JSON number, so "1850" gives 1850.
  // Anything else, such as "Private" or "0850", becomes a quoted string, because a leading zero is
  // not valid JSON. An empty year becomes 0.
  if (year.empty()) return "0";
  if (year.size() <= 4 && year.find_first_not_of("0123456789") == std::string_view::npos &&
      year[0] != '0') {
    return std::string(year);
  }
  return JsonString(year);
}

// Outer blanks go: the privacy replacements start with one (" Private").
std::string Trimmed(std::string_view text) {
  // Only spaces are removed and inner ones stay: "  Ann Lee " gives "Ann Lee", and a text of
  // blanks alone gives "". Once from is found, find_last_not_of cannot fail.
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) return {};
  return std::string(text.substr(from, text.find_last_not_of(' ') - from + 1));
}

// Each distinct place once, the empty place first, so a person holds a number.
class PlaceList {
 public:
  // Numbering the empty place first makes it 0, so a person without a birth place points at place
  // 0 and the list is never empty.
  PlaceList() { Number(""); }
  std::size_t Number(const std::string& place) {
    // try_emplace stores the next free number only for a place not seen yet, and a repeat returns
    // its first number. Places "", "Ohio", "Kent", "Ohio" get 0, 1, 2, 1.
    const auto [at, added] = numbers_.try_emplace(place, places_.size());
    if (added) places_.push_back(place);
    return at->second;
  }
  std::string Json() const {
    std::string json = "[";
    for (std::size_t i = 0; i < places_.size(); ++i) {
      if (i > 0) json += ',';
      json += JsonString(places_[i]);
    }
    return json + "]";
  }

 private:
  std::vector<std::string> places_;
  std::unordered_map<std::string, std::size_t> numbers_;
};

// A person is eight bare values with no brackets of its own, so the people array is flat and is
// read in steps of eight. For example, "Ann Lee",1850,0,2,17,1,3,4 gives name, born, died, place
// number, family, tree, tree page and position.
void AppendPerson(std::string& json, const SearchEntry& entry, std::size_t place) {
  const IndexEntry::TreeCell& cell = entry.treeCell;
  json += JsonString(entry.name) + ',' + YearValue(entry.born) + ',' + YearValue(entry.died) + ',' +
          std::to_string(place) + ',' + std::to_string(entry.family) + ',' +
          std::to_string(cell.tree) + ',' + std::to_string(cell.page) + ',' +
          std::to_string(cell.position);
}

constexpr std::string_view kPageStyle =
    "body{margin:0;padding:1em;color:#222;font:15px/1.4 \"Segoe UI\",Helvetica,Arial,sans-serif}"
    "a{color:#1a4f8b}a:visited{color:#5b3f86}"
    ".page{max-width:60em;margin:0 auto}.nav{font-size:.9em;margin-bottom:.6em}"
    "h1{font:bold 1.5em/1.25 Georgia,\"Times New Roman\",serif;margin:.2em 0 .6em}"
    "label{display:block;font-size:.9em;color:#444;margin-bottom:.2em}"
    "input{font:inherit;font-size:1.1em;width:100%;max-width:30em;box-sizing:border-box;"
    "padding:.4em .5em;border:1px solid #b8ad9e;border-radius:3px;background:#fff;color:#222}"
    "#kwvcount{color:#444;margin:.8em 0 .4em}"
    "table{border-collapse:collapse;width:100%}"
    "td{padding:.35em .5em;border-bottom:1px solid #b8ad9e;vertical-align:top}"
    "td:first-child{font:bold 1.05em Georgia,\"Times New Roman\",serif}"
    "td:nth-child(2),td:nth-child(3){color:#444;font-size:.9em}td:nth-child(2){white-space:nowrap}"
    ".foot{margin-top:1.2em;font-size:.85em;color:#444}"
    "@media (max-width:40em){body{padding:.6em}tr{display:block;padding:.35em 0;"
    "border-bottom:1px solid #b8ad9e}td{display:inline;border:0;padding:0 .5em 0 0}"
    "td:first-child{display:block}}"
    "@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}}";

// The page holds no people itself. The browser loads the data file and then the script, in that
// order, so the data is assigned before the script runs. The kwvnoscript paragraph sends readers
// without script to the index.
std::string SearchPageText(const Run& run, const StyleState& style) {
  const std::string index = MasterIndexPageName(run.PageExtension);
  std::string body = "<BODY BACKGROUND=\"bggs.jpg\" BGCOLOR=\"#FFFFFF\">";
  ApplyGroupBackground(style, body);
  return "<!DOCTYPE HTML>\n<HTML LANG=\"en\"><HEAD><META HTTP-EQUIV=\"Content-Type\" "
         "CONTENT=\"text/html; charset=UTF-8\"><META NAME=\"viewport\" "
         "CONTENT=\"width=device-width, initial-scale=1\"><TITLE>Find a person</TITLE><STYLE>" +
         std::string(kPageStyle) + "</STYLE></HEAD>\n" + body +
         "\n<DIV CLASS=\"page\">\n<DIV CLASS=\"nav\"><A HREF=\"" + index +
         "\">Index</A></DIV>\n<H1>Find a person</H1>\n"
         "<P ID=\"kwvnoscript\">The search needs script, which this browser does not run. "
         "Every name is listed by its first letter on the <A HREF=\"" +
         index +
         "\">index</A>.</P>\n"
         "<FORM ID=\"kwvform\" ACTION=\"\"><LABEL FOR=\"kwvq\">Name, part of a name, or a "
         "year</LABEL><INPUT ID=\"kwvq\" TYPE=\"search\" AUTOCOMPLETE=\"off\" "
         "SPELLCHECK=\"false\" AUTOFOCUS></FORM>\n"
         "<P ID=\"kwvcount\"></P>\n<TABLE><TBODY ID=\"kwvrows\"></TBODY></TABLE>\n"
         "<P CLASS=\"foot\">Made with KinWeave on " +
         run.runDate.longForm +
         "</P>\n</DIV>\n"
         "<SCRIPT SRC=\"" +
         std::string(kSearchDataName) + "\"></SCRIPT>\n<SCRIPT SRC=\"" +
         std::string(kSearchScriptName) + "\"></SCRIPT>\n</BODY>\n</HTML>";
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += text[i];
    } else if (byte < 0x20 || byte == '<') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else if (byte == 0xE2 && text.substr(i, 3) == "\xE2\x80\xA8") {
      json += "\\u2028";
      i += 2;
    } else if (byte == 0xE2 && text.substr(i, 3) == "\xE2\x80\xA9") {
      json += "\\u2029";
      i += 2;
    } else {
      json += text[i];
    }
  }
  return json + "\"";
}

// People are listed in rank order, skipping ranks with an empty name, and places are numbered as
// first met. Two people, born in Ohio and nowhere, give [ext,["","Ohio"],[...]] with place numbers
// 1 and 0.
std::string SearchDataText(const SearchState& state, std::string_view ext) {
  PlaceList places;
  std::string people = "[";
  bool first = true;
  for (const SearchEntry& entry : state.byRank) {
    if (entry.name.empty()) continue;
    if (!first) people += ',';
    first = false;
    AppendPerson(people, entry, places.Number(entry.place));
  }
  people += ']';
  return std::string(kSearchDataStart) + "[" + JsonString(ext) + "," + places.Json() + "," +
         people + "]" + std::string(kSearchDataEnd);
}

// Nothing happens unless the run makes a search page and this individual got a letter page entry.
// The vector grows to the rank, so ranks may arrive in any order. Skipped ranks keep an empty
// name, and a repeated rank is overwritten.
void SearchEntryIn(Run& run, SearchState& search, const IndexState& index) {
  if (!run.settings.CheckSearch) return;
  const IndexEntry* written = WrittenIndexEntry(index);
  if (written == nullptr) return;
  Guarded(codes::kSearchEntryIn, [&] {
    const CurrentRecord& c = run.current;
    std::vector<SearchEntry>& byRank = search.byRank;
    const auto rank = static_cast<std::size_t>(written->rank);
    if (byRank.size() <= rank) byRank.resize(rank + 1);
    SearchEntry& entry = byRank[rank];
    // Without a display name, the given names and surname are joined by spaces, and only the outer
    // blanks are dropped.
    entry.name = c.DisplayName.empty()
                     ? Trimmed(c.GivenName1 + " " + c.GivenName2 + " " + c.Surname)
                     : c.DisplayName;
    if (entry.name.empty()) entry.name = "?";  // an empty name marks a rank without entry
    // Trimming turns the privacy replacement " Private" into "Private", which YearValue writes as
    // a string.
    entry.born = Trimmed(c.BirthYear);
    entry.died = Trimmed(c.DeathYear);
    entry.place = c.BirthPlace;
    entry.family = written->family;
    entry.treeCell = written->treeCell;
  });
}

// All three files are skipped when the run makes no search page. The data file carries the page
// extension as its first element.
void SearchPageOut(Run& run, const SearchState& search, const StyleState& style) {
  if (!run.settings.CheckSearch) return;
  Guarded(codes::kSearchPageOut, [&] {
    run.pages.Write(std::string(kSearchPageBase) + run.PageExtension, SearchPageText(run, style));
    run.pages.Write(kSearchDataName, SearchDataText(search, run.PageExtension));
    run.pages.Write(kSearchScriptName, SearchScriptText());
  });
}

}  // namespace kinweave
