/*
 * Parses the photo link list into PhotoEntry records and names their photo pages. ParsePhotoList
 * cuts the text into lines, and ParseLine splits each at "=" into the name part (first, middle and
 * surname, birth year) and the image list; every field is capped at kMaxField. NamePhotoPages then
 * gives each listed entry a page base that no earlier entry has, sharing the taken set with
 * NamePhotoPage, which AddMediaPhotos also calls.
 */
#include "pages/photos/photo_list.h"

#include <algorithm>
#include <set>

#include "pages/output_names.h"
#include "run/ascii_case.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

constexpr std::size_t kMaxField = 100;
constexpr std::size_t kMaxImages = 5;

// Each field is cut to kMaxField by FirstCharacters.
std::string_view Capped(std::string_view text) {
  return FirstCharacters(text, kMaxField);
}

// The text from `from` up to the first of the stop characters (or the end).
std::string_view RunUntil(std::string_view text, std::size_t from, std::string_view stops) {
  // A start at or past the end gives an empty text.
  if (from >= text.size()) return {};
  const std::size_t end = text.find_first_of(stops, from);
  return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

std::string WithoutBlanks(std::string_view name) {
  std::string kept(Capped(name));
  kept.erase(std::remove(kept.begin(), kept.end(), ' '), kept.end());
  return kept;
}

void ParseNames(std::string_view names, PhotoEntry& entry) {
  // The first name ends at a blank (or at the surname's slash when no blank precedes it).
  const std::string_view first = RunUntil(names, 0, " /");
  entry.FirstName = Capped(first);
  // Blanks after the first name are skipped; "John /Smith/" leaves the middle name empty, as its
  // run stops at once at the slash.
  std::size_t at = first.size();
  while (at < names.size() && names[at] == ' ') ++at;
  entry.MiddleName = Capped(RunUntil(names, at, " /("));
  const std::size_t slash = names.find('/');
  // The surname runs from the first slash to the next slash or "(": "John Henry /Smith/ (1867)"
  // gives "Smith".
  if (slash != std::string_view::npos) entry.Surname = Capped(RunUntil(names, slash + 1, "/("));
}

void ParseBirthYear(std::string_view line, PhotoEntry& entry) {
  const std::size_t open = line.find('(');
  if (open == std::string_view::npos) return;
  const std::size_t close = line.find(')', open);
  if (close == std::string_view::npos) return;
  // The first "(" anywhere in the line counts, after "=" too; the text up to the next ")" is the
  // year.
  entry.BirthYear = Capped(line.substr(open + 1, close - open - 1));
}

// Up to five names, each running to the next comma, the last to the end of the line.
void ParseImages(std::string_view images, PhotoEntry& entry) {
  std::size_t filled = 0;
  std::size_t at = 0;
  for (std::size_t column = 1; column <= kMaxImages && at <= images.size(); ++column) {
    // The fifth column looks for no comma, so "a,b,c,d,e,f" gives "e,f" (blanks removed) as its
    // fifth name.
    const std::size_t comma = column < kMaxImages ? images.find(',', at) : std::string_view::npos;
    const std::size_t end = comma == std::string_view::npos ? images.size() : comma;
    std::string name = WithoutBlanks(images.substr(at, end - at));
    // Empty names take no column, so later ones move up: "a,,b" fills the first two columns.
    if (!name.empty()) entry.Images[filled++] = std::move(name);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
}

PhotoEntry ParseLine(std::string_view line) {
  PhotoEntry entry;
  const std::size_t equals = line.find('=');
  // A line without "=" gives an empty entry, not listed, which keeps the entry numbers in step
  // with the lines.
  if (equals == std::string_view::npos) return entry;
  entry.listed = true;
  ParseNames(line.substr(0, equals), entry);
  ParseBirthYear(line, entry);
  ParseImages(line.substr(equals + 1), entry);
  return entry;
}

}  // namespace

std::vector<PhotoEntry> ParsePhotoList(std::string_view text) {
  std::vector<PhotoEntry> entries;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without its line break is read too.
    const std::size_t feed = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, feed - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    entries.push_back(ParseLine(line));
    // A final line feed ends the loop at the text's end, so it adds no empty entry; an empty text
    // gives none.
    start = feed + 1;
  }
  return entries;
}

std::string ImageFileName(std::string_view stored) {
  std::string name(stored);
  // "$b.jpg" gives "b.jpg"; the "$" marks the list entry's thumbnail picture.
  const std::size_t dollar = name.find('$');
  if (dollar != std::string::npos) name.erase(dollar, 1);
  return name;
}

void NamePhotoPage(PhotoEntry& entry, std::set<std::string>& taken) {
  const std::string base = PhotoPageBase(entry.Images[0]);
  entry.pageBase = base;
  // taken holds lower-case names, but pageBase keeps its case: a second entry whose first image
  // gives "Smith" becomes "Smith~2".
  for (int n = 2; !taken.insert(LowerAscii(entry.pageBase)).second; ++n) {
    entry.pageBase = base + "~" + std::to_string(n);
  }
}

void NamePhotoPages(std::vector<PhotoEntry>& entries, std::set<std::string>& taken) {
  for (PhotoEntry& entry : entries) {
    // Entries from lines without "=" get no page name.
    if (entry.listed) NamePhotoPage(entry, taken);
  }
}

}  // namespace kinweave
