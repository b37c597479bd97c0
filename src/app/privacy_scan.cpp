#include "app/privacy_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "run/ascii_case.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

constexpr std::size_t kMaxWords = 8;
constexpr std::uint64_t kBase = 1099511628211ULL;
constexpr std::array<std::string_view, 13> kUnitTags = {
    "TITLE", "DIV", "TABLE", "TR", "TD", "TH", "SPAN", "SUP", "B", "A", "P", "LI", "CENTER"};

std::uint64_t WordHash(std::string_view word) {
  return std::hash<std::string_view>{}(word) | 1;
}

std::uint64_t SequenceHash(const std::uint64_t* words, std::size_t count) {
  std::uint64_t hash = 0;
  for (std::size_t i = 0; i < count; ++i) hash = hash * kBase + words[i];
  return hash;
}

bool IsWordByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The character a reference stands for ("&#87;" -> "W", "&amp;" -> "&"), or a blank for
// one that is no letter or digit; length is how many bytes it takes.
std::string DecodeReference(std::string_view text, std::size_t at, std::size_t& length) {
  const std::size_t semi = text.find(';', at);
  if (semi == std::string_view::npos || semi - at > 10) {
    length = 1;
    return " ";
  }
  length = semi - at + 1;
  const std::string_view body = text.substr(at + 1, semi - at - 1);
  if (body.size() < 2 || body[0] != '#') return " ";
  const bool hex = body[1] == 'x' || body[1] == 'X';
  unsigned long code = 0;
  for (const char c : body.substr(hex ? 2 : 1)) {
    const int digit = IsDigit(c) ? c - '0' : hex ? (LowerAscii(c) - 'a' + 10) : -1;
    if (digit < 0 || digit >= (hex ? 16 : 10)) return " ";
    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
    if (code > 0x10FFFF) return " ";
  }
  std::string utf8;
  AppendUtf8(utf8, static_cast<char32_t>(code));
  return utf8;
}

// Calls word(text, line) for each word of a text with its markup: tags call tag(raw tag
// text without the brackets, line), newlines call newline().
template <typename Word, typename Tag, typename Newline>
void Walk(std::string_view text, Word word, Tag tag, Newline newline) {
  std::string current;
  std::size_t line = 1;
  auto flush = [&] {
    if (!current.empty()) word(std::string_view(current), line);
    current.clear();
  };
  auto append = [&](std::string_view piece) {
    for (const char c : piece) {
      const auto byte = static_cast<unsigned char>(c);
      if (!IsWordByte(byte)) {
        flush();
        continue;
      }
      // Digits and letters are separate words ("1Claire" is "1" and "claire").
      if (!current.empty() && IsDigit(current.back()) != IsDigit(c)) flush();
      current += LowerAscii(c);
    }
  };
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '<') {
      flush();
      const bool comment = text.substr(at, 4) == "<!--";
      const std::size_t end = comment ? text.find("-->", at) : text.find('>', at);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      const std::string_view inside = text.substr(at + 1, stop - at - 1);
      line += static_cast<std::size_t>(std::count(inside.begin(), inside.end(), '\n'));
      if (!comment) tag(inside, line);
      at = end == std::string_view::npos ? text.size() : end + (comment ? 3 : 1);
    } else if (c == '&') {
      std::size_t length = 1;
      append(DecodeReference(text, at, length));
      at += length;
    } else {
      if (c == '\n') {
        flush();
        ++line;
        newline();
      }
      append(std::string_view(&text[at], 1));
      ++at;
    }
  }
  flush();
}

}  // namespace

std::vector<std::uint64_t> ScanWords(std::string_view text) {
  std::vector<std::uint64_t> words;
  Walk(
      text, [&](std::string_view word, std::size_t) { words.push_back(WordHash(word)); },
      [](std::string_view, std::size_t) {}, [] {});
  return words;
}

std::size_t PrivateDataScan::Add(std::vector<std::uint64_t> words, bool isName,
                                 std::vector<long> people) {
  if (words.size() > kMaxWords) words.resize(kMaxWords);
  if (words.empty()) return SIZE_MAX;
  const std::uint64_t hash = SequenceHash(words.data(), words.size());
  if (std::find(lengths_.begin(), lengths_.end(), words.size()) == lengths_.end()) {
    lengths_.push_back(words.size());
  }
  if (isName) {  // one needle per distinct name, holding everybody of that name
    for (const std::size_t index : bySequence_[hash]) {
      Needle& same = needles_[index];
      if (same.isName && same.words == words) {
        same.people.insert(same.people.end(), people.begin(), people.end());
        return index;
      }
    }
  }
  const std::size_t value = isName ? 0 : values_++;
  bySequence_[hash].push_back(needles_.size());
  needles_.push_back({std::move(words), isName, std::move(people), value});
  return value;
}

