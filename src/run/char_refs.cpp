/*
 * Decodes HTML character references into UTF-8. DecodeCharRefs walks the text and, at each "&"
 * with a byte after it, hands off to DecodeNumeric for "&#" forms or to DecodeNamed otherwise.
 * Each returns the bytes it used, and 0 makes the caller copy the "&" as a literal and go on.
 */
#include "run/char_refs.h"

#include "run/utf8.h"

#include <algorithm>
#include <array>

namespace kinweave {
namespace {

struct NamedRef {
  std::string_view name;
  char32_t cp;
};

// Sorted by name (byte order) for binary search.
constexpr std::array kNamedRefs = std::to_array<NamedRef>({
    {"AElig", 0xC6},  {"Aacute", 0xC1}, {"Acirc", 0xC2},  {"Agrave", 0xC0},  {"Aring", 0xC5},
    {"Atilde", 0xC3}, {"Auml", 0xC4},   {"Ccedil", 0xC7}, {"ETH", 0xD0},     {"Eacute", 0xC9},
    {"Ecirc", 0xCA},  {"Egrave", 0xC8}, {"Euml", 0xCB},   {"Hat", '^'},      {"Iacute", 0xCD},
    {"Icirc", 0xCE},  {"Igrave", 0xCC}, {"Iuml", 0xCF},   {"NewLine", '\n'}, {"Ntilde", 0xD1},
    {"Oacute", 0xD3}, {"Ocirc", 0xD4},  {"Ograve", 0xD2}, {"Oslash", 0xD8},  {"Otilde", 0xD5},
    {"Ouml", 0xD6},   {"THORN", 0xDE},  {"Tab", '\t'},    {"Uacute", 0xDA},  {"Ucirc", 0xDB},
    {"Ugrave", 0xD9}, {"Uuml", 0xDC},   {"Yacute", 0xDD}, {"aacute", 0xE1},  {"acirc", 0xE2},
    {"aelig", 0xE6},  {"agrave", 0xE0}, {"amp", '&'},     {"apos", '\''},    {"aring", 0xE5},
    {"ast", '*'},     {"atilde", 0xE3}, {"auml", 0xE4},   {"bsol", '\\'},    {"ccedil", 0xE7},
    {"colon", ':'},   {"comma", ','},   {"commat", '@'},  {"dollar", '$'},   {"eacute", 0xE9},
    {"ecirc", 0xEA},  {"egrave", 0xE8}, {"equals", '='},  {"eth", 0xF0},     {"euml", 0xEB},
    {"excl", '!'},    {"grave", '`'},   {"gt", '>'},      {"iacute", 0xED},  {"icirc", 0xEE},
    {"igrave", 0xEC}, {"iuml", 0xEF},   {"lcub", '{'},    {"lowbar", '_'},   {"lpar", '('},
    {"lsqb", '['},    {"lt", '<'},      {"nbsp", 0xA0},   {"ntilde", 0xF1},  {"num", '#'},
    {"oacute", 0xF3}, {"ocirc", 0xF4},  {"ograve", 0xF2}, {"oslash", 0xF8},  {"otilde", 0xF5},
    {"ouml", 0xF6},   {"percnt", '%'},  {"period", '.'},  {"plus", '+'},     {"quest", '?'},
    {"quot", '"'},    {"rcub", '}'},    {"rpar", ')'},    {"rsqb", ']'},     {"semi", ';'},
    {"sol", '/'},     {"szlig", 0xDF},  {"thorn", 0xFE},  {"uacute", 0xFA},  {"ucirc", 0xFB},
    {"ugrave", 0xF9}, {"uuml", 0xFC},   {"verbar", '|'},  {"yacute", 0xFD},  {"yuml", 0xFF},
});

// Names a browser also accepts without the closing ";".
bool LegacyWithoutSemicolon(std::string_view name) {
  return name == "amp" || name == "lt" || name == "gt" || name == "quot";
}

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A numeric reference at text[at] == '&' followed by '#'; returns the characters used, or
// 0 when it is none.
std::size_t DecodeNumeric(std::string_view text, std::size_t at, std::string& out) {
  // Skips the "&#"; i then points at an optional "x" or the first digit.
  std::size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const int base = hex ? 16 : 10;
  const std::size_t digitsFrom = i;
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    // Hex digits serve decimal too, and `digit >= base` stops a decimal run at "a" to "f".
    const int digit = HexDigitValue(text[i]);
    if (digit < 0 || digit >= base) break;
    // Clamping at 0x110000 keeps a long run of digits from overflowing the 32-bit value.
    value = std::min<std::uint32_t>(value * base + digit, 0x110000);
  }
  // "&#" or "&#x" with no digits is no reference at all, so the caller copies the "&".
  if (i == digitsFrom) return 0;
  if (i < text.size() && text[i] == ';') ++i;
  // Example "&#x6A;": the "x" is skipped, "6A" gives 0x6A, the ";" is used, and the result is 6.
  AppendUtf8(out, value == 0 ? 0xFFFD : static_cast<char32_t>(value));
  return i - at;
}

std::size_t DecodeNamed(std::string_view text, std::size_t at, std::string& out) {
  // The name runs over every letter and digit, so "&ampx;" looks up "ampx", finds nothing and
  // stays literal.
  std::size_t end = at + 1;
  while (end < text.size() && IsAsciiAlnum(text[end])) ++end;
  const std::string_view name = text.substr(at + 1, end - at - 1);
  const auto ref =
      std::lower_bound(kNamedRefs.begin(), kNamedRefs.end(), name,
                       [](const NamedRef& r, std::string_view n) { return r.name < n; });
  if (ref == kNamedRefs.end() || ref->name != name) return 0;
  const bool semicolon = end < text.size() && text[end] == ';';
  // Without ";" only the four legacy names decode, so "&amp" does but "&colon" stays as it is.
  if (!semicolon && !LegacyWithoutSemicolon(name)) return 0;
  AppendUtf8(out, ref->cp);
  return end - at + (semicolon ? 1 : 0);
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeCharRefs(std::string_view text) {
  // With no "&" the input is returned as a copy and no scan is made.
  if (text.find('&') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t used = 0;
    // An "&" as the last byte is copied as is, since no reference can follow it.
    if (text[i] == '&' && i + 1 < text.size()) {
      used = text[i + 1] == '#' ? DecodeNumeric(text, i, out) : DecodeNamed(text, i, out);
    }
    if (used == 0) {
      out += text[i];
      used = 1;
    }
    i += used;
  }
  return out;
}

}  // namespace kinweave
