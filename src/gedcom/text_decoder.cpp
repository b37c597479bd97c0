/*
 * Finds the character set of a GEDCOM file and turns its bytes, piece by piece, into UTF-8.
 * Detection looks at the first 64 KiB for a byte order mark, zero bytes, a version 7 header or a
 * CHAR line; otherwise it checks the bytes for valid UTF-8 and falls back to Windows-1252. A
 * TextDecoder then takes the pieces in order through Decode. A cut sequence, a pending high
 * surrogate and ANSEL marks carry over between calls in its members. The last call must pass atEnd
 * so these are flushed.
 */
#include "gedcom/text_decoder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>

#include "gedcom/gedcom7_lines.h"
#include "run/ascii_case.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

// An ANSEL letter and combining mark, with the single code point Unicode has for the pair.
struct AnselComposition {
  char32_t base, mark, composed;
};
// A two-byte UTF-8 letter and the text that replaces it when letters are folded to their base.
struct LetterFold {
  char32_t letter;
  const char* base;
};
#include "gedcom/charset_tables.inc"

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kDetectBytes = 64 * 1024;

// Names compare without case, spaces, hyphens, underscores or line ends, so "UTF-8" and "utf 8"
// both give "utf8".
std::string Normalized(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c != ' ' && c != '-' && c != '_' && c != '\t' && c != '\r' && c != '\n') {
      key += LowerAscii(c);
    }
  }
  return key;
}

std::optional<Charset> ByteOrderMark(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) return Charset::Utf8;
  if (head.starts_with("\xFF\xFE")) return Charset::Utf16LE;
  if (head.starts_with("\xFE\xFF")) return Charset::Utf16BE;
  return std::nullopt;
}

// UTF-16 without a mark: the first line holds zero bytes, at odd places for little-endian.
std::optional<Charset> Utf16WithoutMark(std::string_view head) {
  // In UTF-16 the CR or LF byte of the line end still shows as itself, so the first line is found;
  // it is capped at 200 bytes.
  const std::size_t lineEnd = head.find_first_of("\r\n");
  const std::string_view line = head.substr(0, std::min<std::size_t>(lineEnd, 200));
  if (line.size() < 2 || line.find('\0') == std::string_view::npos) return std::nullopt;
  // A leading zero byte means the high byte comes first: "0" is 00 30 in big-endian and 30 00 in
  // little-endian.
  return line[0] == '\0' ? Charset::Utf16BE : Charset::Utf16LE;
}

// The value of the header's "1 CHAR" line, "" when it has none.
std::string DeclaredName(std::string_view head) {
  for (std::size_t at = head.find("1 CHAR"); at != std::string_view::npos;
       at = head.find("1 CHAR", at + 1)) {
    // Only a CHAR at a line start counts, so a "1 CHAR" inside another value is passed over; the
    // first match that qualifies is returned.
    if (at != 0 && head[at - 1] != '\n' && head[at - 1] != '\r') continue;
    // The value keeps its leading space, which Normalized removes; with no line end, the value
    // runs to the end of the head.
    const std::size_t value = at + 6;
    const std::size_t end = head.find_first_of("\r\n", value);
    return std::string(head.substr(value, end == std::string_view::npos ? end : end - value));
  }
  return {};
}

bool WholeFileIsUtf8(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string piece(kDetectBytes, '\0');
  std::string carried;
  // A sequence cut by the end of a piece (negative length) is carried over and completed with the
  // next piece. An invalid sequence decides at once, and a sequence still carried when the file
  // ends makes the file not UTF-8.
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const std::string text = carried + piece.substr(0, static_cast<std::size_t>(in.gcount()));
    carried.clear();
    for (std::size_t at = 0; at < text.size();) {
      at = AsciiRunEnd(text, at);
      if (at >= text.size()) break;
      const int length = Utf8SequenceLength(text, at);
      if (length == 0) return false;
      if (length < 0) {
        carried = text.substr(at);
        break;
      }
      at += static_cast<std::size_t>(length);
    }
  }
  return carried.empty();
}

}  // namespace

