#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "run/text_search.h"

namespace kinweave {

class PageStore;

// The one page or template being edited, with the text operations every page step uses.
// Positions are 0-based here.
struct PageText {
  std::string text;

  // Reads a template (or any file) whole; fails with error 53 when it cannot be read.
  void ReadWhole(const std::filesystem::path& file);
  // Reads a page of the output folder whole.
  void ReadWhole(const PageStore& store, std::string_view page);
  // Replaces every (or the first) occurrence of marker, ignoring ASCII letter case.
  // Returns how many were replaced.
  std::size_t ReplaceAll(std::string_view marker, std::string_view value);
  bool ReplaceFirst(std::string_view marker, std::string_view value);
  // Writes the text followed by CR LF as a page of the output folder.
  void WritePage(PageStore& store, std::string_view page) const;
};

// A page cut at a marker: the text before it and the text after it.
struct CutPage {
  std::string left;
  std::string right;
};

// Cuts length characters out at pos: left is the text before pos, right the text from
// pos + length on.
CutPage CutAt(std::string_view text, std::size_t pos, std::size_t length);
// left & value & right.
std::string Join(std::string_view left, std::string_view value, std::string_view right);

// Turns the first link whose address starts with address into its plain text: the A
// start tag and its end tag go, the text between stays. False when there is none.
bool UnwrapLink(std::string& text, std::string_view address);

// Replaces the first `times` occurrences of marker at or after `from`, byte for byte;
// returns how many it replaced.
std::size_t ReplaceFirstExact(std::string& text, std::string_view marker, std::string_view value,
                              std::size_t from = 0, int times = 1);

enum class LetterCase { Any, Exact };

// Replaces every occurrence of marker in text (ignoring ASCII letter case unless Exact);
// returns how many.
std::size_t ReplaceEvery(std::string& text, std::string_view marker, std::string_view value,
                         LetterCase letterCase = LetterCase::Any);

}  // namespace kinweave
