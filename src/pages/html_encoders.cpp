#include "pages/html_encoders.h"

#include "pages/marker_words.h"

namespace kinweave {
namespace {

// Every marker word, compared without regard to case.
const MarkerMatcher& SearchWordMatcher() {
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

void AppendReference(std::string& out, char c) {
  out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
}

}  // namespace

std::string EncodeText(std::string_view raw) {
  std::string out;
  out.reserve(raw.size() + raw.size() / 8);
  const MarkerMatcher& words = SearchWordMatcher();
  std::size_t at = 0;
  for (auto word = words.Find(raw); word.pos != std::string_view::npos;
       word = words.Find(raw, at)) {
    for (; at < word.pos; ++at) AppendEscaped(out, raw[at]);
    AppendReference(out, raw[at++]);
  }
  for (; at < raw.size(); ++at) AppendEscaped(out, raw[at]);
  return out;
}

}  // namespace kinweave
