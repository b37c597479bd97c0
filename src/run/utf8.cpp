/*
 * Encodes code points as UTF-8 and measures, cuts and checks UTF-8 text by its lead and
 * continuation bytes. Counting and cutting treat every byte that is not a continuation byte as the
 * start of a character, without checking the sequence. FirstInvalidUtf8 skips ASCII runs with
 * AsciiRunEnd and checks each other sequence with Utf8SequenceLength, stopping at the first bad or
 * cut-off one.
 */
#include "run/utf8.h"

#include <cstdint>
#include <cstring>

namespace kinweave {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // For example U+00E9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    // seen counts the characters begun before at, so the loop stops on the lead byte of character
    // number count and the cut keeps every continuation byte with the character it belongs to.
    if (!IsContinuationByte(text[at]) && seen++ == count) break;
  }
  return text.substr(0, at);
}

int Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  int length = 0;
  // The second byte's range narrows for some leads to refuse overlong forms (E0, F0), surrogates
  // (ED) and code points past U+10FFFF (F4). Leads C0, C1 and F5 and up fall to the else branch
  // and give 0.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    // Running out of text gives -1, so a cut-off sequence is told apart from a bad byte, which
    // gives 0.
    if (at + i >= text.size()) return -1;
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

std::size_t AsciiRunEnd(std::string_view text, std::size_t at) {
  // Eight bytes at a time while none of them has its top bit set.
  constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
  // Testing at + 8 <= size keeps the memcpy inside the text. The byte loop below handles the tail
  // and finds the exact non-ASCII byte in the block that broke out.
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, text.data() + at, 8);
    if ((eight & kTopBits) != 0) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    at = AsciiRunEnd(text, at);
    if (at >= text.size()) break;
    const int length = Utf8SequenceLength(text, at);
    // Both 0 and -1 report the lead byte's position, so a sequence cut off by the end of the text
    // also counts as invalid.
    if (length <= 0) return at;
    at += static_cast<std::size_t>(length);
  }
  return std::string_view::npos;
}

}  // namespace kinweave
