// The three lines of a tree cell, shortened to the width of the cell: names fall back to
// first and middle name and lose letters; places fall back to town, one middle part and
// last part, then town and last part, then lose letters.
#include "pages/tree/tree_cells.h"
#include "pages/page_text.h"

#include <array>
#include <iterator>
#include <string_view>

#include "gedcom/text_decoder.h"
#include "pages/html_encoders.h"
#include "run/current_record.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

constexpr std::size_t kUnmeasuredName = 25;
constexpr std::size_t kUnmeasuredLine = 26;
constexpr int kMaxRounds = 100;
constexpr double kWidestLetter = 0.45;
constexpr std::string_view kNoYear = "cccc";

// Characters of one printed width; every other character is 0.2 wide.
struct WidthGroup {
  std::string_view chars;
  double width;
};
constexpr WidthGroup kWidthGroups[] = {
    {"ijl .,", 0.1},
    {"frtI", 0.14},
    {"xzJ", 0.17},
    {"aceks", 0.2},
    {"bdghnopquvyEFLPS", 0.24},
    {"BCGRTVYZ", 0.27},
    {"mw", 0.31},
    {"ADHKNOQUX", 0.34},
    {"M", 0.4},
    {"W", 0.45},
};
constexpr double kOtherWidth = 0.2;

// Each byte's width, looked up once per character (the first group naming it wins).
constexpr std::array<double, 256> MakeWidthTable() {
  std::array<double, 256> table{};
  table.fill(kOtherWidth);
  for (auto group = std::rbegin(kWidthGroups); group != std::rend(kWidthGroups); ++group) {
    for (const char c : group->chars) table[static_cast<unsigned char>(c)] = group->width;
  }
  return table;
}
constexpr std::array<double, 256> kWidthTable = MakeWidthTable();

double CharWidth(char c) {
  return kWidthTable[static_cast<unsigned char>(c)];
}

// Where the last character of text (a whole UTF-8 sequence) starts.
std::size_t LastCharacterStart(std::string_view text) {
  std::size_t at = text.size() - 1;
  while (at > 0 && IsContinuationByte(text[at])) --at;
  return at;
}

// The width of one character: a letter with marks is as wide as its base letter(s).
double CharacterWidth(std::string_view character) {
  if (character.size() == 1) return CharWidth(character[0]);
  const std::string base = FoldToBaseLetters(character);
  if (base == character) return kOtherWidth;
  double width = 0;
  for (const char c : base) width += CharWidth(c);
  return width;
}

// Removes the last character of text and returns its width.
double DropLast(std::string& text) {
  const std::size_t start = LastCharacterStart(text);
  const double width = CharacterWidth(std::string_view(text).substr(start));
  text.resize(start);
  return width;
}

// The first occurrence of part removed from text (exact case).
void RemoveFirst(std::string& text, std::string_view part) {
  if (part.empty()) return;
  const std::size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
}

// Every double blank made one, in one pass from the left.
std::string SingleBlanks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

// The place's middle part: what is left between its first and second comma once the
// town and the last part are taken out.
std::string MiddlePart(const EventParts& e) {
  std::string m = e.place;
  RemoveFirst(m, e.town);
  RemoveFirst(m, e.region);
  if (m.size() < 3) return "";
  std::size_t comma = m.find(',');
  if (comma == std::string::npos || comma < 2) {  // 1-based position below 3
    if (comma != std::string::npos) m.erase(comma, 1);
    const std::size_t from = comma == std::string::npos ? 0 : comma + 1;
    comma = m.find(',', from);
  }
  if (comma != std::string::npos) m.erase(comma);
  return m;
}

// Two empty commas between town and region made one.
std::string TownAndRegion(const std::string& head, const std::string& town,
                          const std::string& region) {
  std::string line = head + " " + town + ", " + ", " + region;
  ReplaceFirstExact(line, ",  ,", ", ");
  ReplaceFirstExact(line, ", ,", ", ");
  return line;
}