// A name of one word that the pages use as a label ("Wife") or that a date holds ("Jan")
// would be found everywhere.
void PrivateDataScan::AddName(long person, std::string_view text) {
  static const std::vector<std::uint64_t> kLabels = [] {
    std::vector<std::uint64_t> labels;
    for (const char* word :
         {"husband", "wife", "father", "mother", "children", "born", "died", "married",
          "index",   "jan",  "feb",    "mar",    "apr",      "may",  "jun",  "jul",
          "aug",     "sep",  "oct",    "nov",    "dec",      "abt",  "bef",  "aft",
          "est",     "cal",  "int",    "bet",    "and",      "from", "to"}) {
      labels.push_back(WordHash(word));
    }
    return labels;
  }();
  std::vector<std::uint64_t> words = ScanWords(text);
  if (words.size() == 1 && std::find(kLabels.begin(), kLabels.end(), words[0]) != kLabels.end()) {
    return;
  }
  Add(std::move(words), true, {person});
}

void PrivateDataScan::AddAnchor(long person, const std::string& anchor) {
  anchors_[LowerAscii(anchor)] = person;
}

std::size_t PrivateDataScan::AddValue(std::string_view text, std::vector<long> owners) {
  return Add(ScanWords(text), false, std::move(owners));
}

// One pass over one page: the words with their lines, the names and values found, and the
// units, closed innermost first.
class PageScanner {
 public:
  explicit PageScanner(const PrivateDataScan& scan) : scan_(scan) {}

  std::vector<PrivateDataScan::Hit> Scan(std::string_view page) {
    units_.push_back({"", 0, true});
    Walk(
        page, [&](std::string_view word, std::size_t line) { OnWord(word, line); },
        [&](std::string_view tag, std::size_t line) { OnTag(tag, line); }, [&] { OnNewline(); });
    while (!units_.empty()) CloseTop();
    return std::move(hits_);
  }

 private:
  struct Unit {
    std::string tag;  // "" for a line
    std::size_t start;
    bool line;
  };
  struct Found {
    std::size_t start, end;  // word positions, end past the last word
    std::size_t needle;      // SIZE_MAX for an anchor
    long person;             // an anchor's person
    std::size_t line;
  };

  void OnWord(std::string_view word, std::size_t line) {
    hashes_.push_back(WordHash(word));
    const std::size_t end = hashes_.size();
    for (const std::size_t length : scan_.lengths_) {
      if (length > end) continue;
      const std::uint64_t* first = &hashes_[end - length];
      const auto bucket = scan_.bySequence_.find(SequenceHash(first, length));
      if (bucket == scan_.bySequence_.end()) continue;
      for (const std::size_t index : bucket->second) {
        const PrivateDataScan::Needle& needle = scan_.needles_[index];
        if (!std::equal(needle.words.begin(), needle.words.end(), first, first + length)) continue;
        OnFound({end - length, end, index, 0, line});
      }
    }
  }

  void OnFound(const Found& found) {
    const PrivateDataScan::Needle& needle = scan_.needles_[found.needle];
    if (needle.isName) {
      // A name within a longer one ("Albert" in "Albert I") is that longer name.
      auto within = [](const Found& inner, const Found& outer) {
        return outer.needle != SIZE_MAX && outer.start <= inner.start && inner.end <= outer.end;
      };
      while (!names_.empty() && within(names_.back(), found)) names_.pop_back();
      if (names_.empty() || !within(found, names_.back())) names_.push_back(found);
    } else if (needle.people.empty()) {
      hits_.push_back({found.line, needle.value, 0});
    } else {
      pending_.push_back(found);
    }
  }

