/*
 * Rewrites GEDCOM 7 text into lines a 5.5 reader accepts, one chunk at a time. Take splits each
 * chunk into lines, keeping each line's own end. Lines without a level pass through verbatim;
 * parsed lines go to Add. Add skips lines under a dropped structure, gathers a text NOTE and its
 * substructures in note_, and writes everything else through WriteLine. FlushNote writes a held
 * note, turning HTML into plain NOTE and CONT lines through PlainNote and HtmlToPlainText.
 * skipAbove_, note_ and noteIsHtml_ persist between Take calls, so the last call must pass atEnd
 * to release a held note.
 */
#include "gedcom/gedcom7_lines.h"

#include <cstdint>

#include "run/ascii_case.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

LineParts SplitLine(std::string_view line) {
  LineParts p;
  std::size_t at = 0;
  while (at < line.size() && IsDigit(line[at])) ++at;
  // The level must be one to three digits followed by a blank. "1234 NAME" and "1NAME" both keep
  // level -1.
  if (at == 0 || at > 3 || at >= line.size() || line[at] != ' ') return p;
  p.level = std::stoi(std::string(line.substr(0, at)));
  ++at;
  // An xref is taken only when its closing "@" is followed by a blank. A line "0 @I1@" therefore
  // reads "@I1@" as its tag.
  if (at < line.size() && line[at] == '@') {
    const std::size_t close = line.find('@', at + 1);
    if (close != std::string_view::npos && close + 1 < line.size() && line[close + 1] == ' ') {
      p.xref = line.substr(at, close + 1 - at);
      at = close + 2;
    }
  }
  const std::size_t tagEnd = std::min(line.find(' ', at), line.size());
  p.tag = line.substr(at, tagEnd - at);
  // With no blank after the tag, the value stays empty.
  if (tagEnd < line.size()) p.value = line.substr(tagEnd + 1);
  return p;
}

