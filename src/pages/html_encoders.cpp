/*
 * Escapes outside text for pages. EncodeText moves from one marker word match to the next,
 * escaping the text between matches and writing each match's first byte as a numeric reference.
 * EncodeAnchorName first hex-codes every byte that is not a letter, digit, '-' or '.', then passes
 * the result through EncodeText.
 */
#include "pages/html_encoders.h"

#include "pages/marker_words.h"

namespace kinweave {
namespace {

// Every marker word, compared without regard to case.
const MarkerMatcher& SearchWordMatcher() {
  // Built once, on the first call, from every marker word with its case set to Any; every later
  // call shares it.
  static const MarkerMatcher kMatcher = [] {
    std::vector<MarkerWord> words = AllMarkerWords();
    for (MarkerWord& word : words) word.letterCase = MarkerWord::Case::Any;
    return MarkerMatcher(words);
  }();
  return kMatcher;
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
  }
}

bool IsSpecial(char c) {
  return c == '&' || c == '<' || c == '>' || c == '"';
}

// Appends text with its special characters escaped, the runs between them whole.
void AppendEscaped(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at;
    while (end < text.size() && !IsSpecial(text[end])) ++end;
    out.append(text, at, end - at);
    if (end == text.size()) break;
    AppendEscaped(out, text[end]);
    at = end + 1;
  }
}

void AppendReference(std::string& out, char c) {
  // The byte is read unsigned, so a high byte gives 128 to 255 rather than a negative number; 'W'
  // gives "&#87;".
  out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
}

bool KeepsInAnchor(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

}  // namespace

std::string EncodeAnchorName(std::string_view raw) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  name.reserve(raw.size());
  for (const char c : raw) {
    if (KeepsInAnchor(c)) {
      name += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    name += '_';
    // The high nibble comes first, then the low one: a blank (0x20) gives "_20".
    name += kHex[byte >> 4];
    name += kHex[byte & 15];
  }
  return EncodeText(name);
}

std::string EncodeText(std::string_view raw) {
  std::string out;
  out.reserve(raw.size() + raw.size() / 8);
  const MarkerMatcher& words = SearchWordMatcher();
  std::size_t at = 0;
  for (auto word = words.Find(raw); word.pos != std::string_view::npos;
       word = words.Find(raw, at)) {
    AppendEscaped(out, raw.substr(at, word.pos - at));
    at = word.pos;
    // Only the match's first character is replaced. The search resumes right after it, so the rest
    // of the word is escaped with the text that follows.
    AppendReference(out, raw[at++]);
  }
  AppendEscaped(out, raw.substr(at));
  return out;
}

}  // namespace kinweave