  void OnTag(std::string_view tag, std::size_t line) {
    const bool closing = !tag.empty() && tag[0] == '/';
    const std::string_view rest = tag.substr(closing ? 1 : 0);
    const std::size_t nameEnd = rest.find_first_of(" \t\r\n/>");
    const std::string name = UpperAscii(rest.substr(0, nameEnd));
    if (!closing) NoteAnchors(rest, line);
    if (name == "PRE") {
      if (closing) {
        CloseTo("PRE");
      } else {
        units_.push_back({"PRE", hashes_.size(), false});
        units_.push_back({"", hashes_.size(), true});
      }
      return;
    }
    if (std::find(kUnitTags.begin(), kUnitTags.end(), name) == kUnitTags.end()) return;
    if (closing) {
      CloseTo(name);
    } else {
      units_.push_back({name, hashes_.size(), false});
    }
  }

  // NAME="iin12" or HREF="page#iin12": the anchor of a person.
  void NoteAnchors(std::string_view tag, std::size_t line) {
    const std::string lower = LowerAscii(tag);
    for (const char* attribute : {"name=\"", "href=\""}) {
      const std::size_t at = lower.find(attribute);
      if (at == std::string::npos) continue;
      const std::size_t open = at + std::string_view(attribute).size();
      const std::size_t close = lower.find('"', open);
      std::string value = lower.substr(open, close == std::string::npos ? close : close - open);
      if (const std::size_t hash = value.rfind('#'); hash != std::string::npos) {
        value.erase(0, hash + 1);
      }
      const auto anchor = scan_.anchors_.find(value);
      if (anchor == scan_.anchors_.end()) continue;
      names_.push_back({hashes_.size(), hashes_.size(), SIZE_MAX, anchor->second, line});
    }
  }

  void OnNewline() {
    if (units_.empty() || !units_.back().line) return;
    CloseTop();
    units_.push_back({"", hashes_.size(), true});
  }

  void CloseTo(const std::string& tag) {
    const auto open = std::find_if(units_.rbegin(), units_.rend(),
                                   [&](const Unit& unit) { return unit.tag == tag; });
    if (open == units_.rend()) return;
    const std::size_t keep = units_.size() - static_cast<std::size_t>(open - units_.rbegin()) - 1;
    while (units_.size() > keep) CloseTop();
  }

  // The values waiting in the closing unit belong to it when it names anybody before them;
  // the unit is about the person named first in it (a family block names the husband
  // first, a child's row the child). A value that is part of a name is no value. Both
  // lists are in the order their last words were read, so the unit's entries are near
  // their ends.
  void CloseTop() {
    const Unit unit = units_.back();
    units_.pop_back();
    auto inUnit = [&](const Found& found) { return found.start >= unit.start; };
    auto tail = pending_.end();
    while (tail != pending_.begin() && std::prev(tail)->end > unit.start) --tail;
    if (std::none_of(tail, pending_.end(), inUnit)) return;
    std::size_t first = SIZE_MAX;
    std::vector<const Found*> named;
    for (auto name = names_.rbegin(); name != names_.rend() && name->end >= unit.start; ++name) {
      if (!inUnit(*name)) continue;
      first = std::min(first, name->start);
      named.push_back(&*name);
    }
    if (first == SIZE_MAX) return;
    std::unordered_set<long> people;
    for (const Found* name : named) {
      if (name->start != first) continue;
      if (name->needle == SIZE_MAX) {
        people.insert(name->person);
      } else {
        const auto& persons = scan_.needles_[name->needle].people;
        people.insert(persons.begin(), persons.end());
      }
    }
    auto settled = [&](const Found& value) { return inUnit(value) && value.start >= first; };
    for (auto value = tail; value != pending_.end(); ++value) {
      if (!settled(*value)) continue;
      const bool inName = std::any_of(named.begin(), named.end(), [&](const Found* name) {
        return name->start < value->end && value->start < name->end;
      });
      if (inName) continue;
      const PrivateDataScan::Needle& needle = scan_.needles_[value->needle];
      for (const long owner : needle.people) {
        if (!people.contains(owner)) continue;
        hits_.push_back({value->line, needle.value, owner});
        break;
      }
    }
    pending_.erase(std::remove_if(tail, pending_.end(), settled), pending_.end());
  }

  const PrivateDataScan& scan_;
  std::vector<std::uint64_t> hashes_;
  std::vector<Unit> units_;
  std::vector<Found> names_;    // in the order their last words were read
  std::vector<Found> pending_;  // values not yet given a unit, in page order
  std::vector<PrivateDataScan::Hit> hits_;
};

std::vector<PrivateDataScan::Hit> PrivateDataScan::ScanPage(std::string_view page) const {
  return PageScanner(*this).Scan(page);
}

}  // namespace kinweave
