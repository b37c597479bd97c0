#include "run/page_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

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

}  // namespace

void PageStore::WriteTo(const std::filesystem::path& folder) const {
  for (const auto& [name, text] : pages_) {
    if (const int error = WriteFile(folder / name, text); error != 0) {
      throw RunError(kErrDeviceIo, "Cannot write " + (folder / name).string() + ": " +
                                       std::error_code(error, std::generic_category()).message());
    }
  }
}

}  // namespace kinweave
