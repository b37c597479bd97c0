// The surname count page (alphabetical, under bold initials) and the frequent surnames
// page (most frequent first), written from the surname table after the third pass.
#include <algorithm>

#include "gedcom/text_decoder.h"
#include "pages/html_encoders.h"
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/index/index_text.h"
#include "pages/output_names.h"
#include "pages/outside_names.h"
#include "pages/page_frame.h"
#include "pages/page_text.h"
#include "pages/site_links.h"
#include "pages/style/style_queries.h"
#include "run/ascii_case.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

constexpr std::size_t kLineWidth = 300;
constexpr std::string_view kCRLF = "\r\n";
// Between two entries. Lines are measured with it, and written with its second blank
// breakable, so that a narrow screen can wrap a long run of surnames between entries.
constexpr std::string_view kSeparator = ",&nbsp;&nbsp;";

std::string Breakable(std::string line) {
  ReplaceEvery(line, kSeparator, ",&nbsp; ");
  return line;
}

// Shell sort of the table by a key made once per entry, gaps n/2 halved down to 1; the
// exact sequence of swaps fixes where equal entries end. inOrder(a, b) tells whether key a
// may stay before key b.
template <class KeyOf, class InOrder>
void ShellSort(std::vector<SurnameEntry>& table, KeyOf keyOf, InOrder inOrder) {
  std::vector<std::pair<std::string, SurnameEntry>> keyed;
  keyed.reserve(table.size());
  for (SurnameEntry& entry : table) keyed.emplace_back(keyOf(entry), std::move(entry));
  const long n = static_cast<long>(keyed.size());
  for (long gap = n / 2; gap >= 1; gap /= 2) {
    for (long i = gap; i <= n - 1; ++i) {
      for (long j = i - gap + 1; j >= 1; j -= gap) {
        if (inOrder(keyed[j - 1].first, keyed[j + gap - 1].first)) break;
        std::swap(keyed[j - 1], keyed[j + gap - 1]);
      }
    }
  }
  for (std::size_t i = 0; i < keyed.size(); ++i) table[i] = std::move(keyed[i].second);
}

// The count as a number of at least five digits, then the lower-case surname. The count is
// wide: a surname shared by more than 22,767 people cannot overflow it.
std::string FrequencyKey(const SurnameEntry& entry) {
  return std::to_string(static_cast<long>(entry.count) + 10000) + LowerAscii(entry.surname);
}

// The lists run as text: entries are kept apart by a breakable blank, initials set apart.
constexpr std::string_view kPageStyle =
    "body{line-height:1.7}.page>center:first-of-type{margin:.3em 0 .6em}"
    "b{display:inline-block;margin-top:.6em;font:bold 1.3em Georgia,\"Times New Roman\",serif}";

std::string FirstLine(const Run& run, const IndexStates& states, std::string_view title) {
  std::string header = FrameHead(title, kPageStyle);
  ApplyGroupBackground(states.style, header);
  return header + "<HR  NOSHADE SIZE=3><CENTER><H1><FONT SIZE=\"+1\">" + std::string(title) +
         "</FONT></H1></CENTER><HR  NOSHADE SIZE=2><CENTER>" + FrameLinks(run) + "</CENTER>";
}

std::string IndexFooter(const Run& run, std::string_view rule) {
  return "<BR><CENTER><A HREF=\"" + MasterIndexPageName(run.PageExtension) +
         "\">Index</A></CENTER>" + std::string(rule) + FrameFoot(run, false) + "</BODY></HTML>";
}

std::string Entry(const Run& run, const SurnameEntry& entry) {
  return "(" + std::to_string(entry.count) + ")" + SurnameLink(run, entry.surname) +
         std::string(kSeparator);
}

// The letter a surname is filed under (Ångström under A), a whole character.
std::string InitialOf(const SurnameEntry& entry) {
  return std::string(FirstCharacters(FoldToBaseLetters(entry.surname), 1));
}

std::string InitialHeading(const std::string& initial, bool first) {
  return std::string(first ? "" : "<BR>") + "<B>" + EncodeText(UpperAscii(initial)) +
         "</B>&nbsp;&nbsp;";
}

void WriteCountPage(Run& run, const IndexStates& states) {
  const std::vector<SurnameEntry>& table = states.index.SurnameTable;
  std::string page = FirstLine(run, states, "Surname Count") + "<BR>";
  std::string line;
  auto writeLine = [&] {
    page += kCRLF;
    page += Breakable(line);
    line.clear();
  };
  for (std::size_t i = 0; i < table.size() && table[i].count != 0; ++i) {
    const std::string initial = LowerAscii(InitialOf(table[i]));
    if (i == 0 || initial != LowerAscii(InitialOf(table[i - 1]))) {
      line += InitialHeading(InitialOf(table[i]), i == 0);
      writeLine();
    }
    line += Entry(run, table[i]);
    if (CharacterCount(line) > kLineWidth) {
      line += "<BR>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
      writeLine();
    }
  }
  line += IndexFooter(run, "<HR  NOSHADE SIZE=2>");
  writeLine();
  run.pages.Write(SurnameCountPageName(run.PageExtension), page);
}

// Falling counts then falling names; each run of one count is then turned round, so
// the surnames of one count stand in rising order.
void ReverseRunsOfOneCount(std::vector<SurnameEntry>& table) {
  std::size_t start = 0;
  for (std::size_t i = 1; i <= table.size(); ++i) {
    if (i == table.size() || table[i].count != table[start].count) {
      std::reverse(table.begin() + static_cast<long>(start), table.begin() + static_cast<long>(i));
      start = i;
    }
  }
}

void WriteFrequencyPage(Run& run, const IndexStates& states) {
  const std::vector<SurnameEntry>& table = states.index.SurnameTable;
  std::string page = FirstLine(run, states, "Frequent Surnames");
  page += kCRLF;
  for (std::size_t i = 0; i < table.size() && table[i].count != 0; ++i) {
    std::string line = Entry(run, table[i]);
    const Integer next = i + 1 < table.size() ? table[i + 1].count : 0;
    const bool breaks = next != table[i].count || CharacterCount(line) > kLineWidth;
    if (breaks) line += "<BR>";
    page += kCRLF;
    page += Breakable(line);
    if (breaks) page += kCRLF;
  }
  page += kCRLF;
  page += IndexFooter(run, "<HR NOSHADE SIZE=2>");
  run.pages.Write(SurnameFrequencyPageName(run.PageExtension), page);
}

}  // namespace

void SurnameCount(Run& run, const IndexStates& states) {
  Guarded(codes::kSurnameCount, [&] {
    ShellSort(
        // Sorted by base letters, as the headings file them: Ångström with the A names.
        states.index.SurnameTable,
        [](const SurnameEntry& e) { return LowerAscii(FoldToBaseLetters(e.surname)); },
        [](const std::string& a, const std::string& b) { return a <= b; });
    WriteCountPage(run, states);
  });
}

void SurnameFreq(Run& run, const IndexStates& states) {
  Guarded(codes::kSurnameFreq, [&] {
    ShellSort(states.index.SurnameTable, FrequencyKey,
              [](const std::string& a, const std::string& b) { return a > b; });
    ReverseRunsOfOneCount(states.index.SurnameTable);
    WriteFrequencyPage(run, states);
  });
}

}  // namespace kinweave
