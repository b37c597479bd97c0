#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kinweave {

// The pages of the output folder, kept in memory while the run fills them. Reads,
// writes, appends, deletes and existence tests behave as they would on disk (each write
// adds CR LF after the text); WriteTo puts the pages into the output folder at the end.
class PageStore {
 public:
  bool Exists(std::string_view name) const;
  // The whole text of a page; fails with error 53 when the page does not exist.
  const std::string& Read(std::string_view name) const;
  // Creates or replaces the page with text followed by CR LF.
  void Write(std::string_view name, std::string_view text);
  // Appends to the page (creating it), as a file opened for appending would.
  void Append(std::string_view name, std::string_view text);
  void Delete(std::string_view name);
  // The text of a page to edit where it lies, for steps that rewrite a page once per
  // contributor: the caller ends the rewrite with EndRewrite, which adds the CR LF a
  // write adds. Edit fails with error 53 when the page does not exist; Create makes it
  // (empty) when it does not.
  std::string& Edit(std::string_view name);
  std::string& Create(std::string_view name);
  void EndRewrite(std::string& text) const { text += "\r\n"; }
  std::size_t size() const { return pages_.size(); }

  // Writes every page into folder; fails with error 57 when a file cannot be written.
  void WriteTo(const std::filesystem::path& folder) const;
  void Clear() { pages_.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> pages_;
};

}  // namespace kinweave
