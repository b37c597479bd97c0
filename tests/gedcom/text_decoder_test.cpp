// Every character set the reader takes gives the same UTF-8 text.
#include "gedcom/text_decoder.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kinweave {
namespace {

// The expected output of every case, including the UTF-16 and 8-bit ones.
const std::string kUtf8 =
    "0 HEAD\n1 NAME \xC3\x85ngstr\xC3\xB6m /M\xC3\xBCller/\n";  // Ångström Müller

// Latin-1 text as UTF-16 (each byte is its code point).
std::string Utf16(const std::string& latin1, bool little, bool mark) {
  // The byte-order mark is FF FE for little-endian and FE FF for big-endian.
  std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (const char c : latin1) {
    // The zero high byte is right only for Latin-1 characters, which are all this helper is given.
    out += little ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

TEST(TextDecoder, EveryCharsetGivesTheSameText) {
  // Å ö ü in each 8-bit set; ANSEL writes the ring and the umlaut before their letters.
  const std::string utf16Body = "0 HEAD\n1 NAME \xC5ngstr\xF6m /M\xFCller/\n";
  // Each encoding appears with and without its mark where it has one.
  const std::vector<std::pair<Charset, std::string>> cases = {
      {Charset::Utf8, kUtf8},
      {Charset::Utf8, "\xEF\xBB\xBF" + kUtf8},
      {Charset::Utf16LE, Utf16(utf16Body, true, true)},
      {Charset::Utf16LE, Utf16(utf16Body, true, false)},
      {Charset::Utf16BE, Utf16(utf16Body, false, true)},
      {Charset::Utf16BE, Utf16(utf16Body, false, false)},
      {Charset::Ansel,
       "0 HEAD\n1 NAME \xEA"
       "Angstr\xE8om /M\xE8uller/\n"},
      {Charset::Windows1252, "0 HEAD\n1 NAME \xC5ngstr\xF6m /M\xFCller/\n"},
      {Charset::CodePage437, "0 HEAD\n1 NAME \x8Fngstr\x94m /M\x81ller/\n"},
      {Charset::MacRoman, "0 HEAD\n1 NAME \x81ngstr\x9Am /M\x9Fller/\n"},
  };
  for (const auto& [charset, bytes] : cases) {
    // Fed in pieces of three bytes, so every character is cut somewhere.
    TextDecoder decoder(charset);
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
      // The final piece is flagged as last so that bytes still waiting for a complete character
      // are flushed.
      text += decoder.Decode(bytes.substr(at, 3), at + 3 >= bytes.size());
    }
    EXPECT_EQ(text, kUtf8) << CharsetName(charset);
    // None of these inputs may count as invalid.
    EXPECT_EQ(decoder.invalid(), 0) << CharsetName(charset);
  }
}

TEST(TextDecoder, InvalidSequencesBecomeReplacementsAndCount) {
  TextDecoder decoder(Charset::Utf8);
  // The cut two-byte start gives one replacement and the three bytes after b give three, one each.
  // The cut sequence at the end gives one because the piece is the last, so 1 + 3 + 1 = 5.
  EXPECT_EQ(decoder.Decode("a\xC3(b\xED\xA0\x80"
                           "c\xE2\x82",
                           true),
            "a\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "c\xEF\xBF\xBD");
  EXPECT_EQ(decoder.invalid(), 5);
  // Long runs of ASCII before, between and after them.
  TextDecoder longRuns(Charset::Utf8);
  // The two bad bytes give one replacement each, and the ASCII runs around them stay unchanged.
  EXPECT_EQ(longRuns.Decode("abcdefghijklmnopq\xC3(rstuvwxyz0123\xFF"
                            "456789abcdefghijklmn",
                            true),
            "abcdefghijklmnopq\xEF\xBF\xBD(rstuvwxyz0123\xEF\xBF\xBD"
            "456789abcdefghijklmn");
  // The count belongs to its own decoder only, so it is 2 here and not 7.
  EXPECT_EQ(longRuns.invalid(), 2);
}

// Hidden controls and bidirectional overrides never reach a page; tab and line ends stay.
TEST(TextDecoder, HiddenControlsAreDropped) {
  for (const Charset charset : {Charset::Utf8, Charset::Windows1252}) {
    TextDecoder decoder(charset);
    // The two control bytes are removed, while the tab and CRLF are kept.
    EXPECT_EQ(decoder.Decode("1 NAME A\x01n\x7Fn\t/B/\r\n", true), "1 NAME Ann\t/B/\r\n");
    TextDecoder later(charset);
    // Controls after the first line end are removed as well.
    EXPECT_EQ(later.Decode("1 NAME Abcdefghijklmnop\r\n\x02q\x1Fr", true),
              "1 NAME Abcdefghijklmnop\r\nqr");
  }
  TextDecoder utf8(Charset::Utf8);
  // The first two three-byte sequences are dropped; the third passes through unchanged.
  EXPECT_EQ(utf8.Decode("a\xE2\x80\xAE"
                        "b\xE2\x81\xA6"
                        "c\xE2\x80\x94"
                        "d",
                        true),
            "abc\xE2\x80\x94"
            "d");
}

TEST(TextDecoder, NamesFoldToBaseLetters) {
  // Some letters become two base letters, as in "AE" and "ss". A character with no base letter, as
  // at the end, is kept as it is.
  EXPECT_EQ(FoldToBaseLetters("\xC3\x85ngstr\xC3\xB6m \xC3\x89lise \xC3\x98ster \xC5\x81o\xC5\x9B "
                              "\xC3\x86r\xC3\xB8 Stra\xC3\x9F"
                              "e \xE2\x82\xAC"),
            "Angstrom Elise Oster Los AEro Strasse \xE2\x82\xAC");
}

TEST(TextDecoder, DetectionOrder) {
  testing::TempFolder folder;
  // Detection in order: a byte-order mark beats a declared CHAR. A declared CHAR names the set,
  // unless it says ASCII and the bytes are valid UTF-8. Undeclared high bytes fall back to
  // Windows-1252, and zero bytes without a mark point to UTF-16.
  const std::vector<std::tuple<std::string, std::string, Charset>> cases = {
      {"declared ANSEL", "0 HEAD\n1 CHAR ANSEL\n0 TRLR\n", Charset::Ansel},
      {"declared IBM WINDOWS", "0 HEAD\n1 CHAR IBM WINDOWS\n0 TRLR\n", Charset::Windows1252},
      {"declared IBMPC", "0 HEAD\n1 CHAR IBMPC\n0 TRLR\n", Charset::CodePage437},
      {"ASCII but UTF-8 bytes", "0 HEAD\n1 CHAR ASCII\n1 NOTE \xC3\xBC\n", Charset::Utf8},
      {"undeclared Latin-1", "0 HEAD\n1 NOTE \xFC\n0 TRLR\n", Charset::Windows1252},
      {"UTF-16 without a mark", Utf16("0 HEAD\n", true, false), Charset::Utf16LE},
      {"a mark over the header",
       "\xEF\xBB\xBF"
       "0 HEAD\n1 CHAR ANSEL\n",
       Charset::Utf8},
  };
  for (const auto& [what, bytes, charset] : cases) {
    // Each case overwrites the same file before detecting.
    testing::WriteFile(folder / "f.ged", bytes);
    EXPECT_EQ(DetectCharset(folder / "f.ged", std::nullopt), charset) << what;
  }
  // A charset passed in is used as given, without reading the file.
  EXPECT_EQ(DetectCharset(folder / "f.ged", Charset::MacRoman), Charset::MacRoman);
  // Names match regardless of case, and Ibm_Pc still finds the same set as IBMPC. ASCII names no
  // set of its own.
  EXPECT_EQ(CharsetNamed("utf-8"), Charset::Utf8);
  EXPECT_EQ(CharsetNamed("Ibm_Pc"), Charset::CodePage437);
  EXPECT_EQ(CharsetNamed("ASCII"), std::nullopt);
}

}  // namespace
}  // namespace kinweave
