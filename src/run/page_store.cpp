#include "run/page_store.h"

#include <fstream>

#include "run/run_abort.h"

namespace kinweave {

bool PageStore::Exists(std::string_view name) const {
  return pages_.find(name) != pages_.end();
}

const std::string& PageStore::Read(std::string_view name) const {
  const auto page = pages_.find(name);
  if (page == pages_.end())
    throw RunError(kErrFileNotFound, "page not found: " + std::string(name));
  return page->second;
}

std::string& PageStore::Edit(std::string_view name) {
  const auto page = pages_.find(name);
  if (page == pages_.end())
    throw RunError(kErrFileNotFound, "page not found: " + std::string(name));
  return page->second;
}

std::string& PageStore::Create(std::string_view name) {
  std::string& page = pages_[std::string(name)];
  page.clear();
  return page;
}

void PageStore::Write(std::string_view name, std::string_view text) {
  std::string& page = pages_[std::string(name)];
  page.assign(text);
  page += "\r\n";
}

void PageStore::Append(std::string_view name, std::string_view text) {
  pages_[std::string(name)].append(text);
}

void PageStore::Delete(std::string_view name) {
  const auto page = pages_.find(name);
  if (page != pages_.end()) pages_.erase(page);
}

void PageStore::WriteTo(const std::filesystem::path& folder) const {
  for (const auto& [name, text] : pages_) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw RunError(kErrDeviceIo, "cannot write " + (folder / name).string());
  }
}

}  // namespace kinweave
