#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "run/media_archive.h"

namespace kinweave {

// Whether a file is a zip archive (it begins with a local file header).
bool IsZipFile(const std::filesystem::path& file);

// Opens a GEDZIP file: a zip archive whose root entry gedcom.ged is the GEDCOM file, at any
// place in the archive. Fails with a RunAbort naming the file when it is no such archive.
std::unique_ptr<MediaArchive> OpenGedzip(const std::filesystem::path& file);

// Whether an archive entry name stays inside the archive: relative, without "..".
bool IsInsideArchive(std::string_view name);

}  // namespace kinweave
