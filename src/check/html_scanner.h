#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinweave {

// One start or end tag as a browser's tokenizer reads it.
struct HtmlTag {
  struct Attribute {
    std::string name;   // lower-cased
    std::string value;  // character references resolved
  };
  std::string name;  // lower-cased, without the "/" of an end tag
  bool end = false;
  std::vector<Attribute> attributes;
  std::string_view raw;  // the tag as written, from "<" to ">"

  // The value of the first attribute of that (lower-case) name, or nullptr.
  const std::string* Find(std::string_view attribute) const;
};

// Receives what ScanHtml finds, in page order.
class HtmlVisitor {
 public:
  virtual ~HtmlVisitor() = default;
  virtual void OnTag(const HtmlTag& tag) = 0;
  // A stretch of the raw page text outside HTML comments (tags included).
  virtual void OnUncommented(std::string_view text, std::size_t offset) = 0;
};

// Walks a page as a browser's tokenizer does: start and end tags with their attributes
// (quoted, single-quoted or bare values; "/" between attributes), "<!--" comments, other
// "<!" and "<?" constructs up to ">", and the raw text of STYLE, SCRIPT, TITLE, TEXTAREA,
// NOSCRIPT and similar elements (outside SVG and MathML), in which no tags are read;
// PLAINTEXT runs to the end of the page. Bytes need not be valid UTF-8.
void ScanHtml(std::string_view page, HtmlVisitor& visitor);

}  // namespace kinweave
