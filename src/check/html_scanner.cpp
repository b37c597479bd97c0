/*
 * Tokenizes an HTML page the way a browser does and reports to a visitor each complete tag and
 * each stretch of text outside comments. Tokenizer::Run moves a single cursor, at_, from one "<"
 * to the next. Comments are skipped and close an uncommented stretch. Tags are parsed into HtmlTag
 * with decoded attribute values, and other markup is skipped up to ">". After the start tag of a
 * raw-text element the cursor jumps to its end tag, so no tags inside it are reported;
 * foreignDepth_ turns that jump off within SVG and MathML.
 */
#include "check/html_scanner.h"

#include "run/ascii_case.h"
#include "run/char_refs.h"

namespace kinweave {
namespace {

bool IsHtmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Elements whose content is text up to their end tag (NOSCRIPT too: browsers run
// scripts). Inside SVG and MathML they are ordinary elements.
bool IsRawTextElement(std::string_view name) {
  for (const char* raw : {"script", "style", "title", "textarea", "xmp", "iframe", "noembed",
                          "noframes", "noscript"}) {
    if (name == raw) return true;
  }
  return false;
}

class Tokenizer {
 public:
  Tokenizer(std::string_view page, HtmlVisitor& visitor) : page_(page), visitor_(visitor) {}

  void Run() {
    // Start of the current stretch outside comments. Tags inside a stretch are reported both as
    // tags and as part of the stretch.
    std::size_t uncommentedFrom = 0;
    while (at_ < page_.size()) {
      const std::size_t lt = page_.find('<', at_);
      if (lt == std::string_view::npos) break;
      at_ = lt;
      if (page_.compare(at_, 4, "<!--") == 0) {
        Uncommented(uncommentedFrom, at_);
        SkipComment();
        uncommentedFrom = at_;
      } else if (StartsTag()) {
        ReadTag();
      } else if (at_ + 1 < page_.size() &&
                 (page_[at_ + 1] == '!' || page_[at_ + 1] == '?' || page_[at_ + 1] == '/')) {
        SkipTo('>');  // doctype, bogus comment or "</" without a name
      } else {
        // A "<" that starts nothing, as in "a < b", is plain text, so the scan moves on one byte.
        ++at_;
      }
    }
    Uncommented(uncommentedFrom, page_.size());
  }

 private:
  void Uncommented(std::size_t from, std::size_t to) {
    if (to > from) visitor_.OnUncommented(page_.substr(from, to - from), from);
  }

  // A comment ends at "-->" or "--!>"; "<!-->" and "<!--->" are empty comments.
  void SkipComment() {
    // body lies just past "<!--". The short forms are tried first, so "<!-->" ends at its own ">"
    // rather than running on to a later "-->".
    const std::size_t body = at_ + 4;
    for (const std::string_view shortEnd : {std::string_view(">"), std::string_view("->")}) {
      if (page_.compare(body, shortEnd.size(), shortEnd) == 0) {
        at_ = body + shortEnd.size();
        return;
      }
    }
    for (std::size_t i = body; i < page_.size(); ++i) {
      if (page_.compare(i, 3, "-->") == 0) {
        at_ = i + 3;
        return;
      }
      if (page_.compare(i, 4, "--!>") == 0) {
        at_ = i + 4;
        return;
      }
    }
    // An unclosed comment hides the rest of the page.
    at_ = page_.size();
  }

  void SkipTo(char c) {
    const std::size_t end = page_.find(c, at_);
    at_ = end == std::string_view::npos ? page_.size() : end + 1;
  }

  bool StartsTag() const {
    // Example: "</p" checks 'p' at at_ + 2 and "<p" checks it at at_ + 1, while "<1" and "< p"
    // start no tag.
    const std::size_t name = at_ + (page_.compare(at_, 2, "</") == 0 ? 2 : 1);
    return name < page_.size() && IsAsciiLetter(page_[name]);
  }

  void SkipSpace() {
    while (at_ < page_.size() && IsHtmlSpace(page_[at_])) ++at_;
  }

  std::string ReadName(bool attribute) {
    const std::size_t from = at_;
    // An attribute name may begin with "=", which then belongs to the name.
    if (attribute && at_ < page_.size() && page_[at_] == '=') ++at_;
    while (at_ < page_.size()) {
      const char c = page_[at_];
      if (IsHtmlSpace(c) || c == '/' || c == '>' || (attribute && c == '=')) break;
      ++at_;
    }
    return LowerAscii(page_.substr(from, at_ - from));
  }

  std::string ReadValue() {
    if (at_ >= page_.size()) return {};
    const char quote = page_[at_];
    std::size_t from = at_;
    if (quote == '"' || quote == '\'') {
      from = ++at_;
      const std::size_t end = page_.find(quote, at_);
      // A quote that never closes takes the value to the end of the page, so the tag then has no
      // ">" and is dropped.
      at_ = end == std::string_view::npos ? page_.size() : end + 1;
      const std::size_t to = end == std::string_view::npos ? page_.size() : end;
      return DecodeCharRefs(page_.substr(from, to - from));
    }
    while (at_ < page_.size() && !IsHtmlSpace(page_[at_]) && page_[at_] != '>') ++at_;
    return DecodeCharRefs(page_.substr(from, at_ - from));
  }

  void ReadTag() {
    const std::size_t start = at_;
    HtmlTag tag;
    tag.end = page_[at_ + 1] == '/';
    at_ += tag.end ? 2 : 1;
    tag.name = ReadName(false);
    // Blanks and "/" between attributes are skipped. Every other position starts an attribute
    // name, which takes at least one byte, so the loop always moves forward.
    while (at_ < page_.size() && page_[at_] != '>') {
      if (IsHtmlSpace(page_[at_]) || page_[at_] == '/') {
        ++at_;
        continue;
      }
      HtmlTag::Attribute attribute;
      attribute.name = ReadName(true);
      SkipSpace();
      if (at_ < page_.size() && page_[at_] == '=') {
        ++at_;
        SkipSpace();
        attribute.value = ReadValue();
      }
      tag.attributes.push_back(std::move(attribute));
    }
    if (at_ >= page_.size()) return;  // a tag cut off by the end of the page is no tag
    ++at_;
    tag.raw = page_.substr(start, at_ - start);
    visitor_.OnTag(tag);
    if (tag.name == "svg" || tag.name == "math") {
      // An unmatched </svg> or </math> does not take the depth below zero.
      foreignDepth_ += tag.end ? (foreignDepth_ > 0 ? -1 : 0) : 1;
      return;
    }
    // Raw text follows only start tags outside foreign content. An end tag, or any tag inside SVG
    // or MathML, leaves the cursor just after the tag.
    if (tag.end || foreignDepth_ > 0) return;
    if (tag.name == "plaintext") {
      at_ = page_.size();  // the rest of the page is text
    } else if (IsRawTextElement(tag.name)) {
      SkipRawText(tag.name);
    }
  }

  // Moves to the end tag of a raw-text element ("</style" followed by a space, "/" or ">").
  void SkipRawText(const std::string& name) {
    for (std::size_t lt = page_.find("</", at_); lt != std::string_view::npos;
         lt = page_.find("</", lt + 2)) {
      const std::size_t after = lt + 2 + name.size();
      if (after <= page_.size() && EqualNoCase(page_.substr(lt + 2, name.size()), name) &&
          (after == page_.size() || IsHtmlSpace(page_[after]) || page_[after] == '/' ||
           page_[after] == '>')) {
        // The cursor stops on the "<", so Run reads and reports the end tag itself. Example: in
        // "<style>x</styles></style>", "</styles" is passed over because an "s" follows the name.
        at_ = lt;
        return;
      }
    }
    // Without its end tag, the rest of the page belongs to the element.
    at_ = page_.size();
  }

  std::string_view page_;
  HtmlVisitor& visitor_;
  std::size_t at_ = 0;
  int foreignDepth_ = 0;  // inside <svg> or <math>
};

}  // namespace

const std::string* HtmlTag::Find(std::string_view attribute) const {
  for (const Attribute& a : attributes) {
    // Names are stored lower-cased, so the argument must be lower-case to match. A repeated
    // attribute after the first is never returned.
    if (a.name == attribute) return &a.value;
  }
  return nullptr;
}

void ScanHtml(std::string_view page, HtmlVisitor& visitor) {
  Tokenizer(page, visitor).Run();
}

}  // namespace kinweave
