/*
 * Reads GEDZIP archives through libzip. OpenGedzip opens the file read-only and loads the
 * gedcom.ged entry in full. It returns a Gedzip that owns both the archive handle and those bytes.
 * Entry then reads other entries on demand. It refuses names that leave the archive, and the
 * GEDCOM entry itself. IsZipFile checks only the four leading signature bytes.
 */
#include "gedcom/gedzip.h"

#include <zip.h>

#include <fstream>

#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr std::string_view kGedcomEntry = "gedcom.ged";

struct ZipCloser {
  // zip_discard closes the archive without writing anything back to the file.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::optional<std::string> ReadEntry(zip_t* archive, std::string_view name) {
  const std::string key(name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  // An entry whose size is unknown is treated as missing, because the buffer is sized from that
  // value.
  if (zip_stat(archive, key.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    return std::nullopt;
  }
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen(archive, key.c_str(), 0));
  if (!entry) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  const zip_int64_t read = zip_fread(entry.get(), bytes.data(), stat.size);
  // A short or failed read gives nullopt, so a partial entry is never returned.
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return std::nullopt;
  return bytes;
}

class Gedzip final : public MediaArchive {
 public:
  Gedzip(ZipHandle archive, std::string gedcom)
      : archive_(std::move(archive)), gedcom_(std::move(gedcom)) {}
  const std::string& GedcomBytes() const override { return gedcom_; }
  std::optional<std::string> Entry(std::string_view name) const override {
    if (!IsInsideArchive(name) || name == kGedcomEntry) return std::nullopt;
    return ReadEntry(archive_.get(), name);
  }

 private:
  ZipHandle archive_;
  std::string gedcom_;
};

}  // namespace

bool IsZipFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[4] = {};
  in.read(head, sizeof head);
  // A file shorter than four bytes is not a zip.
  return in.gcount() == 4 && std::string_view(head, 4) == std::string_view("PK\x03\x04", 4);
}

bool IsInsideArchive(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  // A drive prefix such as "C:x" counts as absolute.
  if (name.size() >= 2 && name[1] == ':') return false;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    // Each segment between "/" or "\\" is checked: "a/../b" fails, while "a/..b" passes.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::unique_ptr<MediaArchive> OpenGedzip(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  int error = 0;
  ZipHandle archive(zip_open(file.string().c_str(), ZIP_RDONLY, &error));
  if (!archive) throw RunAbort(name + " is not a GEDZIP file: it cannot be read as a zip archive.");
  std::optional<std::string> gedcom = ReadEntry(archive.get(), kGedcomEntry);
  if (!gedcom) throw RunAbort(name + " is not a GEDZIP file: it holds no gedcom.ged.");
  return std::make_unique<Gedzip>(std::move(archive), std::move(*gedcom));
}

}  // namespace kinweave
