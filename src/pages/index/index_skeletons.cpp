// The first version of the master index page and the letter page skeletons, written at
// the end of the second pass.
#include <algorithm>
#include <filesystem>

#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "pages/html_encoders.h"
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/index/index_text.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/privacy/privacy_queries.h"
#include "pages/site_links.h"
#include "pages/stats/stats_queries.h"
#include "pages/tree/tree_queries.h"
#include "run/error_policy.h"
#include "run/numeric_value.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

// Support file numbers of the master index template and the letter page template.
constexpr int kMasterTemplate = 27;
constexpr int kLetterTemplate = 28;
constexpr char kLF = '\n';
constexpr std::string_view kStatsLead = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// Every template read has each "--date--" replaced by the long run date and the search link filled
// in, before it is split.
std::string ReadTemplate(const Run& run, int number) {
  PageText text;
  text.ReadWhole(run.programFolder / SupportFileName(number));
  text.ReplaceAll("--date--", run.runDate.longForm);
  FillSearchLink(run, text.text);
  return std::move(text.text);
}

// The text before and after the first marker (any case); fails when it is absent.
CutPage SplitAt(std::string_view text, std::string_view marker) {
  const std::size_t at = FindNoCase(text, marker);
  if (at == std::string::npos) throw RunError(kErrInvalidArgument, "template lacks a marker");
  return CutAt(text, at, marker.size());
}

bool IsImageName(std::string_view text) {
  return text.find(".jpg") != std::string_view::npos || text.find(".gif") != std::string_view::npos;
}

// The page title: the banner text, or for an image banner (or none) the file's name.
std::string MasterTitle(const Run& run) {
  const std::string& banner = run.settings.Banner;
  // A banner with ".jpg" or ".gif" anywhere in its text counts as an image, so the title falls
  // back to the file name.
  if (banner.empty() || IsImageName(banner)) {
    return PathTail(run.GedcomPath.string()) + " to HTML by KinWeave";
  }
  return banner;
}

std::string Counted(long long number, std::string_view label) {
  // 1234 with "  -  Individuals" gives "&nbsp;1234  -  Individuals" followed by LF.
  return "&nbsp;" + std::to_string(number) + std::string(label) + kLF;
}

std::string RootLine(int tree, std::string_view name) {
  return "Tree " + std::to_string(tree) + " root - " + EncodeText(name);
}

std::string CountsBlock(const Run& run, const IndexStates& states) {
  std::error_code unknown;
  // A file size that cannot be read is shown as 0 instead of failing, because the error code only
  // sets a flag.
  const auto size = std::filesystem::file_size(run.GedcomPath, unknown);
  std::string block = EncodeText(PathTail(run.GedcomPath.string())) + kLF;
  block += "File size = " + WithThousands(unknown ? 0 : static_cast<long long>(size)) + kLF;
  block += Counted(run.NamedCount, "  -  Individuals");
  // The surname count is not known yet, so "maxsurname" is left for the index finish to replace.
  block += "&nbsp;maxsurname  -  Surnames";
  block += kLF;
  block += Counted(run.FamilyCount, "  -  Family Groups");
  block += Counted(states.index.TreeIndividualCount, "   -  Tree Individuals");
  block += Counted(states.index.EarliestBirthYear, "  -  Earliest Birth Year");
  block += Counted(states.index.LatestBirthYear, "  -  Latest Birth Year");
  block += kLF;
  // Tree 1's root line is always written. Trees 2 to 4 follow only while each has a root, so the
  // first tree without one ends the list.
  block += RootLine(1, TreeRootDisplayName(states.privacy, 1));
  for (int tree = 2; tree <= 4 && TreeRootOf(states.trees, tree) != 0; ++tree) {
    block += kLF + RootLine(tree, TreeRootDisplayName(states.privacy, tree));
  }
  return block;
}

std::string ImageCell(std::string_view image) {
  // The label under the icon names it: the picture itself needs no words.
  return "<TD WIDTH=40><CENTER><IMG ALT=\"\" SRC=\"" + std::string(image) +
         "\" BORDER=0></CENTER></TD>";
}

std::string LegendCell(std::string_view label) {
  return "<TD><CENTER>" + std::string(label) + "</CENTER></TD>";
}

