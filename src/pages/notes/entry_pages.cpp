#include "pages/notes/entry_pages.h"

#include "pages/outside_names.h"
#include "pages/style/style_queries.h"
#include "run/run.h"

namespace kinweave {
namespace {

// The page header: the body tag with the default group background (the run's group
// background replaces it), with a head that gives the pages the site's look.
constexpr std::string_view kPageHeader =
    "<HTML LANG=\"en\"><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
    "charset=UTF-8\"><META NAME=\"viewport\" CONTENT=\"width=device-width, "
    "initial-scale=1\"><TITLE>Notes and sources</TITLE><STYLE>"
    "body{margin:0 auto;padding:1em;max-width:60em;color:#222;"
    "font:15px/1.45 Georgia,\"Times New Roman\",serif}"
    "a{color:#1a4f8b}a:visited{color:#5b3f86}"
    "hr{border:0;border-top:1px solid #b8ad9e}"
    "b{font-family:\"Segoe UI\",Helvetica,Arial,sans-serif;font-size:.92em}"
    "center font{font:bold 1.3em Georgia,\"Times New Roman\",serif}"
    "@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}}"
    "</STYLE></HEAD><BODY BACKGROUND=\"bggs.jpg\" BGCOLOR=\"#FFFFFF\">";

constexpr std::string_view kClosingBreaks = "<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>";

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
    std::string header(kPageHeader);
    ApplyGroupBackground(run, header);
    WriteLine(run, pages, header + std::string(line));
  } else {
    WriteLine(run, pages, line);
  }
  return series.numberOffset + series.pageCount;
}

void CloseEntryPage(Run& run, SeriesPages pages, bool withRule) {
  if (!pages.series.pageOpen) return;
  if (withRule) WriteLine(run, pages, "<HR  NOSHADE SIZE=2>");
  WriteLine(run, pages, kClosingBreaks);
  WriteLine(run, pages, "</BODY></HTML>");
  pages.series.pageOpen = false;
}

}  // namespace kinweave
