#include "run/text_search.h"

#include <algorithm>
#include <cstring>

#include "run/ascii_case.h"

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

}  // namespace kinweave