// The legend columns of icons whose pages the run does not write.
void RemoveUnusedColumns(const Run& run, std::string& page) {
  const RunSettings& s = run.settings;
  // Each legend column is an icon cell and a label cell; a column whose pages are off loses the
  // first exact match of both.
  const struct {
    bool used;
    const char* image;
    const char* label;
  } columns[] = {{s.PhotoLinksEnable, "pt.gif", "Photo"},
                 {s.CheckNote, "nt.gif", "Note"},
                 {s.CheckSour, "st.gif", "Source"}};
  for (const auto& column : columns) {
    if (column.used) continue;
    RemoveFirstExact(page, ImageCell(column.image));
    RemoveFirstExact(page, LegendCell(column.label));
  }
}

std::string StatisticsLinks(const Run& run, const IndexStates& states) {
  const RunSettings& s = run.settings;
  std::string links;
  // Each enabled link is preceded by six non-breaking blanks.
  auto add = [&](bool on, std::string_view page, std::string_view caption) {
    if (on)
      links += std::string(kStatsLead) + "<A HREF=\"" + std::string(page) + "\">" +
               std::string(caption) + "</A>";
  };
  add(s.MapUSA, "statsmap.htm", "USA Time/Density Map");
  add(s.MapEuro, "euromap.htm", "Europe Time/Density Map");
  add(StatsPagesOn(states.stats), "gedstats.htm", "Name/Age Stats");
  return links;
}

void InsertAfterFirst(std::string& text, std::string_view after, std::string_view inserted) {
  const std::size_t at = text.find(after);
  if (at != std::string::npos) text.insert(at + after.size(), inserted);
}

// Every ".html" becomes ".htm", then every ".htm" the run's extension.
void ApplyExtension(const Run& run, std::string& text) {
  // The order matters. With the extension ".html", replacing ".htm" first would turn an existing
  // ".html" into ".htmll"; narrowing to ".htm" first prevents this.
  ReplaceEvery(text, ".html", ".htm");
  ReplaceEvery(text, ".htm", run.PageExtension);
}

void WriteMasterIndex(Run& run, const IndexStates& states) {
  // The template is split at ".iiii", and the counts block goes between the two halves.
  const CutPage parts = SplitAt(ReadTemplate(run, kMasterTemplate), ".iiii");
  std::string head = parts.left;
  // Only in the head, every "when" becomes the medium run date and ">title<" takes the encoded
  // title.
  ReplaceEvery(head, "when", run.runDate.mediumForm);
  ReplaceEvery(head, ">title<", ">" + EncodeText(MasterTitle(run)) + "<");
  std::string page = Join(head, CountsBlock(run, states), parts.right);
  RemoveUnusedColumns(run, page);
  InsertAfterFirst(page, "Surname Count</A>", StatisticsLinks(run, states));
  if (run.settings.NoAgeStats) ReplaceFirstExact(page, ">Name/Age Stats</A>", ">Name Stats</A>");
  ApplyExtension(run, page);
  run.pages.Write(MasterIndexPageName(run.PageExtension), page);
}

// The letter of an empty group stays in the letter bar, without an address.
void UnlinkEmptyGroup(Run& run, int group) {
  const std::string name = MasterIndexPageName(run.PageExtension);
  std::string page = run.pages.Read(name);
  // The letter's link is found by its quoted file name, "ip" followed by the group's letter, in
  // any case; the search then backs up to the HREF= before it.
  const std::size_t quote = FindNoCase(page, std::string("\"ip") + FileLetter(group));
  if (quote == std::string::npos) return;
  const std::size_t href = page.rfind("HREF=", quote);
  const std::size_t close = page.find('"', quote + 1);
  // href must not be 0 because the erase starts one character before HREF=. That character, the
  // blank before the attribute, goes too, along with everything through the closing quote, so the
  // letter stays as text with no address.
  if (href == std::string::npos || href == 0 || close == std::string::npos) return;
  page.erase(href - 1, close + 1 - (href - 1));
  run.pages.Write(name, page);
}

