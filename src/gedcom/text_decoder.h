#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/reader_state.h"

namespace kinweave {

// A header "1 CHAR" value or a --charset name (letter case, blanks, "-" and "_" ignored):
// UTF-8, UNICODE (UTF-16), ANSEL, ANSI / IBM WINDOWS / CP1252 / LATIN1, IBMPC / IBM DOS /
// CP437, MACINTOSH / MACROMAN. ASCII and unknown names give nullopt.
std::optional<Charset> CharsetNamed(std::string_view name);
std::string_view CharsetName(Charset charset);

// The file's character set: a byte order mark; UTF-16 without one (a zero byte in the first
// line); the header's CHAR line; else UTF-8 when every byte sequence of the file is valid
// UTF-8, otherwise Windows-1252. forced overrides all of it.
Charset DetectCharset(const std::filesystem::path& file, std::optional<Charset> forced);
// The same for a file held in memory (the GEDCOM file of a GEDZIP archive).
Charset DetectCharsetOfBytes(std::string_view bytes, std::optional<Charset> forced);

// Latin letters with marks folded to their base letters (Å -> A, Ø -> O, Ł -> L, Æ -> AE,
// ß -> ss), so that names are ranked and filed under A to Z; other text stays as it is.
std::string FoldToBaseLetters(std::string_view utf8);

// Converts a file's bytes to UTF-8 piece by piece: a character cut by the end of a piece,
// and ANSEL's combining marks (which stand before their letter), wait for the next piece.
// Byte sequences that are no character become U+FFFD and are counted.
class TextDecoder {
 public:
  explicit TextDecoder(Charset charset) : charset_(charset) {}
  // The UTF-8 text of the next bytes; atEnd flushes what waits.
  std::string Decode(std::string_view bytes, bool atEnd);
  long invalid() const { return invalid_; }

 private:
  void DecodeUtf8(std::string_view bytes, std::string& out);
  void DecodeUtf16(std::string_view bytes, std::string& out);
  void DecodeAnsel(std::string_view bytes, std::string& out);
  void DecodeCodePage(std::string_view bytes, const char32_t* upperHalf, std::string& out);
  void FlushMarks(std::string& out);
  void AnselCharacter(char32_t cp, std::string& out);

  Charset charset_;
  std::string waiting_;          // bytes of a character cut by the end of a piece
  std::vector<char32_t> marks_;  // ANSEL combining marks waiting for their letter
  char32_t highSurrogate_ = 0;   // UTF-16: the first half of a pair
  bool started_ = false;         // the byte order mark is only looked for at the start
  long invalid_ = 0;
};

}  // namespace kinweave
