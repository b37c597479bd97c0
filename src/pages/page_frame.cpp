/*
 * Wraps each page in a shared frame. FrameHead opens the document and a "page" block; FrameFoot
 * closes that block and adds the footer, so the two must be used in pairs.
 */
#include "pages/page_frame.h"

#include "pages/output_names.h"
#include "pages/site_links.h"
#include "run/run.h"

namespace kinweave {
namespace {

constexpr std::string_view kSharedStyle =
    "body{margin:0;padding:1em;color:#222;font:15px/1.45 \"Segoe UI\",Helvetica,Arial,sans-serif}"
    ".page{max-width:60em;margin:0 auto;overflow-wrap:break-word}"
    "a{color:#1a4f8b}a:visited{color:#5b3f86}a:not([href]){color:inherit;text-decoration:none}"
    "hr{border:0;border-top:1px solid #b8ad9e;margin:.6em 0}"
    "h1{font:bold 1.6em/1.25 Georgia,\"Times New Roman\",serif;text-align:center;margin:.3em 0}"
    "h1 font{font:inherit}"
    ".nav,.foot{text-align:center;font-size:.9em;color:#444}.foot{margin-top:2em}"
    "@media (max-width:40em){body{padding:.6em}}"
    "@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}}";

}  // namespace

// pageStyle follows the shared rules in the same STYLE block, so a page rule of equal specificity
// overrides a shared one.
std::string FrameHead(std::string_view title, std::string_view pageStyle) {
  return "<!DOCTYPE HTML>\r\n<HTML LANG=\"en\"><HEAD><META HTTP-EQUIV=\"Content-Type\" "
         "CONTENT=\"text/html; charset=UTF-8\"><META NAME=\"viewport\" "
         "CONTENT=\"width=device-width, initial-scale=1\"><TITLE>" +
         std::string(title) + "</TITLE><STYLE>" + std::string(kSharedStyle) +
         std::string(pageStyle) +
         "</STYLE></HEAD><BODY BACKGROUND=\"bggs.jpg\" BGCOLOR=\"#FFFFFF\"><DIV CLASS=\"page\">";
}

// These are the same Index and search links that entry headings show.
std::string FrameLinks(const Run& run) {
  return "<A HREF=\"" + MasterIndexPageName(run.PageExtension) + "\">Index</A>" + SearchLink(run);
}

// withLinks puts the Index and search links on a line above the date.
std::string FrameFoot(const Run& run, bool withLinks) {
  return "</DIV><DIV CLASS=\"foot\">" + (withLinks ? FrameLinks(run) + "<BR>" : "") +
         "Pages made on " + run.runDate.longForm + "</DIV>";
}

}  // namespace kinweave
