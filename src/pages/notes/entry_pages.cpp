/*
 * Writes numbered note ("np") and source ("sp") pages one entry at a time. WriteEntryLine opens a
 * page only when the first entry needs it, writing the header first, and counts the page's bytes;
 * CloseEntryPage ends the page. A page's name is the prefix, the series' offset plus its counter,
 * and the run's extension. SeriesPages holds its series by reference, so a SeriesPages passed by
 * value still updates the caller's counters. Once every group page exists, LinkEntryOwners turns
 * the owner placeholders of every page with one prefix into links.
 */
#include "pages/notes/entry_pages.h"

#include "pages/group/group_queries.h"
#include "pages/output_names.h"
#include "pages/outside_names.h"
#include "pages/page_frame.h"
#include "pages/style/style_queries.h"
#include "run/run.h"

namespace kinweave {
namespace {

// The pages' own style: each entry repeats the series' title between rules; the page
// names it once, as its heading, and the style hides the repeats.
constexpr std::string_view kPageStyle =
    "body{font-family:Georgia,\"Times New Roman\",serif}"
    ".page>center,.page>center+hr,hr+br,.gap,.fam:has(a:not([href])){display:none}"
    "hr[size=\"3\"]{margin-top:2em}"
    "h2{font:bold 1.4em/1.3 Georgia,\"Times New Roman\",serif;margin:.2em 0}"
    "h2 span,.links,.nav,.foot,b{font:.85rem/1.5 \"Segoe UI\",Helvetica,Arial,sans-serif;"
    "color:#444}"
    "b{font-weight:bold;color:#222}";

constexpr std::string_view kClosingBreaks = "<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>";

std::string_view SeriesTitle(SeriesPages pages) {
  // Any prefix other than "np" is titled as a source page.
  return pages.prefix == "np" ? "Notes" : "Sources";
}

std::string PageHeader(const Run& run, SeriesPages pages) {
  const std::string title(SeriesTitle(pages));
  std::string header = FrameHead(title, kPageStyle) + "<DIV CLASS=\"nav\">" + FrameLinks(run) +
                       "</DIV><H1>" + title + "</H1>";
  // The style's group background is applied to the finished header in place.
  ApplyGroupBackground(pages.style, header);
  return header;
}

std::string PageName(const Run& run, SeriesPages pages) {
  // Names the page at the current counter, which is the open page. Example: prefix "sp", offset 4,
  // count 2, extension ".htm" gives "sp6.htm".
  return std::string(pages.prefix) +
         std::to_string(pages.series.numberOffset + pages.series.pageCount) + run.PageExtension;
}

void WriteLine(Run& run, SeriesPages pages, std::string_view line) {
  std::string text(line);
  // Each line ends with CR LF, and the byte count includes those two bytes.
  text += "\r\n";
  run.pages.Append(PageName(run, pages), text);
  // This updates the caller's series, because the series is held by reference.
  pages.series.pageBytes += text.size();
}

}  // namespace

long OpenPageNumber(const EntryPageSeries& series) {
  // Example: offset 3 and count 2 give 5 while a page is open and 6 when none is.
  return series.numberOffset + series.pageCount + (series.pageOpen ? 0 : 1);
}

long WriteEntryLine(Run& run, SeriesPages pages, std::string_view line) {
  EntryPageSeries& series = pages.series;
  if (!series.pageOpen) {
    // The counter goes up before Create so that PageName names the new page.
    ++series.pageCount;
    series.pageOpen = true;
    series.pageBytes = 0;
    run.pages.Create(PageName(run, pages));  // a page of that name is replaced
    // The header and the first entry are written as one line, so the header's bytes count toward
    // the page size.
    WriteLine(run, pages, PageHeader(run, pages) + std::string(line));
  } else {
    WriteLine(run, pages, line);
  }
  // This is the same number OpenPageNumber gave before the call.
  return series.numberOffset + series.pageCount;
}

void CloseEntryPage(Run& run, SeriesPages pages, bool withRule) {
  // With no page open nothing is written, so a second close does nothing.
  if (!pages.series.pageOpen) return;
  if (withRule) WriteLine(run, pages, "<HR  NOSHADE SIZE=2>");
  WriteLine(run, pages, FrameFoot(run) + std::string(kClosingBreaks));
  WriteLine(run, pages, "</BODY></HTML>");
  // The next WriteEntryLine opens a new page.
  pages.series.pageOpen = false;
}

namespace {

// Replaces every owner placeholder with the link to its family section, or leaves the
// anchor without a target when there is no section.
void ResolveOwnerLinks(const Run& run, const GroupState& group, std::string& text) {
  // Pass false handles "--familyof" rows through LinkedFamilyOf. Pass true keeps a "--groupof" row
  // only when HasGroupSection finds it.
  for (const bool family : {false, true}) {
    const std::string stem = family ? "--groupof" : "--familyof";
    for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at)) {
      const std::size_t digits = at + stem.size();
      const std::size_t end = text.find("--", digits);
      // A placeholder with no closing "--" ends the scan for this stem.
      if (end == std::string::npos) break;
      const long row = std::stol(text.substr(digits, end - digits));
      const long target =
          family ? (HasGroupSection(group, row) ? row : 0) : LinkedFamilyOf(run, group, row);
      // HREF="placeholder": the attribute goes with the placeholder when there is no target.
      const std::size_t from = target != 0 ? at : at - 7;
      const std::size_t to = target != 0 ? end + 2 : end + 3;
      const std::string link = target != 0 ? GroupPageLink(target, run.PageExtension) : "";
      text.replace(from, to - from, link);
      // The scan resumes after the inserted link, so the link's own text is never searched.
      at = from + link.size();
    }
  }
}

}  // namespace

void LinkEntryOwners(Run& run, const GroupState& group, const EntryPageSeries& last,
                     std::string_view prefix) {
  // The individual series is numbered after the record series, so its last page number covers the
  // pages of both. Numbers with no page are skipped by Exists.
  const long pages = last.numberOffset + last.pageCount;
  for (long page = 1; page <= pages; ++page) {
    const std::string name = std::string(prefix) + std::to_string(page) + run.PageExtension;
    if (run.pages.Exists(name)) ResolveOwnerLinks(run, group, run.pages.Edit(name));
  }
}

}  // namespace kinweave
