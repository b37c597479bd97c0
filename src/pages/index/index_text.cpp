/*
 * Helpers for the index pages. They map a surname initial to one of the 27 letter groups and to
 * its file letter, replace or remove one occurrence in page text, build the link to a surname's
 * anchor, and join a letter page's head, entry lines and tail into one text.
 */
#include "pages/index/index_text.h"

#include "gedcom/text_decoder.h"
#include "pages/html_encoders.h"
#include "pages/index/index_state.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "run/ascii_case.h"
#include "run/run.h"
#include "run/text_search.h"

namespace kinweave {

int LetterGroupOf(std::string_view initial) {
  // Only the first byte is read, lower-cased: "Z" gives 25, while a digit or an empty initial
  // gives the Other group 26.
  const char c = initial.empty() ? '\0' : LowerAscii(initial[0]);
  return (c >= 'a' && c <= 'z') ? c - 'a' : kOtherGroup;
}

char FileLetter(int group) {
  return group == kOtherGroup ? '9' : static_cast<char>('a' + group);
}

bool ReplaceFirstAnyCase(std::string& text, std::string_view from, std::string_view to) {
  const std::size_t at = FindNoCase(text, from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

bool RemoveFirstExact(std::string& text, std::string_view removed) {
  return ReplaceFirstExact(text, removed, "");
}

// The anchor is encoded from the surname as written, the same text the letter page's entry line
// uses for its anchor name.
std::string SurnameLink(const Run& run, std::string_view surname) {
  const int group = LetterGroupOf(FoldToBaseLetters(surname));  // Ångström is filed under A
  return "<A HREF=\"" + LetterPageName(FileLetter(group), run.PageExtension) + "#" +
         EncodeAnchorName(surname) + "\">" + EncodeText(surname) + "</A>";
}

std::string LetterPageText(const LetterPage& page) {
  // The sizes are summed first so that the reserve allocates the whole page text once.
  std::size_t size = page.head.size() + page.tail.size();
  for (const std::string& line : page.lines) size += line.size();
  std::string text;
  text.reserve(size);
  text += page.head;
  for (const std::string& line : page.lines) text += line;
  text += page.tail;
  return text;
}

}  // namespace kinweave
