#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// The characters of an identifier or reference read from `from` up to the next "@".
struct Identifier {
  std::string text;          // the characters read, or "?" when no "@" came in time
  std::size_t stop = 0;      // position of the closing "@" (or where reading gave up)
  long long Number() const;  // numeric value of text, as a whole number ("?" gives 0)
};

// Reads at most maxChars characters before the closing "@"; more, or the end of the text,
// gives "?".
Identifier ReadIdentifier(std::string_view text, std::size_t from, std::size_t maxChars);

}  // namespace kinweave
