#include "pages/page_text.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "run/ascii_case.h"
#include "run/page_store.h"
#include "run/run_abort.h"

namespace kinweave {

void PageText::ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RunError(kErrFileNotFound, "cannot read " + file.string());
  std::ostringstream whole;
  whole << in.rdbuf();
  text = whole.str();
}

void PageText::ReadWhole(const PageStore& store, std::string_view page) {
  text = store.Read(page);
}

bool UnwrapLink(std::string& text, std::string_view address) {
  const std::size_t at = text.find("HREF=\"" + std::string(address));
  if (at == std::string::npos) return false;
  const std::size_t open = text.rfind("<A ", at);
  const std::size_t openEnd = text.find('>', at);
  const std::size_t close = openEnd == std::string::npos ? openEnd : text.find("</A>", openEnd);
  if (open == std::string::npos || close == std::string::npos) return false;
  text.erase(close, 4);
  text.erase(open, openEnd + 1 - open);
  return true;
}

namespace {

// Makes room for a text of `need` bytes with an eighth to spare. A string left to grow by
// itself doubles its buffer, so a page copied from its template and then lengthened by a
// few bytes would hold twice its size until the end of the run.
void MakeRoom(std::string& text, std::size_t need) {
  if (text.capacity() >= need) return;
  std::string grown;
  grown.reserve(need + need / 8);
  grown.append(text);
  text.swap(grown);
}

// Replaces a piece of text, growing it as MakeRoom does.
void ReplacePiece(std::string& text, std::size_t at, std::size_t length, std::string_view value) {
  if (value.size() > length) MakeRoom(text, text.size() - length + value.size());
  text.replace(at, length, value);
}

// Replaces marker-sized pieces at the given positions (ascending, not overlapping) with
// value, moving the text between them where it lies: no second buffer, at most one growth.
void ReplaceAt(std::string& text, const std::vector<std::size_t>& hits, std::size_t markerSize,
               std::string_view value) {
  const std::size_t oldSize = text.size();
  if (value.size() <= markerSize) {
    char* data = text.data();
    std::size_t to = hits.front();
    for (std::size_t i = 0; i < hits.size(); ++i) {
      std::memcpy(data + to, value.data(), value.size());
      to += value.size();
      const std::size_t from = hits[i] + markerSize;
      const std::size_t end = i + 1 < hits.size() ? hits[i + 1] : oldSize;
      std::memmove(data + to, data + from, end - from);
      to += end - from;
    }
    text.resize(to);
    return;
  }
  const std::size_t grow = (value.size() - markerSize) * hits.size();
  MakeRoom(text, oldSize + grow);
  text.resize(oldSize + grow);
  char* data = text.data();
  std::size_t end = oldSize;  // the old text after the current hit ends here
  std::size_t to = oldSize + grow;
  for (std::size_t i = hits.size(); i-- > 0;) {
    const std::size_t from = hits[i] + markerSize;
    to -= end - from;
    std::memmove(data + to, data + from, end - from);
    to -= value.size();
    std::memcpy(data + to, value.data(), value.size());
    end = hits[i];
  }
}

}  // namespace

std::size_t ReplaceFirstExact(std::string& text, std::string_view marker, std::string_view value,
                              std::size_t from, int times) {
  std::size_t replaced = 0;
  for (std::size_t at = from; replaced < static_cast<std::size_t>(times); ++replaced) {
    at = FindExact(text, marker, at);
    if (marker.empty() || at == std::string::npos) break;
    ReplacePiece(text, at, marker.size(), value);
    at += value.size();
  }
  return replaced;
}

std::size_t ReplaceEvery(std::string& text, std::string_view marker, std::string_view value,
                         LetterCase letterCase) {
  if (marker.empty()) return 0;
  const auto find = [&](std::size_t from) {
    return letterCase == LetterCase::Exact ? FindExact(text, marker, from)
                                           : FindNoCase(text, marker, from);
  };
  std::size_t at = find(0);
  if (at == std::string::npos) return 0;
  const std::size_t second = find(at + marker.size());
  if (second == std::string::npos) {  // most markers stand once
    ReplacePiece(text, at, marker.size(), value);
    return 1;
  }
  std::vector<std::size_t> hits{at, second};
  for (at = find(second + marker.size()); at != std::string::npos; at = find(at + marker.size())) {
    hits.push_back(at);
  }
  ReplaceAt(text, hits, marker.size(), value);
  return hits.size();
}

std::size_t PageText::ReplaceAll(std::string_view marker, std::string_view value) {
  return ReplaceEvery(text, marker, value);
}

bool PageText::ReplaceFirst(std::string_view marker, std::string_view value) {
  const std::size_t at = FindNoCase(text, marker);
  if (marker.empty() || at == std::string::npos) return false;
  ReplacePiece(text, at, marker.size(), value);
  return true;
}

void PageText::WritePage(PageStore& store, std::string_view page) const {
  store.Write(page, text);
}

CutPage CutAt(std::string_view text, std::size_t pos, std::size_t length) {
  if (pos > text.size()) throw RunError(kErrInvalidArgument);
  const std::size_t rightStart = std::min(text.size(), pos + length);
  return {std::string(text.substr(0, pos)), std::string(text.substr(rightStart))};
}

std::string Join(std::string_view left, std::string_view value, std::string_view right) {
  std::string joined;
  joined.reserve(left.size() + value.size() + right.size());
  joined.append(left).append(value).append(right);
  return joined;
}

}  // namespace kinweave
