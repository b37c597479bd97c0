#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinweave {

// The parts of a GEDCOM line without its line end: "level [@xref@] TAG [value]"; level
// -1 when the line has no level.
struct LineParts {
  int level = -1;
  std::string_view xref, tag, value;
};
LineParts SplitLine(std::string_view line);

// True when the header of text (the start of a file) declares "1 GEDC" with "2 VERS 7".
bool DeclaresGedcom7(std::string_view head);

// Plain text of an HTML note: tags removed, <br> and paragraph ends become line ends, runs
// of white space one blank, character references decoded.
std::string HtmlToPlainText(std::string_view html);

// Rewrites the whole lines of a version 7 file into the lines the reader knows from 5.5:
// a value starting "@@" starts "@"; a "@VOID@" pointer, EXID and extension tags (but
// _PRIM) are dropped with their substructures; SNOTE becomes NOTE, so that shared notes
// are note records; an HTML note becomes its plain text in NOTE and CONT lines, without
// its MIME and LANG lines. A note structure is held back until a line ends it, so the
// pieces may cut the file anywhere between lines.
class Gedcom7Lines {
 public:
  // The finished lines among the lines read so far; atEnd hands out what is held back.
  std::string Take(std::string_view lines, bool atEnd);

 private:
  struct Line {
    int level = -1;
    std::string xref, tag, value, end;
  };
  void Add(const Line& line, std::string& out);
  void FlushNote(std::string& out);
  static std::vector<Line> PlainNote(const std::vector<Line>& lines);
  static void WriteLine(const Line& line, std::string& out);

  int skipAbove_ = -1;      // lines deeper than this level are dropped; -1: none
  std::vector<Line> note_;  // the note structure held back
  bool noteIsHtml_ = false;
};

}  // namespace kinweave