std::string FoldToBaseLetters(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const int length = Utf8SequenceLength(utf8, at);
    // Only two-byte sequences are looked up; every other byte or sequence, valid or not, is copied
    // as it is.
    if (length == 2) {
      const char32_t cp = (static_cast<unsigned char>(utf8[at]) & 0x1F) << 6 |
                          (static_cast<unsigned char>(utf8[at + 1]) & 0x3F);
      // kLetterFolds must be sorted by letter for this binary search.
      const auto fold = std::lower_bound(
          std::begin(kLetterFolds), std::end(kLetterFolds), cp,
          [](const auto& entry, char32_t letter) { return entry.letter < letter; });
      if (fold != std::end(kLetterFolds) && fold->letter == cp) {
        folded += fold->base;
        at += 2;
        continue;
      }
    }
    const std::size_t step = length > 0 ? static_cast<std::size_t>(length) : 1;
    folded.append(utf8.substr(at, step));
    at += step;
  }
  return folded;
}

std::optional<Charset> CharsetNamed(std::string_view name) {
  // "unicode" and "utf16" mean little-endian here; CharsetOfHead sets this aside for files without
  // zero bytes.
  static const std::pair<const char*, Charset> kNames[] = {
      {"utf8", Charset::Utf8},
      {"unicode", Charset::Utf16LE},
      {"utf16", Charset::Utf16LE},
      {"utf16le", Charset::Utf16LE},
      {"utf16be", Charset::Utf16BE},
      {"ansel", Charset::Ansel},
      {"ansi", Charset::Windows1252},
      {"ibmwindows", Charset::Windows1252},
      {"windows", Charset::Windows1252},
      {"windows1252", Charset::Windows1252},
      {"cp1252", Charset::Windows1252},
      {"latin1", Charset::Windows1252},
      {"iso88591", Charset::Windows1252},
      {"ibmpc", Charset::CodePage437},
      {"ibmdos", Charset::CodePage437},
      {"msdos", Charset::CodePage437},
      {"cp437", Charset::CodePage437},
      {"macintosh", Charset::MacRoman},
      {"mac", Charset::MacRoman},
      {"macroman", Charset::MacRoman},
  };
  const std::string key = Normalized(name);
  for (const auto& [known, charset] : kNames) {
    if (key == known) return charset;
  }
  return std::nullopt;
}

std::string_view CharsetName(Charset charset) {
  switch (charset) {
    case Charset::Utf8:
      return "UTF-8";
    case Charset::Utf16LE:
      return "UTF-16LE";
    case Charset::Utf16BE:
      return "UTF-16BE";
    case Charset::Ansel:
      return "ANSEL";
    case Charset::Windows1252:
      return "Windows-1252";
    case Charset::CodePage437:
      return "IBM PC (code page 437)";
    case Charset::MacRoman:
      return "Macintosh";
  }
  return "?";
}

namespace {

// The character set that the start of a file shows: a mark, zero bytes, the version or
// the CHAR line; nullopt when the bytes must decide.
std::optional<Charset> CharsetOfHead(std::string_view head) {
  if (const auto mark = ByteOrderMark(head)) return *mark;
  if (const auto utf16 = Utf16WithoutMark(head)) return *utf16;
  if (DeclaresGedcom7(head)) return Charset::Utf8;  // version 7 files are UTF-8 only
  const std::optional<Charset> declared = CharsetNamed(DeclaredName(head));
  // UNICODE in a file without zero bytes is UTF-8 in practice.
  if (declared && *declared != Charset::Utf16LE) return *declared;
  // No CHAR line, an unknown name, or a little-endian UTF-16 name without zero bytes leaves the
  // choice to the bytes.
  return std::nullopt;
}

}  // namespace

