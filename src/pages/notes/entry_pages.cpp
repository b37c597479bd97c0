#include "pages/notes/entry_pages.h"

#include "pages/family_links.h"
#include "pages/output_names.h"
#include "pages/outside_names.h"
#include "pages/search/search_link.h"
#include "run/run.h"

namespace kinweave {
namespace {

// The page header: the body tag with the default group background (the run's group
// background replaces it), with a head that gives the pages the site's frame and look. Each
// entry repeats the series' title between rules; the page names it once, as its heading,
// and the style hides the repeats.
constexpr std::string_view kPageHead =
    "<!DOCTYPE HTML>\r\n<HTML LANG=\"en\"><HEAD><META HTTP-EQUIV=\"Content-Type\" "
    "CONTENT=\"text/html; charset=UTF-8\"><META NAME=\"viewport\" CONTENT=\"width=device-width, "
    "initial-scale=1\"><TITLE>";
constexpr std::string_view kPageStyle =
    "</TITLE><STYLE>"
    "body{margin:0;padding:1em;color:#222;font:15px/1.45 Georgia,\"Times New Roman\",serif}"
    ".page{max-width:60em;margin:0 auto;overflow-wrap:anywhere}"
    "a{color:#1a4f8b}a:visited{color:#5b3f86}a:not([href]){color:inherit;text-decoration:none}"
    "hr{border:0;border-top:1px solid #b8ad9e;margin:.5em 0}"
    ".page>center,.page>center+hr,hr+br,.gap,.fam:has(a:not([href])){display:none}"
    "hr[size=\"3\"]{margin-top:2em}"
    "h1{font:bold 1.7em/1.25 Georgia,\"Times New Roman\",serif;text-align:center;margin:.3em 0}"
    "h2{font:bold 1.4em/1.3 Georgia,\"Times New Roman\",serif;margin:.2em 0}"
    "h2 span,.links,.nav,.foot,b{font:.85rem/1.5 \"Segoe UI\",Helvetica,Arial,sans-serif;"
    "color:#444}"
    "b{font-weight:bold;color:#222}"
    ".nav{text-align:center}.foot{text-align:center;margin-top:2em}"
    "@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}}"
    "</STYLE></HEAD><BODY BACKGROUND=\"bggs.jpg\" BGCOLOR=\"#FFFFFF\"><DIV CLASS=\"page\">";

constexpr std::string_view kClosingBreaks = "<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>";

std::string_view SeriesTitle(SeriesPages pages) {
  return pages.prefix == "np" ? "Notes" : "Sources";
}

std::string IndexLinks(const Run& run) {
  return "<A HREF=\"" + MasterIndexPageName(run.PageExtension) + "\">Index</A>" + SearchLink(run);
}

std::string PageHeader(const Run& run, SeriesPages pages) {
  const std::string title(SeriesTitle(pages));
  std::string header = std::string(kPageHead) + title + std::string(kPageStyle) +
                       "<DIV CLASS=\"nav\">" + IndexLinks(run) + "</DIV><H1>" + title + "</H1>";
  ApplyGroupBackground(run, header);
  return header;
}

std::string PageName(const Run& run, SeriesPages pages) {
  return std::string(pages.prefix) +
         std::to_string(pages.series.numberOffset + pages.series.pageCount) + run.PageExtension;
}

void WriteLine(Run& run, SeriesPages pages, std::string_view line) {
  std::string text(line);
  text += "\r\n";
  run.pages.Append(PageName(run, pages), text);
  pages.series.pageBytes += text.size();
}

}  // namespace

long OpenPageNumber(const EntryPageSeries& series) {
  return series.numberOffset + series.pageCount + (series.pageOpen ? 0 : 1);
}

long WriteEntryLine(Run& run, SeriesPages pages, std::string_view line) {
  EntryPageSeries& series = pages.series;
  if (!series.pageOpen) {
    ++series.pageCount;
    series.pageOpen = true;
    series.pageBytes = 0;
    run.pages.Create(PageName(run, pages));  // a page of that name is replaced
    WriteLine(run, pages, PageHeader(run, pages) + std::string(line));
  } else {
    WriteLine(run, pages, line);
  }
  return series.numberOffset + series.pageCount;
}

void CloseEntryPage(Run& run, SeriesPages pages, bool withRule) {
  if (!pages.series.pageOpen) return;
  if (withRule) WriteLine(run, pages, "<HR  NOSHADE SIZE=2>");
  WriteLine(run, pages,
            "</DIV><DIV CLASS=\"foot\">" + IndexLinks(run) + "<BR>Pages made on " +
                run.runDate.longForm + "</DIV>" + std::string(kClosingBreaks));
  WriteLine(run, pages, "</BODY></HTML>");
  pages.series.pageOpen = false;
}

namespace {

// Replaces every owner placeholder with the link to its family section, or leaves the
// anchor without a target when there is no section.
void ResolveOwnerLinks(const Run& run, std::string& text) {
  for (const bool family : {false, true}) {
    const std::string stem = family ? "--groupof" : "--familyof";
    for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at)) {
      const std::size_t digits = at + stem.size();
      const std::size_t end = text.find("--", digits);
      if (end == std::string::npos) break;
      const long row = std::stol(text.substr(digits, end - digits));
      const long target = family ? (HasGroupSection(run, row) ? row : 0) : LinkedFamilyOf(run, row);
      // HREF="placeholder": the attribute goes with the placeholder when there is no target.
      const std::size_t from = target != 0 ? at : at - 7;
      const std::size_t to = target != 0 ? end + 2 : end + 3;
      const std::string link = target != 0 ? GroupPageLink(target, run.PageExtension) : "";
      text.replace(from, to - from, link);
      at = from + link.size();
    }
  }
}

}  // namespace

void LinkEntryOwners(Run& run, const EntryPageSeries& last, std::string_view prefix) {
  const long pages = last.numberOffset + last.pageCount;
  for (long page = 1; page <= pages; ++page) {
    const std::string name = std::string(prefix) + std::to_string(page) + run.PageExtension;
    if (run.pages.Exists(name)) ResolveOwnerLinks(run, run.pages.Edit(name));
  }
}

}  // namespace kinweave
