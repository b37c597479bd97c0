#include "run/page_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "run/run_abort.h"

namespace kinweave {

bool PageStore::Exists(std::string_view name) const {
  return pages_.find(name) != pages_.end() || writtenOut_.find(name) != writtenOut_.end();
}

std::map<std::string, std::string, std::less<>>::iterator PageStore::Held(
    std::string_view name) const {
  const auto page = pages_.find(name);
  if (page != pages_.end()) return page;
  const auto out = writtenOut_.find(name);
  if (out == writtenOut_.end()) return pages_.end();
  std::ifstream in(out->second, std::ios::binary);
  if (!in) throw RunError(kErrFileNotFound, "cannot read " + out->second.string());
  std::ostringstream whole;
  whole << in.rdbuf();
  writtenOut_.erase(out);
  return pages_.emplace(std::string(name), whole.str()).first;
}

const std::string& PageStore::Read(std::string_view name) const {
  const auto page = Held(name);
  if (page == pages_.end())
    throw RunError(kErrFileNotFound, "page not found: " + std::string(name));
  return page->second;
}

std::string& PageStore::Edit(std::string_view name) {
  const auto page = Held(name);
  if (page == pages_.end())
    throw RunError(kErrFileNotFound, "page not found: " + std::string(name));
  return page->second;
}

std::string& PageStore::Create(std::string_view name) {
  Held(name);
  std::string& page = pages_[std::string(name)];
  page.clear();
  return page;
}

void PageStore::Write(std::string_view name, std::string_view text) {
  Held(name);
  std::string& page = pages_[std::string(name)];
  page.assign(text);
  page += "\r\n";
}

void PageStore::Append(std::string_view name, std::string_view text) {
  Held(name);
  pages_[std::string(name)].append(text);
}

void PageStore::Delete(std::string_view name) {
  const auto page = pages_.find(name);
  if (page != pages_.end()) pages_.erase(page);
  const auto out = writtenOut_.find(name);
  if (out == writtenOut_.end()) return;
  std::error_code ignored;  // a page file that is gone already is deleted
  std::filesystem::remove(out->second, ignored);
  writtenOut_.erase(out);
}

namespace {

// Writes one page file whole; 0, or the errno of the failure. A symbolic link in the
// page's place is not followed, so no page is ever written outside the output folder.
int WriteFile(const std::filesystem::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  std::size_t written = 0;
  int error = 0;
  while (written < text.size() && error == 0) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n == 0) error = EIO;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

void WriteOrFail(const std::filesystem::path& file, const std::string& text) {
  if (const int error = WriteFile(file, text); error != 0) {
    throw RunError(kErrDeviceIo, "Cannot write " + file.string() + ": " +
                                     std::error_code(error, std::generic_category()).message());
  }
}

}  // namespace

void PageStore::WriteTo(const std::filesystem::path& folder) const {
  for (const auto& [name, text] : pages_) WriteOrFail(folder / name, text);
}

void PageStore::WriteOut(std::string_view name) {
  const auto page = pages_.find(name);
  if (folder_.empty() || page == pages_.end()) return;
  const std::filesystem::path file = folder_ / page->first;
  WriteOrFail(file, page->second);
  writtenOut_.emplace(page->first, file);
  pages_.erase(page);
}

}  // namespace kinweave