Charset DetectCharset(const std::filesystem::path& file, std::optional<Charset> forced) {
  if (forced) return *forced;
  std::ifstream in(file, std::ios::binary);
  std::string head(kDetectBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (const auto charset = CharsetOfHead(head)) return *charset;
  // The whole file is read again only when the head settles nothing; invalid UTF-8 anywhere in it
  // gives Windows-1252.
  return WholeFileIsUtf8(file) ? Charset::Utf8 : Charset::Windows1252;
}

Charset DetectCharsetOfBytes(std::string_view bytes, std::optional<Charset> forced) {
  if (forced) return *forced;
  if (const auto charset = CharsetOfHead(bytes.substr(0, kDetectBytes))) return *charset;
  return FirstInvalidUtf8(bytes) == std::string_view::npos ? Charset::Utf8 : Charset::Windows1252;
}

namespace {

// Control characters (but tab and the line ends) and the bidirectional overrides
// U+202A-U+202E and U+2066-U+2069 would reach the pages unseen and could reorder what a
// visitor reads; they are dropped. NUL stays for the reader, which refuses a file that
// holds one.
bool IsDroppedAt(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x20) return c != '\t' && c != '\r' && c != '\n' && c != '\0';
  if (c == 0x7F) return true;
  // E2 80 AA-AE encodes U+202A-U+202E and E2 81 A6-A9 encodes U+2066-U+2069; a lead byte without
  // two more bytes after it is kept.
  if (c != 0xE2 || at + 2 >= text.size()) return false;
  const auto b1 = static_cast<unsigned char>(text[at + 1]);
  const auto b2 = static_cast<unsigned char>(text[at + 2]);
  return (b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9);
}

// The bytes that may start something dropped: the controls but tab, the line ends and
// NUL, DEL, and the lead byte of the overrides.
constexpr std::array<bool, 256> MakeMayDrop() {
  std::array<bool, 256> mayDrop{};
  for (int c = 1; c < 0x20; ++c) mayDrop[static_cast<std::size_t>(c)] = true;
  for (const int kept : {'\t', '\r', '\n'}) mayDrop[static_cast<std::size_t>(kept)] = false;
  mayDrop[0x7F] = true;
  mayDrop[0xE2] = true;
  return mayDrop;
}
// The table is built at compile time, so the scan tests one table entry per byte and calls
// IsDroppedAt only on candidates.
constexpr std::array<bool, 256> kMayDrop = MakeMayDrop();

void DropHiddenControls(std::string& text) {
  // Nothing moves before the first byte that is dropped.
  std::size_t first = 0;
  while (first < text.size() &&
         (!kMayDrop[static_cast<unsigned char>(text[first])] || !IsDroppedAt(text, first))) {
    ++first;
  }
  std::size_t to = first;
  // Copies the kept bytes down in place; to never passes at, so no byte is overwritten before it
  // is read.
  for (std::size_t at = first; at < text.size();) {
    if (IsDroppedAt(text, at)) {
      at += static_cast<unsigned char>(text[at]) == 0xE2 ? 3 : 1;
      continue;
    }
    text[to++] = text[at++];
  }
  text.resize(to);
}

}  // namespace

std::string TextDecoder::Decode(std::string_view bytes, bool atEnd) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  std::string joined;
  // Bytes held back from the last call go first; bytes then points into joined, which must live
  // until decoding ends.
  if (!waiting_.empty()) {
    joined = waiting_ + std::string(bytes);
    waiting_.clear();
    bytes = joined;
  }
  // The byte order mark is removed only from the first piece, and only when it matches the set
  // being decoded.
  if (!started_) {
    started_ = true;
    if (charset_ == Charset::Utf8 && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if ((charset_ == Charset::Utf16LE && bytes.starts_with("\xFF\xFE")) ||
        (charset_ == Charset::Utf16BE && bytes.starts_with("\xFE\xFF"))) {
      bytes.remove_prefix(2);
    }
  }
  switch (charset_) {
    case Charset::Utf8:
      DecodeUtf8(bytes, out);
      break;
    case Charset::Utf16LE:
    case Charset::Utf16BE:
      DecodeUtf16(bytes, out);
      break;
    case Charset::Ansel:
      DecodeAnsel(bytes, out);
      break;
    case Charset::Windows1252:
      DecodeCodePage(bytes, kWindows1252, out);
      break;
    case Charset::CodePage437:
      DecodeCodePage(bytes, kCodePage437, out);
      break;
    case Charset::MacRoman:
      DecodeCodePage(bytes, kMacRoman, out);
      break;
  }
  // At the end, a cut sequence, an odd byte or an unpaired high surrogate becomes one replacement
  // character, and marks with no letter after them are written bare.
  if (atEnd) {
    if (!waiting_.empty() || highSurrogate_ != 0) {
      AppendUtf8(out, kReplacement);
      ++invalid_;
      waiting_.clear();
      highSurrogate_ = 0;
    }
    FlushMarks(out);
  }
  // This runs on each decoded piece; DecodeUtf8 holds back a cut sequence in waiting_, so its
  // bytes reach this step together.
  DropHiddenControls(out);
  return out;
}

