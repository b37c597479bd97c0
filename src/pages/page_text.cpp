#include "pages/page_text.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/ascii_case.h"
#include "app/run_abort.h"
#include "pages/page_store.h"

namespace kinweave {

namespace {

// Finds a character in either letter case: one memchr per case, each answer kept until
// the scan passes it.
class CaseBlindScan {
 public:
  CaseBlindScan(std::string_view text, char c, std::size_t from)
      : text_(text), lower_(LowerAscii(c)), upper_(UpperAscii(c)) {
    lowerAt_ = Find(lower_, from);
    upperAt_ = lower_ == upper_ ? lowerAt_ : Find(upper_, from);
  }
  // The first position at or after from (from never moves back).
  std::size_t Next(std::size_t from) {
    if (lowerAt_ < from) lowerAt_ = Find(lower_, from);
    if (upperAt_ < from) upperAt_ = Find(upper_, from);
    return std::min(lowerAt_, upperAt_);
  }

 private:
  std::size_t Find(char c, std::size_t from) const {
    if (from >= text_.size()) return std::string_view::npos;
    const void* hit = std::memchr(text_.data() + from, c, text_.size() - from);
    return hit == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
  }
  static char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  std::string_view text_;
  char lower_, upper_;
  std::size_t lowerAt_, upperAt_;
};

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  CaseBlindScan scan(text, needle[0], from);
  const std::size_t last = text.size() - needle.size();
  for (std::size_t i = scan.Next(from); i != std::string_view::npos && i <= last;
       i = scan.Next(i + 1)) {
    std::size_t k = 1;
    while (k < needle.size() && LowerAscii(text[i + k]) == LowerAscii(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

void PageText::ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RunError(kErrFileNotFound, "cannot read " + file.string());
  std::ostringstream whole;
  whole << in.rdbuf();
  text = whole.str();
}

void PageText::ReadWhole(const PageStore& store, std::string_view page) {
  text = store.Read(page);
}

std::size_t ReplaceEvery(std::string& text, std::string_view marker, std::string_view value) {
  if (marker.empty()) return 0;
  std::size_t at = FindNoCase(text, marker);
  if (at == std::string::npos) return 0;
  std::string result;
  std::size_t count = 0;
  std::size_t from = 0;
  for (; at != std::string::npos; at = FindNoCase(text, marker, from)) {
    result.append(text, from, at - from);
    result.append(value);
    from = at + marker.size();
    ++count;
  }
  result.append(text, from, std::string::npos);
  text = std::move(result);
  return count;
}

std::size_t PageText::ReplaceAll(std::string_view marker, std::string_view value) {
  return ReplaceEvery(text, marker, value);
}

bool PageText::ReplaceFirst(std::string_view marker, std::string_view value) {
  const std::size_t at = FindNoCase(text, marker);
  if (marker.empty() || at == std::string::npos) return false;
  text.replace(at, marker.size(), value);
  return true;
}

void PageText::WritePage(PageStore& store, std::string_view page) const {
  store.Write(page, text);
}

CutPage CutAt(std::string_view text, std::size_t pos, std::size_t length) {
  if (pos > text.size()) throw RunError(kErrInvalidArgument);
  const std::size_t rightStart = std::min(text.size(), pos + length);
  return {std::string(text.substr(0, pos)), std::string(text.substr(rightStart))};
}

std::string Join(std::string_view left, std::string_view value, std::string_view right) {
  std::string joined;
  joined.reserve(left.size() + value.size() + right.size());
  joined.append(left).append(value).append(right);
  return joined;
}

}  // namespace kinweave
