/*
 * Builds the statistics page of average ages and most frequent names and writes it in one step.
 * The age table is laid out first, with short tokens standing for the bar widths and shown values.
 * FillAgePair then swaps each token at its first occurrence. NameBlock reads each name list from
 * the high end of its sorted counts. With NoAgeStats set, the age table is left out and the
 * heading drops "Age".
 */
#include <string>
#include <string_view>
#include <vector>

#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/outside_names.h"
#include "pages/page_frame.h"
#include "pages/page_text.h"
#include "pages/site_links.h"
#include "pages/stats/stats_state.h"
#include "pages/stats/stats_steps.h"
#include "pages/stats/stats_text.h"
#include "pages/style/style_queries.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"

#ifndef KINWEAVE_HOME_SITE
// The footer's home link uses this value unless the build defines the macro.
#define KINWEAVE_HOME_SITE "https://example.org/kinweave/"
#endif

namespace kinweave {
namespace {

// The page's own style. The bars keep their lengths in proportion at every width: on a
// narrow screen they are zoomed down together rather than cut to the cell.
constexpr std::string_view kPageStyle =
    ".page{text-align:center}"
    "center>font[size]{font:bold 1.6em Georgia,\"Times New Roman\",serif;color:#222}"
    "center>b>font{font:bold 1.1em Georgia,\"Times New Roman\",serif;color:#222}"
    "table{width:100%;max-width:760px;margin:0 auto}"
    "td{padding:.15em 0;color:#444;white-space:nowrap;text-align:left}"
    "tr:nth-child(odd) td{font:bold 1em Georgia,\"Times New Roman\",serif;color:#222;"
    "padding-top:.7em}"
    "td img{vertical-align:middle}img[width=hm],img[width=wm],img[width=ml],"
    "img[width=fl]{display:none}"
    ".names{text-align:left;max-width:44em;margin:.3em auto .8em;word-spacing:.15em}"
    "@media (max-width:40em){td img{zoom:.42}}";

constexpr std::string_view kTitle =
    "<HR NOSHADE SIZE=3><CENTER><font size=\"+1\">Name/Age Stats</font></CENTER><HR NOSHADE "
    "SIZE=3>";
constexpr std::string_view kRule = "<HR  NOSHADE SIZE=2>";
constexpr std::string_view kNoData = "No data available";
// NameBlock shows at most this many names and breaks the line after every ninth.
constexpr std::size_t kNamesShown = 36;
constexpr std::size_t kNamesPerLine = 9;

std::string HeadLine(const Run& run, const StyleState& style) {
  std::string head = FrameHead("Name/Age Stats", kPageStyle) + std::string(kTitle);
  ApplyGroupBackground(style, head);
  // Matching on the preceding ">" renames the text where it directly follows a tag, as in kTitle's
  // heading.
  if (run.settings.NoAgeStats) ReplaceEvery(head, ">Name/Age Stats", ">Name Stats");
  return head;
}

// Each measure takes two rows: the caption, then the bar with its shown value, both still as
// tokens. The page style sets odd rows, the captions, in the heading font.
std::string BarRows(std::string_view caption, std::string_view bar, std::string_view width,
                    std::string_view shown) {
  return "<TR><TD>" + std::string(caption) + "</TD></TR><TR><TD><IMG SRC=\"" + std::string(bar) +
         "\"WIDTH=" + std::string(width) + " HEIGHT=15 ALT=\"\">&nbsp;&nbsp;" + std::string(shown) +
         "</TD></TR>";
}

// The male and female averages of one age fill their two bars, or read "No data
// available" when either sex has none.
void FillAgePair(std::string& table, const AgeSum& men, const AgeSum& women,
                 std::string_view menWidth, std::string_view womenWidth, std::string_view menShown,
                 std::string_view womenShown) {
  // When either sex has no ages, both values read "No data available" and both width tokens stay.
  // The page style hides images whose width is still such a token, so no bars show.
  if (men.count == 0 || women.count == 0) {
    ReplaceFirstExact(table, menShown, kNoData);
    ReplaceFirstExact(table, womenShown, kNoData);
    return;
  }
  // Each average text is computed once and feeds both the bar length and the shown value.
  const std::string man = AverageText(men.sum, men.count);
  const std::string woman = AverageText(women.sum, women.count);
  ReplaceFirstExact(table, menWidth, std::to_string(BarLength(man)));
  ReplaceFirstExact(table, womenWidth, std::to_string(BarLength(woman)));
  ReplaceFirstExact(table, menShown, ShownAverage(man));
  ReplaceFirstExact(table, womenShown, ShownAverage(woman));
}

std::string AgeTable(const StatsState& stats) {
  std::string table = "<TABLE  WIDTH=700 CELLSPACING=0 CELLPADDING=0 BORDER=0>" +
                      BarRows("Average Male Marriage Age", "agm.gif", "hm", "mma") +
                      BarRows("Average Female Marriage Age", "agf.gif", "wm", "fma") +
                      BarRows("Average Male Adult Lifespan", "agm.gif", "ml", "mls") +
                      BarRows("Average Female Adult Lifespan", "agf.gif", "fl", "fls") +
                      "</TABLE>" + std::string(kRule);
  // Tokens are replaced at their first occurrence. In each row the width token precedes its shown
  // token, and no caption or image name contains a token, so each replacement lands in its own
  // row.
  FillAgePair(table, stats.male.marriageAge, stats.female.marriageAge, "hm", "wm", "mma", "fma");
  FillAgePair(table, stats.male.lifeSpan, stats.female.lifeSpan, "ml", "fl", "mls", "fls");
  return table;
}

// The most frequent names first, nine to a line, 36 at most.
std::string NameBlock(std::string_view heading, const NameList& names) {
  std::string block = "<CENTER><B><FONT COLOR=#000066>Most Frequent " + std::string(heading) +
                      "</FONT></B></CENTER><DIV CLASS=\"names\">";
  // The sorted list is read from its end, highest count first; a zero count ends the block early.
  const std::vector<NameCount> sorted = SortedByCount(names);
  for (std::size_t shown = 0; shown < kNamesShown; ++shown) {
    const NameCount& entry = sorted[sorted.size() - 1 - shown];
    if (entry.count == 0) break;
    block += "(" + std::to_string(entry.count) + ")" + EncodeText(entry.name);
    // A break follows the 9th, 18th and 27th names. For shown 8, 9 % 9 == 0 and 9 < 36 gives
    // "<BR>". The 36th name (shown 35) gets the comma separator instead.
    const bool lineEnds = (shown + 1) % kNamesPerLine == 0 && shown + 1 < kNamesShown;
    block += lineEnds ? "<BR>" : ",   ";
  }
  return block + "</DIV>";
}

// Rules separate the four name blocks. SearchLink adds the search link beside the index link, or
// nothing.
std::string NamesAndFooter(const Run& run, const StatsState& stats) {
  const std::string rule(kRule);
  return NameBlock("Male First Names", stats.male.firstNames) + rule +
         NameBlock("Male Middle Names", stats.male.middleNames) + rule +
         NameBlock("Female First Names", stats.female.firstNames) + rule +
         NameBlock("Female Middle Names", stats.female.middleNames) + rule +
         "<CENTER><A HREF=\"kwvindex" + run.PageExtension + "\">Index" + SearchLink(run) +
         "</CENTER><BR><CENTER>" + "<FONT COLOR=#000066><A HREF=\"" + KINWEAVE_HOME_SITE +
         "\">Generated by KinWeave</A></FONT></CENTER>" + "<CENTER><HR NOSHADE SIZE=2></CENTER>" +
         FrameFoot(run, false) + "</BODY></HTML>";
}

}  // namespace

void StatsNameAge(Run& run, const StatsState& stats, const StyleState& style) {
  Guarded(codes::kStatsNameAge, [&] {
    // The head and the age table each end with CRLF. The age table is added only without
    // NoAgeStats.
    std::string page = HeadLine(run, style) + "\r\n";
    if (!run.settings.NoAgeStats) page += AgeTable(stats) + "\r\n";
    page += NamesAndFooter(run, stats);
    run.pages.Write(StatisticsPageName(run.PageExtension), page);
  });
}

}  // namespace kinweave
