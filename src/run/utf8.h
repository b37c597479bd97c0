#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// Appends code point cp as UTF-8 (surrogates and code points past U+10FFFF as U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

// Page text is UTF-8: lengths, widths and cuts count characters, and a cut never splits
// the bytes of one character.
inline bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The number of characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// The first count characters of text (all of it when it is shorter).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// The length of the valid UTF-8 sequence at text[at], 0 when it is invalid, or -1 when it
// is cut off by the end of the text.
int Utf8SequenceLength(std::string_view text, std::size_t at);

// The end of the run of ASCII bytes (below 0x80) that starts at `at`: the position of the
// first byte from `at` on that is not ASCII, or the text's size.
std::size_t AsciiRunEnd(std::string_view text, std::size_t at);

// The position of the first byte that does not start a valid UTF-8 character, or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

}  // namespace kinweave