// The links a letter page brings from its template take the run's extension: the index
// link as the template step makes it, and the tree link as the first entry would (after
// that, entries never change it). Without tree pages the tree link keeps only its text.
void FixTemplateLinks(const Run& run, const IndexStates& states, std::string& text) {
  const std::string index = "kwvindex" + run.PageExtension;
  // Each pair first narrows .html to .htm and then sets the run's extension, for the same reason
  // as in ApplyExtension. Only the first match, found in any case, is changed.
  ReplaceFirstAnyCase(text, "kwvindex.html", "kwvindex.htm");
  ReplaceFirstAnyCase(text, "kwvindex.htm", index);
  ReplaceFirstAnyCase(text, "tp1.html#ahn1treeanchor", "tp1.htm#ahn1treeanchor");
  ReplaceFirstAnyCase(text, "tp1.htm#ahn1treeanchor",
                      "tp1" + run.PageExtension + "#ahn1treeanchor");
  if (!TreePagesOn(states.trees)) UnwrapLink(text, "tp1.htm");
}

void WriteLetterSkeleton(Run& run, const IndexStates& states, int group, const CutPage& parts,
                         Long lastRank) {
  LetterPage& page = states.index.letterPages[group];
  page.lines.clear();
  // One "--rank--" placeholder line per rank, from the group's first rank through lastRank; a
  // first rank past lastRank gives none.
  for (Long rank = page.firstRank; rank <= lastRank; ++rank) {
    page.lines.push_back("--" + std::to_string(rank) + "--" + kLF);
  }
  // An empty group writes no letter page and only unlinks its letter on the master index, which
  // must already have been written.
  if (page.lines.empty()) {
    UnlinkEmptyGroup(run, group);
    return;
  }
  page.head = parts.left;
  page.tail = parts.right;
  // Both halves of the letter template lose the banner, email and home markers, and their links
  // are fixed.
  for (std::string* text : {&page.head, &page.tail}) {
    for (const char* marker : {"<!banner>", "<!emailaddr>", "<!homeaddr>"}) {
      ReplaceEvery(*text, marker, "");
    }
    FixTemplateLinks(run, states, *text);
  }
  run.pages.Write(LetterPageName(FileLetter(group), run.PageExtension), LetterPageText(page));
  page.writes = 0;
}

}  // namespace

void SurnamePageGen(Run& run, const IndexStates& states) {
  Guarded(codes::kSurnamePageGen, [&] {
    // The master index is written before the letter skeletons, because an empty letter group edits
    // it.
    WriteMasterIndex(run, states);
    ComputeLetterRanges(run, states.index);
    const CutPage parts = SplitAt(ReadTemplate(run, kLetterTemplate), "--indi--");
    for (int group = 0; group < kLetterGroups; ++group) {
      WriteLetterSkeleton(run, states, group, parts, states.index.LetterLastRank[group]);
    }
  });
}

std::string PathTail(std::string_view path) {
  // Records the positions of the first four separators, either slash or backslash.
  std::size_t separators[4] = {};
  int found = 0;
  for (std::size_t i = 0; i < path.size() && found < 4; ++i) {
    if (path[i] == '/' || path[i] == '\\') separators[found++] = i;
  }
  // With fewer than two separators the path is returned whole, so "dir/file.ged" stays as it is;
  // "C:\dir\file.ged" gives "file.ged".
  if (found < 2) return std::string(path);
  return std::string(path.substr(separators[found - 1] + 1));
}

std::string WithThousands(long long number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that starts a group of three counted from the right, but
    // never right after the minus sign: 1234567 gives "1,234,567" and -123456 gives "-123,456".
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Birth years before the common era and those of private people are not counted.
void WidenBirthYearRange(Run& run, IndexState& index, const PrivacyState& privacy) {
  const std::string& year = run.current.BirthYear;
  // An empty year or "?" leaves the range unchanged.
  if (year.empty() || year == "?") return;
  if (IsPrivate(privacy, run.current.CurrentPerson)) return;
  if (IsBeforeCommonEra(year)) return;
  // The year text is turned into a number through NumericValue and WholeNumber, and then it widens
  // the earliest and latest years.
  const Integer value = ToInteger(WholeNumber(NumericValue(year)));
  IndexState& state = index;
  state.EarliestBirthYear = std::min(state.EarliestBirthYear, value);
  state.LatestBirthYear = std::max(state.LatestBirthYear, value);
}

}  // namespace kinweave