void TextDecoder::DecodeUtf8(std::string_view bytes, std::string& out) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Runs of ASCII go over whole.
    const std::size_t run = AsciiRunEnd(bytes, at);
    out.append(bytes.substr(at, run - at));
    at = run;
    if (at >= bytes.size()) break;
    const int length = Utf8SequenceLength(bytes, at);
    // A sequence cut by the end of the bytes waits for the next call.
    if (length < 0) {
      waiting_.assign(bytes.substr(at));
      return;
    }
    // Each invalid byte becomes one replacement character, and decoding resumes at the next byte.
    if (length == 0) {
      AppendUtf8(out, kReplacement);
      ++invalid_;
      ++at;
      continue;
    }
    out.append(bytes.substr(at, static_cast<std::size_t>(length)));
    at += static_cast<std::size_t>(length);
  }
}

void TextDecoder::DecodeUtf16(std::string_view bytes, std::string& out) {
  const bool little = charset_ == Charset::Utf16LE;
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    const char32_t unit = little ? (b1 << 8 | b0) : (b0 << 8 | b1);
    if (highSurrogate_ != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // For example, D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
        highSurrogate_ = 0;
        continue;
      }
      // A high surrogate not followed by a low one becomes a replacement character, and the
      // current unit is then decoded on its own.
      AppendUtf8(out, kReplacement);
      ++invalid_;
      highSurrogate_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // The high surrogate is kept across calls, since its low half may start the next piece.
      highSurrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
      ++invalid_;
    } else {
      AppendUtf8(out, unit);
    }
  }
  // An odd last byte waits for the other half of its unit.
  if (at < bytes.size()) waiting_.assign(bytes.substr(at));
}

void TextDecoder::DecodeCodePage(std::string_view bytes, const char32_t* upperHalf,
                                 std::string& out) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    // upperHalf holds one code point for each byte from 0x80 to 0xFF; entries of U+FFFD mark bytes
    // the set has no character for.
    const char32_t cp = upperHalf[byte - 0x80];
    if (cp == kReplacement) ++invalid_;
    AppendUtf8(out, cp);
  }
}

void TextDecoder::FlushMarks(std::string& out) {
  // Marks left without a letter are written as bare combining characters, in the order they were
  // read.
  for (const char32_t mark : marks_) AppendUtf8(out, mark);
  marks_.clear();
}

// A character after its marks: composed with the first mark where Unicode has the
// letter, the other marks following it.
void TextDecoder::AnselCharacter(char32_t cp, std::string& out) {
  if (marks_.empty()) {
    AppendUtf8(out, cp);
    return;
  }
  // used stays marks_.size() when no mark composes; the outer loop stops at the first mark that
  // does.
  std::size_t used = marks_.size();
  for (std::size_t i = 0; i < marks_.size() && used == marks_.size(); ++i) {
    for (const AnselComposition& c : kAnselCompositions) {
      if (c.base == cp && c.mark == marks_[i]) {
        cp = c.composed;
        used = i;
        break;
      }
    }
  }
  AppendUtf8(out, cp);
  // The other marks follow the letter in the order read: marks [a, b] where only b composes give
  // composed(cp, b), then a.
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    if (i != used) AppendUtf8(out, marks_[i]);
  }
  marks_.clear();
}

void TextDecoder::DecodeAnsel(std::string_view bytes, std::string& out) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      if (byte == '\r' || byte == '\n') FlushMarks(out);  // a mark never reaches the next line
      AnselCharacter(byte, out);
      continue;
    }
    // ANSEL writes combining marks before their letter, so they wait in marks_, across calls too,
    // until a letter or a line end arrives.
    const auto mark = std::find_if(std::begin(kAnselCombining), std::end(kAnselCombining),
                                   [byte](const auto& entry) { return entry.first == byte; });
    if (mark != std::end(kAnselCombining)) {
      marks_.push_back(mark->second);
      continue;
    }
    const auto spacing = std::find_if(std::begin(kAnselSpacing), std::end(kAnselSpacing),
                                      [byte](const auto& entry) { return entry.first == byte; });
    // An unknown byte still takes the pending marks, which are placed on a replacement character.
    if (spacing == std::end(kAnselSpacing)) ++invalid_;
    AnselCharacter(spacing == std::end(kAnselSpacing) ? kReplacement : spacing->second, out);
  }
}

}  // namespace kinweave
