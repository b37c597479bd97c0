/*
 * Validates the two script files the search page loads. CheckSearchFiles reads each file named in
 * the loaded list, up to a size limit. It compares the script with the program's built-in text and
 * checks that the data file has the expected form: a fixed start, one JSON value and a fixed end.
 * JsonReader is a recursive-descent parser holding a cursor into the text; it only reports whether
 * the text is exactly one well-formed value and builds nothing. IsSearchScriptElement lets the
 * page checker accept these two elements exactly as they are written.
 */
#include "check/search_files.h"

#include <cctype>
#include <fstream>
#include <optional>

#include "check/html_scanner.h"
#include "run/ascii_case.h"
#include "run/search_script.h"
#include "run/utf8.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

// A value reached at a depth above this fails, which bounds the recursion. The outermost value has
// depth 0, and each array or object adds one.
constexpr int kDeepestJson = 64;
// Files larger than 64 MiB are not read and count as missing or unreadable.
constexpr std::uintmax_t kLargestScriptFile = 64u * 1024 * 1024;

// A strict reader of one JSON value: objects, arrays, strings, numbers, true, false, null.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // True when the whole text is one value, blanks around it allowed.
  bool WholeValue() {
    Blanks();
    if (!Value(0)) return false;
    Blanks();
    return at_ == text_.size();
  }

 private:
  bool Value(int depth) {
    if (depth > kDeepestJson || at_ >= text_.size()) return false;
    switch (text_[at_]) {
      case '{':
        return Members(depth);
      case '[':
        return Elements(depth);
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        // Anything else, including an empty slot after a comma, is tried as a number and fails
        // unless it begins like one.
        return Number();
    }
  }

  // The items of an array or object, after its opening bracket.
  template <class Item>
  bool Items(char close, Item item) {
    ++at_;
    Blanks();
    // An empty container closes at once; otherwise items must be separated by commas. Example:
    // "[1,]" fails because the item after the comma meets "]", where Number finds no digits.
    if (Take(close)) return true;
    do {
      Blanks();
      if (!item()) return false;
      Blanks();
    } while (Take(','));
    return Take(close);
  }

  bool Elements(int depth) {
    return Items(']', [&] { return Value(depth + 1); });
  }

  bool Members(int depth) {
    return Items('}', [&] {
      if (at_ >= text_.size() || text_[at_] != '"' || !String()) return false;
      Blanks();
      if (!Take(':')) return false;
      Blanks();
      return Value(depth + 1);
    });
  }

  bool String() {
    ++at_;
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      // Raw control bytes below 0x20 are refused inside strings. Bytes of 0x80 and above pass
      // here, since UTF-8 is checked by the caller.
      if (c < 0x20) return false;
      if (c == '\\' && !Escape()) return false;
    }
    return false;
  }

  bool Escape() {
    if (at_ >= text_.size()) return false;
    const char c = text_[at_++];
    if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) return true;
    if (c != 'u' || at_ + 4 > text_.size()) return false;
    for (int i = 0; i < 4; ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(text_[at_++]))) return false;
    }
    return true;
  }

  bool Number() {
    Take('-');
    // A leading zero takes no more digits, so "01" stops after the 0 and the caller then fails on
    // the leftover "1".
    if (Take('0')) {
    } else if (Digits() == 0) {
      return false;
    }
    if (Take('.') && Digits() == 0) return false;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (Digits() == 0) return false;
    }
    return true;
  }

  std::size_t Digits() {
    const std::size_t from = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ - from;
  }

  bool Word(std::string_view word) {
    // substr clips at the end of the text, so a cut-off "tru" compares unequal and fails.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  void Blanks() {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != npos) ++at_;
  }

  static constexpr std::size_t npos = std::string_view::npos;
  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<std::string> ReadFile(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  // A size error or a file over the limit returns nothing, which the caller reports as missing or
  // unreadable.
  if (error || size > kLargestScriptFile) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
  return text;
}

std::string FileProblem(std::string_view name, const std::string& text) {
  if (name == kSearchScriptName) {
    // An empty string means no problem. The script must match SearchScriptFile() byte for byte,
    // and every other name is judged as a data file.
    return text == SearchScriptFile() ? "" : "changed: not the program's own search script";
  }
  return IsSearchDataForm(text) ? ""
                                : "not a search data file of the program's form (one JSON "
                                  "literal assigned to kwvSearchData)";
}

}  // namespace

bool IsSearchPage(std::string_view page) {
  // The comparison is exact and case-sensitive on the path relative to the site folder.
  return page == std::string(kSearchPageBase) + ".htm" ||
         page == std::string(kSearchPageBase) + ".html";
}

bool IsSearchScriptElement(const HtmlTag& tag, std::string_view after) {
  if (tag.name != "script" || tag.end || tag.attributes.size() != 1) return false;
  const HtmlTag::Attribute& source = tag.attributes[0];
  if (source.name != "src" ||
      (source.value != kSearchScriptName && source.value != kSearchDataName)) {
    return false;
  }
  // The raw tag must be exactly <SCRIPT SRC="..."> in upper case with double quotes, while the
  // closing </SCRIPT> may be in any case. substr stops a short remainder from being read past its
  // end.
  return tag.raw == "<SCRIPT SRC=\"" + source.value + "\">" &&
         EqualNoCase(after.substr(0, 9), "</SCRIPT>");
}

bool IsSearchDataForm(std::string_view text) {
  // rfind at position 0 tests only for the start prefix.
  if (text.rfind(kSearchDataStart, 0) != 0) return false;
  if (text.find('<') != std::string_view::npos ||
      text.find("\xE2\x80\xA8") != std::string_view::npos ||
      text.find("\xE2\x80\xA9") != std::string_view::npos ||
      FirstInvalidUtf8(text) != std::string_view::npos) {
    return false;
  }
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
  const std::size_t from = kSearchDataStart.size();
  // A text too short to hold both the start and the end is refused. This keeps them from
  // overlapping and gives the JSON slice a non-negative length.
  if (end < from + kSearchDataEnd.size() ||
      text.substr(end - kSearchDataEnd.size(), kSearchDataEnd.size()) != kSearchDataEnd) {
    return false;
  }
  JsonReader json(text.substr(from, end - kSearchDataEnd.size() - from));
  return json.WholeValue();
}

std::vector<std::string> CheckSearchFiles(const fs::path& folder,
                                          const std::vector<std::string>& loaded) {
  std::vector<std::string> problems;
  for (const std::string_view name : {kSearchDataName, kSearchScriptName}) {
    bool used = false;
    // Only files the page actually loaded are checked, the data file before the script. With
    // neither loaded, the result is empty.
    for (const std::string& source : loaded) used = used || source == name;
    if (!used) continue;
    const std::optional<std::string> text = ReadFile(folder / name);
    const std::string problem = text ? FileProblem(name, *text) : "missing or cannot be read";
    if (!problem.empty()) problems.push_back(std::string(name) + ": " + problem);
  }
  return problems;
}

}  // namespace kinweave
