// One family written in every character set the reader takes gives the same site, byte
// for byte, as the family written in UTF-8.
#include <gtest/gtest.h>

#include <map>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "test_support.h"

namespace kinweave {
namespace {

namespace fs = std::filesystem;

// The family, with the header's CHAR value left open. Names, places and a note hold
// letters with marks, and the root of tree 1 is found by its accented names.
const std::string kFamily =
    "0 HEAD\n1 CHAR {charset}\n"
    "0 @I1@ INDI\n1 NAME Jöns /Ångström/\n1 SEX M\n1 BIRT\n2 DATE 3 MAR 1850\n"
    "2 PLAC Malmö, Sverige\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Inés /Muñoz/\n1 SEX F\n1 BIRT\n2 DATE 1855\n2 PLAC Cádiz, España\n"
    "1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME François /Ångström/\n1 BIRT\n2 DATE 1880\n2 PLAC Zürich\n"
    "1 FAMC @F1@\n1 NOTE Künstler & Maler <b>\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";

// Each accented letter of the family in one character set (ANSEL puts its mark first).
struct Encoding {
  std::string name;  // the header's CHAR value
  std::map<std::string, std::string> letters;
};

const std::vector<std::string> kLetters = {"á", "ç", "é", "ñ", "ö", "ü", "Å"};

const std::vector<Encoding>& Encodings() {
  static const std::vector<Encoding> encodings = {
      {"ANSI",
       {{"á", "\xE1"},
        {"ç", "\xE7"},
        {"é", "\xE9"},
        {"ñ", "\xF1"},
        {"ö", "\xF6"},
        {"ü", "\xFC"},
        {"Å", "\xC5"}}},
      {"IBMPC",
       {{"á", "\xA0"},
        {"ç", "\x87"},
        {"é", "\x82"},
        {"ñ", "\xA4"},
        {"ö", "\x94"},
        {"ü", "\x81"},
        {"Å", "\x8F"}}},
      {"MACINTOSH",
       {{"á", "\x87"},
        {"ç", "\x8D"},
        {"é", "\x8E"},
        {"ñ", "\x96"},
        {"ö", "\x9A"},
        {"ü", "\x9F"},
        {"Å", "\x81"}}},
      {"ANSEL",
       {{"á",
         "\xE2"
         "a"},
        {"ç",
         "\xF0"
         "c"},
        {"é",
         "\xE2"
         "e"},
        {"ñ",
         "\xE4"
         "n"},
        {"ö",
         "\xE8"
         "o"},
        {"ü",
         "\xE8"
         "u"},
        {"Å",
         "\xEA"
         "A"}}},
  };
  return encodings;
}

std::string WithCharset(const std::string& charset) {
  std::string text = kFamily;
  text.replace(text.find("{charset}"), 9, charset);
  return testing::Gedcom(text);
}

std::string Encode(std::string text, const Encoding& encoding) {
  for (const std::string& letter : kLetters) {
    for (std::size_t at = text.find(letter); at != std::string::npos; at = text.find(letter, at)) {
      text.replace(at, letter.size(), encoding.letters.at(letter));
      at += encoding.letters.at(letter).size();
    }
  }
  return text;
}

// UTF-8 text as UTF-16, with or without a byte-order mark.
std::string Utf16(const std::string& utf8, bool little, bool mark) {
  std::string out = !mark ? "" : little ? "\xFF\xFE" : "\xFE\xFF";
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = c;
    std::size_t length = 1;
    if (c >= 0xC0) {  // the family's letters all take two bytes
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      length = 2;
    }
    const char high = static_cast<char>(cp >> 8), low = static_cast<char>(cp & 0xFF);
    out += little ? std::string{low, high} : std::string{high, low};
    i += length;
  }
  return out;
}

// The master index page gives the file's size, which is all that may differ.
std::string WithoutFileSize(std::string page) {
  const std::size_t at = page.find("File size = ");
  if (at != std::string::npos) page.erase(at, page.find('\n', at) - at);
  return page;
}

// Every page of the site a run over the bytes writes, by name.
std::map<std::string, std::string> SiteOf(const std::string& bytes) {
  RunSettings settings;
  settings.FirstNameText = "François";
  settings.LastNameText = "Ångström";
  settings.CheckNote = true;
  testing::RunFixture f(bytes, settings);
  EXPECT_EQ(AKinWeaveStart(*f.run, *f.states), RunEnd::Success);
  const SiteCheckReport report = CheckGeneratedSite(f.folder / "kwvout");
  for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::directory_iterator(f.folder / "kwvout")) {
    if (testing::LowerExtension(entry.path()) == ".htm") {
      pages[entry.path().filename().string()] = WithoutFileSize(testing::ReadFile(entry.path()));
    }
  }
  return pages;
}

TEST(EncodedSite, EveryCharacterSetGivesTheSamePages) {
  const std::map<std::string, std::string> utf8 = SiteOf(WithCharset("UTF-8"));
  ASSERT_TRUE(utf8.count("tp1.htm"));
  ASSERT_NE(utf8.at("tp1.htm").find("François"), std::string::npos);
  ASSERT_NE(utf8.at("ipa.htm").find("Ångström"), std::string::npos);  // filed under A

  std::vector<std::pair<std::string, std::string>> files = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + WithCharset("UTF-8")},
      {"UTF-16 LE", Utf16(WithCharset("UNICODE"), true, true)},
      {"UTF-16 BE", Utf16(WithCharset("UNICODE"), false, true)},
      {"UTF-16 LE without a mark", Utf16(WithCharset("UNICODE"), true, false)},
      {"UTF-16 BE without a mark", Utf16(WithCharset("UNICODE"), false, false)},
  };
  for (const Encoding& encoding : Encodings()) {
    files.emplace_back(encoding.name, Encode(WithCharset(encoding.name), encoding));
  }
  for (const auto& [name, bytes] : files) {
    const std::map<std::string, std::string> site = SiteOf(bytes);
    ASSERT_EQ(site.size(), utf8.size()) << name;
    for (const auto& [page, text] : utf8) {
      EXPECT_EQ(site.at(page), text) << name << ": " << page;
    }
  }
}

}  // namespace
}  // namespace kinweave
