#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kinweave {

// Files of the program folder (templates, rootindiv.txt, Kwvphoto.txt, support files, the
// tree background previews) are written whole or not at all and never through a link.

// The message that refuses a symbolic link in the place of a file the program writes;
// empty when file is no link. Only the last part of the path counts: a program folder
// reached through a linked folder is fine.
std::string LinkRefusal(const std::filesystem::path& file);

// Writes bytes as file: a temporary file in the same folder, flushed to the disk and
// renamed over the old one, which keeps its permissions. Fails with RunAbort naming the
// file and the cause ("No space left on device") and leaves the old file as it was; a
// symbolic link in the file's place is refused the same way.
void WriteProgramFile(const std::filesystem::path& file, std::string_view bytes);

// Several files at once, each as above, with one flush for all of them; every link is
// refused before anything is written. A failure leaves the files not renamed yet as they
// were.
struct ProgramFileWrite {
  std::filesystem::path file;
  std::string_view bytes;
};
void WriteProgramFiles(std::span<const ProgramFileWrite> writes);

}  // namespace kinweave
