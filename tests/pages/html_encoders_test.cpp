/*
 * Tests EncodeText, which escapes markup and breaks up marker words in outside text. The first
 * test pins exact outputs for fixed inputs. The second checks, over varied text, that decoding
 * restores the input and that no marker word, placeholder or raw markup character is left.
 */
#include "pages/html_encoders.h"

#include <gtest/gtest.h>

#include "pages/marker_words.h"
#include "pages/page_text.h"
#include "run/char_refs.h"

namespace kinweave {
namespace {

// Where a marker word such as "When" or "chilname" appears, one of its letters is written as a
// character reference, so the word can no longer be found.
TEST(EncodeText, EscapesMarkupAndNeutralisesSearchWords) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"John Smith", "John Smith"},
      {"A & B \"q\"", "A &amp; B &quot;q&quot;"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"Whenby, Yorkshire", "&#87;henby, Yorkshire"},
      {"Husbands Bosworth, Leicestershire", "&#72;usbands Bosworth, Leicestershire"},
      {"Xchilname /Doe/", "X&#99;hilname /Doe/"},
      {"ABCDEFGHIchilhrefXX", "ABCDEFGHI&#99;hilhrefXX"},
      {"WHEN when", "&#87;HEN &#119;hen"},
      {"x--12--y", "x&#45;-12--y"},
      {"<b>title</b>", "&lt;b&#62;title&lt;/b&gt;"},
      {"a>title<b", "a&#62;title&lt;b"},
  };
  for (const auto& [raw, encoded] : cases) EXPECT_EQ(EncodeText(raw), encoded) << raw;
}

// Whatever the text, a browser shows it as typed and no page search finds a marker in it.
TEST(EncodeText, ShowsTheTextAsTypedAndHidesEveryMarkerWord) {
  for (const std::string raw : {"Xchilname /Doe/", "husbhusbnamename", "wifeotherspouse<>",
                                "Born: Chr. 1850", "ahn12text3 cccc .iiii --date-- maxsurname",
                                "M\xfcller & S\xf6hne", "Whenby\"Wife\"Husband"}) {
    const std::string encoded = EncodeText(raw);
    // Decoding gives back every byte, Latin-1 ones included, so the page shows the text as typed.
    EXPECT_EQ(DecodeCharRefs(encoded), raw) << raw;
    for (const MarkerWord& word : AllMarkerWords()) {
      // Patterns holding # or % are skipped in this plain search; the placeholder matcher check
      // below still covers the whole text.
      if (word.pattern.find_first_of("#%") != std::string::npos) continue;
      EXPECT_EQ(FindNoCase(encoded, word.pattern), std::string::npos) << raw << " " << word.pattern;
    }
    EXPECT_EQ(PlaceholderMatcher().Find(encoded).pos, std::string::npos) << raw;
    // No raw <, > or " is left, so the text cannot open a tag or end an attribute value.
    EXPECT_EQ(encoded.find_first_of("<>\""), std::string::npos) << raw;
  }
}

}  // namespace
}  // namespace kinweave