// The raw line of a place that does not fit.
std::string ShortenedPlace(const std::string& head, const EventParts& e, double limit) {
  std::string middle = MiddlePart(e);
  std::string town = e.town;
  const std::string& region = e.region;
  const std::string full = SingleBlanks(head + " " + town + ", " + middle + ", " + region);
  if (PropLength(full) > limit) {
    middle.clear();
    const double width = PropLength(head + " " + town + ", " + region);
    const double excess = width > limit ? width - limit : 0;
    std::string line = TownAndRegion(head, town, region);
    if (excess > 0) {
      double cut = 0;
      if (!town.empty()) {
        for (int round = 0; CharacterCount(town) > 1 && round < kMaxRounds; ++round) {
          cut += DropLast(town);
          if (cut + kWidestLetter >= excess) return TownAndRegion(head, town, region);
        }
      }
      for (int round = 0; CharacterCount(line) > 1 && round < kMaxRounds; ++round) {
        cut += DropLast(line);
        if (cut >= excess) return line;
      }
    }
  }
  return head + " " + (town.empty() ? "" : town + ", ") + (middle.empty() ? "" : middle + ", ") +
         region;
}

}  // namespace

double PropLength(std::string_view text) {
  double width = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t next = at + 1;
    while (next < text.size() && IsContinuationByte(text[next])) ++next;
    width += CharacterWidth(text.substr(at, next - at));
    at = next;
  }
  return width;
}

std::string NameLine(const CurrentRecord& c, double limit) {
  std::string name = c.DisplayName;
  if (CharacterCount(name) <= kUnmeasuredName || PropLength(name) <= limit) return name;
  name = c.GivenName1 + " " + c.GivenName2 + " " + c.Surname;
  if (PropLength(name) <= limit) return name;

  double excess = PropLength(name) - limit;
  double cut = 0;
  const bool cutFirst = c.GivenName2.empty();
  std::string part = cutFirst ? c.GivenName1 : c.GivenName2;
  // Letters come off the end of the given name one by one (whole characters); one of
  // three or more letters is kept back to two, and then the name goes.
  for (int round = 0; CharacterCount(part) > 1 && round < kMaxRounds; ++round) {
    if (CharacterCount(part) < 3) {
      part.clear();
      break;
    }
    const std::size_t last = LastCharacterStart(part);
    cut += CharacterWidth(std::string_view(part).substr(last));
    if (cut >= excess) break;
    part.resize(last);
  }
  name = cutFirst ? part + " " + c.GivenName2 + " " + c.Surname
                  : c.GivenName1 + " " + part + " " + c.Surname;
  if (cut < excess) {
    excess -= cut;
    cut = 0;
    for (int round = 0; CharacterCount(name) > 1 && round < kMaxRounds; ++round) {
      cut += DropLast(name);
      if (cut >= excess) break;
    }
  }
  return name;
}

std::string_view BirthPrefix(const CurrentRecord& c) {
  const bool christened =
      c.BirthDateText.find("Chr.") != std::string::npos && !c.ChrDateText.empty();
  return christened ? "chr." : "b.";
}

std::string EventLine(std::string_view prefix, const EventParts& e, double limit) {
  const bool noYear = !e.place.empty() && e.year.empty();
  const std::string head = std::string(prefix) + (noYear ? std::string(kNoYear) : e.year) + " ";
  std::string line = head + e.place;
  if (CharacterCount(line) >= kUnmeasuredLine && PropLength(line) > limit) {
    line = ShortenedPlace(head, e, limit);
  }
  // The program's own head stays plain so that "cccc" can still be found.
  const std::string plain = std::string(prefix) + (noYear ? std::string(kNoYear) : "");
  if (line.compare(0, plain.size(), plain) == 0) {
    return plain + EncodeText(std::string_view(line).substr(plain.size()));
  }
  return EncodeText(line);
}

}  // namespace kinweave
