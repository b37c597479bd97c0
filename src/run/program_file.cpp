#include "run/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "run/run_abort.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kNewFileMode = 0644;

[[noreturn]] void FailWrite(const fs::path& file, int error) {
  throw RunAbort("Cannot write " + file.string() + ": " +
                 std::error_code(error, std::generic_category()).message() +
                 ". The file keeps what it held before this run.");
}

// 0 when every byte was written, else the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The permissions the new file gets: the old file's, else rw-r--r--.
mode_t ModeFor(const fs::path& file) {
  struct stat old {};
  return ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : kNewFileMode;
}

// True when file already holds exactly bytes: then there is nothing to write (and no
// flush to wait for, which templates rewritten unchanged on every run would cost).
bool Holds(const fs::path& file, std::string_view bytes) {
  std::error_code error;
  if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != bytes.size() || error) {
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text(bytes.size(), '\0');
  return in.read(text.data(), static_cast<std::streamsize>(text.size())) && text == bytes;
}

// The temporary files of one batch, each beside the file it replaces; the ones not renamed
// yet are closed and deleted when the batch fails.
class Temporaries {
 public:
  Temporaries() = default;
  Temporaries(const Temporaries&) = delete;
  Temporaries& operator=(const Temporaries&) = delete;
  ~Temporaries() {
    for (const Entry& entry : entries_) {
      if (entry.fd >= 0) ::close(entry.fd);
      ::unlink(entry.temporary.c_str());
    }
  }

  // Writes bytes into a new temporary file for file; it stays open until Flush.
  void Add(const fs::path& file, std::string_view bytes) {
    // mkstemp creates the file exclusively, so no link can stand in its place.
    std::string temporary =
        (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) FailWrite(file, errno);
    entries_.push_back({file, std::move(temporary), fd});
    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fchmod(fd, ModeFor(file)) != 0) error = errno;
    if (error != 0) FailWrite(file, error);
  }

  // One file is flushed by itself; a batch by one flush of its file system.
  void Flush() {
    if (entries_.size() > 1) ::syncfs(entries_.front().fd);
    for (Entry& entry : entries_) {
      int error = entries_.size() == 1 && ::fsync(entry.fd) != 0 ? errno : 0;
      if (::close(entry.fd) != 0 && error == 0) error = errno;
      entry.fd = -1;
      if (error != 0) FailWrite(entry.file, error);
    }
  }

  void RenameAll() {
    while (!entries_.empty()) {
      const Entry& entry = entries_.back();
      if (::rename(entry.temporary.c_str(), entry.file.c_str()) != 0) {
        FailWrite(entry.file, errno);
      }
      entries_.pop_back();
    }
  }

 private:
  struct Entry {
    fs::path file;
    std::string temporary;
    int fd = -1;
  };
  std::vector<Entry> entries_;
};

}  // namespace

std::string LinkRefusal(const fs::path& file) {
  std::error_code error;
  if (!fs::is_symlink(file, error)) return {};
  return file.string() +
         " is a symbolic link; KinWeave does not write through links. Put the file itself "
         "there, or delete the link (a deleted support file is laid out again from the "
         "built-in set).";
}

void WriteProgramFiles(std::span<const ProgramFileWrite> writes) {
  for (const ProgramFileWrite& write : writes) {
    if (const std::string refusal = LinkRefusal(write.file); !refusal.empty()) {
      throw RunAbort(refusal);
    }
  }
  Temporaries temporaries;
  for (const ProgramFileWrite& write : writes) {
    if (!Holds(write.file, write.bytes)) temporaries.Add(write.file, write.bytes);
  }
  temporaries.Flush();
  temporaries.RenameAll();
}

void WriteProgramFile(const fs::path& file, std::string_view bytes) {
  const ProgramFileWrite write[] = {{file, bytes}};
  WriteProgramFiles(write);
}

}  // namespace kinweave
