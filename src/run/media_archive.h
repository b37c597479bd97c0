#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kinweave {

// An archive that carries the GEDCOM file and its media (a GEDZIP file): the reader takes
// the GEDCOM text from it, and the photo step the pictures its FILE lines name.
class MediaArchive {
 public:
  virtual ~MediaArchive() = default;
  // The bytes of the archive's GEDCOM file.
  virtual const std::string& GedcomBytes() const = 0;
  // The bytes of an entry, nullopt when there is none or its name would leave the archive
  // ("..", or an absolute path).
  virtual std::optional<std::string> Entry(std::string_view name) const = 0;
};

}  // namespace kinweave
