#include "gedcom/name_parser.h"

#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool EndsGivenName(char c) {
  return c == ' ' || c == '/' || IsLineEnd(c);
}

std::string_view NameValue(std::string_view record) {
  const std::size_t at = FindExact(record, " NAME ");
  return at == std::string_view::npos ? std::string_view{} : record.substr(at + 6);
}

std::string DisplayNameOf(std::string_view value) {
  std::string shown;
  auto append = [&shown](char c) {  // a double blank is always made single
    if (c != ' ' || shown.empty() || shown.back() != ' ') shown += c;
  };
  bool blankBeforeNext = false;
  int slashes = 0;
  for (std::size_t i = 0; i < value.size() && !IsLineEnd(value[i]); ++i) {
    const char c = value[i];
    if (c == '/') {
      if (++slashes == 2) break;                               // the surname's closing slash
      if (i + 1 < value.size() && value[i + 1] == '/') break;  // "//": no surname
      if (i > 0 && value[i - 1] != ' ') blankBeforeNext = true;
      continue;
    }
    if (blankBeforeNext) append(' ');
    blankBeforeNext = false;
    append(c);
  }
  return shown;
}

// The characters from `from` up to the next blank, slash or line end.
std::string_view GivenNameAt(std::string_view value, std::size_t from) {
  std::size_t end = from;
  while (end < value.size() && !EndsGivenName(value[end])) ++end;
  return value.substr(from, end - from);
}

// The text between the slashes of the NAME line; a slash left open runs to the line's end.
// A line without a surname (no slash, or "//") gives "?".
std::string SurnameOf(std::string_view value) {
  const std::string_view line = value.substr(0, value.find_first_of("\r\n"));
  const std::size_t open = line.find('/');
  if (open == std::string_view::npos) return "?";
  std::size_t close = line.find('/', open + 1);
  if (close == std::string_view::npos) {
    close = line.find_last_not_of(' ') + 1;
    if (close <= open + 1) return "?";
  }
  if (close == open + 1) return "?";
  return std::string(line.substr(open + 1, close - open - 1));
}

}  // namespace

ParsedName ParseName(std::string_view record) {
  ParsedName name;
  const std::string_view value = NameValue(record);
  name.Surname = SurnameOf(value);
  if (FindExact(record, " NAME ") == std::string_view::npos) return name;
  name.DisplayName = DisplayNameOf(value);
  if (value.empty() || value[0] == '/') return name;

  const std::string_view first = GivenNameAt(value, 0);
  name.GivenName1 = first;
  const std::size_t stop = first.size();
  // The middle name starts one past the first name's stop; a slash on either side of that
  // point, or a line end at the stop, means there is none.
  const std::size_t middle = stop + 1;
  if (stop >= value.size() || IsLineEnd(value[stop]) || middle >= value.size()) return name;
  if (value[middle] == '/' || value[stop] == '/') return name;
  name.GivenName2 = GivenNameAt(value, middle);
  return name;
}

std::string ParseSex(std::string_view record) {
  if (FindExact(record, "1 SEX M") != std::string_view::npos) return "M";
  if (FindExact(record, "1 SEX F") != std::string_view::npos) return "F";
  return {};
}

void ClearNameFields(Run& run) {
  CurrentRecord& c = run.current;
  c.DisplayName.clear();
  c.GivenName1.clear();
  c.GivenName2.clear();
  c.Surname.clear();
  c.Sex.clear();
}

void ParseNameLine(Run& run) {
  Guarded(codes::kParseNameLine, [&] {
    CurrentRecord& c = run.current;
    c.Sex = ParseSex(c.RecordText);
    ParsedName name = ParseName(c.RecordText);
    c.DisplayName = std::move(name.DisplayName);
    c.GivenName1 = std::move(name.GivenName1);
    c.GivenName2 = std::move(name.GivenName2);
    c.Surname = std::move(name.Surname);
  });
}

}  // namespace kinweave