namespace {

// Decodes the character reference at html[at] ("&amp;", "&#233;", "&#xE9;") into out and
// returns its length; 0 when it is none, and the "&" stays as it is.
std::size_t CharacterReference(std::string_view html, std::size_t at, std::string& out) {
  const std::size_t semi = html.find(';', at);
  // The ";" must come within ten characters of the "&", so a stray "&" far from any ";" is copied
  // as text.
  if (semi == std::string_view::npos || semi - at > 10) return 0;
  const std::string name = LowerAscii(html.substr(at + 1, semi - at - 1));
  static const std::pair<const char*, const char*> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
  for (const auto& [known, text] : kNamed) {
    if (name == known) {
      out += text;
      return semi + 1 - at;
    }
  }
  // Past the named references, only "#digits" and "#xhex" forms are accepted. The name is already
  // lower-cased, so "&#XE9;" is accepted as hex too.
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x';
  const std::string digits = name.substr(hex ? 2 : 1);
  // Eight digits at most: no character needs more, and the number cannot overflow.
  if (digits.empty() || digits.size() > 8 ||
      digits.find_first_not_of(hex ? "0123456789abcdef" : "0123456789") != std::string::npos) {
    return 0;
  }
  const auto code = static_cast<char32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
  // A code of zero is written as U+FFFD, so no NUL byte enters the text.
  AppendUtf8(out, code == 0 ? char32_t{0xFFFD} : code);
  return semi + 1 - at;
}

// Whether an HTML tag name ends a line: br, p, div, li, tr and headings.
bool BreaksLine(std::string_view tag) {
  std::string name = LowerAscii(tag);
  // Closing tags count too, so "</p>" ends a line like "<p>".
  if (!name.empty() && name[0] == '/') name.erase(0, 1);
  // The name stops at attributes or a self-closing slash: "br/" and "div class=x" become "br" and
  // "div".
  const std::size_t end = name.find_first_of(" \t\r\n/>");
  name = name.substr(0, end);
  for (const char* known : {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6"}) {
    if (name == known) return true;
  }
  return false;
}

// Removes blanks at the ends of each line, and empty lines (a paragraph's end and the next
// one's start give one line break).
std::string TidyLines(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  // Using <= also handles the empty piece after a final "\n"; being empty, it is dropped.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (!line.empty()) (out += line) += '\n';
    start = end + 1;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool IsPointer(std::string_view value) {
  // A pointer needs at least three characters in the form "@...@" and must not start with the "@@"
  // escape: "@N1@" is a pointer, "@@x@" is not.
  return value.size() > 2 && value.front() == '@' && value.back() == '@' && value[1] != '@';
}

bool IsDroppedTag(std::string_view tag) {
  // _PRIM is the one underscore tag that is kept.
  return tag == "EXID" || (tag.starts_with('_') && tag != "_PRIM");
}

}  // namespace

bool DeclaresGedcom7(std::string_view head) {
  const std::size_t gedc = head.find("1 GEDC");
  if (gedc == std::string_view::npos) return false;
  std::size_t at = head.find_first_of("\r\n", gedc);
  // The lines below GEDC up to the next level-1 line.
  while (at != std::string_view::npos) {
    while (at < head.size() && IsSpace(head[at])) ++at;
    // A line not starting with "2" ends the GEDC substructure, so a VERS under another level-1 tag
    // is never read.
    if (at >= head.size() || head[at] != '2') return false;
    const std::size_t end = head.find_first_of("\r\n", at);
    const std::string_view line = head.substr(at, end == std::string_view::npos ? end : end - at);
    // "2 VERS 7.0" gives true; "2 VERS 5.5.1" gives false.
    if (line.starts_with("2 VERS ")) return line.substr(7).starts_with('7');
    at = end;
  }
  return false;
}

std::string HtmlToPlainText(std::string_view html) {
  std::string text;
  bool blank = false;
  for (std::size_t at = 0; at < html.size();) {
    const char c = html[at];
    if (c == '<') {
      const std::size_t close = html.find('>', at);
      // An unclosed "<" ends the conversion, and the rest of the text is dropped.
      if (close == std::string_view::npos) break;
      if (BreaksLine(html.substr(at + 1, close - at - 1))) text += '\n';
      at = close + 1;
      blank = false;
      continue;
    }
    const bool nbsp = html.substr(at, 6) == "&nbsp;";
    if (IsSpace(c) || nbsp) {
      // Any run of white space or &nbsp; gives at most one blank, and none at the start of the
      // text or of a line.
      if (!blank && !text.empty() && text.back() != '\n') text += ' ';
      blank = true;
      at += nbsp ? 6 : 1;
      continue;
    }
    blank = false;
    // An "&" that starts no recognised reference is copied as a plain character.
    const std::size_t taken = c == '&' ? CharacterReference(html, at, text) : 0;
    if (taken == 0) text += c;
    at += taken == 0 ? 1 : taken;
  }
  return TidyLines(text);
}

std::string Gedcom7Lines::Take(std::string_view lines, bool atEnd) {
  std::string out;
  out.reserve(lines.size());
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = lines.size();
    std::size_t next = std::min(end + 1, lines.size());
    // CR LF counts as one line end; a lone CR or a lone LF is one end on its own.
    if (next < lines.size() && lines[end] == '\r' && lines[next] == '\n') ++next;
    const std::string_view text = lines.substr(start, end - start);
    const LineParts p = SplitLine(text);
    Line line{p.level, std::string(p.xref), std::string(p.tag), std::string(p.value),
              std::string(lines.substr(end, next - end))};
    if (p.level < 0) {
      // A held note is written before a line without a level, so output order follows input order.
      if (!note_.empty()) FlushNote(out);
      (out += text) += line.end;
    } else {
      Add(line, out);
    }
    start = next;
  }
  if (atEnd) FlushNote(out);
  return out;
}

void Gedcom7Lines::Add(const Line& given, std::string& out) {
  // Lines deeper than a dropped line are skipped. The first line at or above its level ends the
  // skip and is processed normally.
  if (skipAbove_ >= 0 && given.level > skipAbove_) return;
  skipAbove_ = -1;
  // A line at or above the held note's level closes the note, which is written before this line.
  if (!note_.empty() && given.level <= note_.front().level) FlushNote(out);
  // The line and, through skipAbove_, all its substructures are left out.
  if (given.value == "@VOID@" || IsDroppedTag(given.tag)) {
    skipAbove_ = given.level;
    return;
  }
  Line line = given;
  if (line.tag == "SNOTE") line.tag = "NOTE";
  // The version 7 escape "@@" becomes a single "@": "@@home" becomes "@home".
  if (line.value.starts_with("@@")) line.value.erase(0, 1);
  if (!note_.empty()) {
    const bool child = line.level == note_.front().level + 1;
    if (child && line.tag == "MIME") noteIsHtml_ = line.value == "text/html";
    // MIME and LANG directly under the note are consumed here. MIME alone decides whether the note
    // is treated as HTML.
    if (child && (line.tag == "MIME" || line.tag == "LANG")) return;
    note_.push_back(line);
    return;
  }
  // A NOTE pointing to a shared note record is written at once; only text notes are held back.
  if (line.tag == "NOTE" && !IsPointer(line.value)) {
    note_.push_back(line);
    return;
  }
  WriteLine(line, out);
}

void Gedcom7Lines::FlushNote(std::string& out) {
  if (note_.empty()) return;
  std::vector<Line> lines;
  lines.swap(note_);
  if (noteIsHtml_) lines = PlainNote(lines);
  noteIsHtml_ = false;
  for (const Line& line : lines) WriteLine(line, out);
}

// An HTML note as plain text: its value and CONT lines made one text, turned into plain
// text and cut into the NOTE line and CONT lines again; other substructures follow.
std::vector<Gedcom7Lines::Line> Gedcom7Lines::PlainNote(const std::vector<Line>& lines) {
  const Line& head = lines.front();
  std::string html = head.value;
  std::vector<Line> rest;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Only CONT lines directly under the NOTE join the HTML. Other substructures are kept and
    // placed after the rebuilt lines.
    if (lines[i].level == head.level + 1 && lines[i].tag == "CONT") {
      (html += '\n') += lines[i].value;
    } else {
      rest.push_back(lines[i]);
    }
  }
  const std::string plain = HtmlToPlainText(html);
  std::vector<Line> rebuilt;
  // The loop runs at least once, so an empty plain text still yields the NOTE line. Each "\n"
  // starts a CONT line one level deeper, using the note's line end.
  for (std::size_t from = 0; rebuilt.empty() || from <= plain.size();) {
    const std::size_t end = std::min(plain.find('\n', from), plain.size());
    Line piece = head;
    if (!rebuilt.empty()) piece = Line{head.level + 1, {}, "CONT", {}, head.end};
    piece.value = plain.substr(from, end - from);
    rebuilt.push_back(piece);
    from = end + 1;
  }
  rebuilt.insert(rebuilt.end(), rest.begin(), rest.end());
  return rebuilt;
}

void Gedcom7Lines::WriteLine(const Line& line, std::string& out) {
  out += std::to_string(line.level) + ' ';
  // An empty xref or value is left out together with its blank.
  if (!line.xref.empty()) (out += line.xref) += ' ';
  out += line.tag;
  if (!line.value.empty()) (out += ' ') += line.value;
  out += line.end;
}

}  // namespace kinweave
