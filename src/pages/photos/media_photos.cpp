/*
 * Turns the OBJE links of GEDCOM individuals into published pictures. A first pass
 * (GatherMediaRecord) stores the FILE lines of each OBJE record by record id in PhotoState; a
 * second pass (AddMediaPhotos) reads the current person's record, resolves inline and pointer
 * links with LinkedMediaFiles, finds each picture file in a GEDZIP archive or on disk, copies it
 * into the output folder under a name unique for the run, and adds a photo entry for the person.
 * References that cannot be found are collected, and ReportMissingMedia shows them in one notice
 * at the end.
 */
#include "pages/photos/media_photos.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "gedcom/gedcom7_lines.h"
#include "gedcom/tables.h"
#include "pages/outside_names.h"
#include "pages/photos/photo_list.h"
#include "run/ascii_case.h"
#include "run/numeric_value.h"
#include "run/run.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

// The number of image columns a photo entry holds; further pictures go to moreImages.
constexpr std::size_t kMaxImages = 5;
// How many missing references the notice names before it ends with "...".
constexpr std::size_t kNamedMissing = 5;

// The lines of a text, each with its level, tag and value.
std::vector<LineParts> Lines(std::string_view text) {
  std::vector<LineParts> lines;
  // Runs of CR and LF count as one break, so blank lines give no entry: "1 OBJE\r\n\r\n2 FILE
  // a.jpg" gives two lines.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(SplitLine(text.substr(start, end - start)));
    start = text.find_first_not_of("\r\n", end);
    if (start == std::string_view::npos) break;
  }
  return lines;
}

bool IsPointer(std::string_view value) {
  // "@M1@" is a pointer; "@@" and a plain file name are not.
  return value.size() > 2 && value.front() == '@' && value.back() == '@';
}

// The files of the structure whose lines follow lines[at] (the OBJE line, at `level`),
// up to the next line at that level or above.
std::vector<MediaFile> FilesBelow(const std::vector<LineParts>& lines, std::size_t at, int level) {
  std::vector<MediaFile> files;
  std::string sharedForm;  // a FORM beside the FILE lines
  bool primary = false;
  // The loop stops at the first line at `level` or above, so the lines of a following sibling
  // structure are never read.
  for (std::size_t i = at + 1; i < lines.size() && lines[i].level > level; ++i) {
    const LineParts& line = lines[i];
    if (line.level == level + 1 && line.tag == "FILE")
      files.push_back({std::string(line.value), {}, false});
    if (line.level == level + 1 && line.tag == "FORM") sharedForm = line.value;
    // A FORM two levels down belongs to the FILE just before it; a FORM one level down
    // (sharedForm) serves only the files that have none of their own.
    if (line.level == level + 2 && line.tag == "FORM" && !files.empty()) {
      files.back().form = line.value;
    }
    // The structure's _PRIM applies to all its files, wherever it stands among them.
    if (line.level == level + 1 && line.tag == "_PRIM") primary = line.value == "Y";
  }
  for (MediaFile& file : files) {
    if (file.form.empty()) file.form = sharedForm;
    file.primary = primary;
  }
  return files;
}

std::string ExtensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.find_last_of("/\\");
  // A dot before the last separator is not an extension: "a.b/c" gives "", "x/Photo.JPG" gives
  // "jpg".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) return {};
  return LowerAscii(name.substr(dot + 1));
}

// "jpg", "gif" or "png" for a picture format or extension, else "".
std::string PictureKind(std::string format) {
  format = LowerAscii(format);
  // A media type is reduced to its subtype: "image/JPEG" becomes "jpeg" and then "jpg".
  if (format.starts_with("image/")) format.erase(0, 6);
  if (format == "jpg" || format == "jpeg") return "jpg";
  if (format == "gif" || format == "png") return format;
  return {};
}

std::string Kind(const MediaFile& media) {
  // The file's FORM decides when present; the file name's extension only when there is none.
  return PictureKind(media.form.empty() ? ExtensionOf(media.file) : media.form);
}

bool IsUrl(std::string_view file) {
  const std::string lower = LowerAscii(file.substr(0, 8));
  // Any "://" marks a URL; "mailto:" only counts at the start, in any letter case.
  return file.find("://") != std::string_view::npos || lower.starts_with("mailto:");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "a%20b" gives "a b"; a "%" not followed by two hex digits, such as "%zz", is kept as it
    // stands.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsAbsolute(std::string_view path) {
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // Only a drive letter with a colon or a leading "/" counts; Locate turns backslashes into
  // slashes before calling this.
  return drive || path.starts_with('/');
}

// A relative path with "/" separators, "" when a ".." would leave the folder.
std::string InsidePath(std::string_view path) {
  std::string inside;
  // Looping to start == size reads the last part too: "a/./b//c" gives "a/b/c", "a/../b" gives "",
  // "" gives "".
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return {};
    if (!part.empty() && part != ".") (inside += inside.empty() ? "" : "/") += part;
    start = end + 1;
  }
  return inside;
}

// A plain file at folder/relative that stays inside folder.
std::optional<fs::path> FileInside(const fs::path& folder, const std::string& relative) {
  if (folder.empty() || relative.empty()) return std::nullopt;
  std::error_code error;
  // weakly_canonical resolves links and ".." in the parts that exist, so the prefix test below
  // compares the real locations of folder and file.
  const fs::path base = fs::weakly_canonical(folder, error);
  const fs::path file = fs::weakly_canonical(folder / relative, error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  const std::string prefix = base.string() + "/";
  if (!file.string().starts_with(prefix)) return std::nullopt;
  return file;
}

// A picture found: a file, or the bytes of an archive entry.
struct Source {
  fs::path file;
  std::string entry, bytes;
  // Archive entries get their own prefix, so an entry and a disk file with the same path text are
  // published separately.
  std::string Key() const { return entry.empty() ? file.string() : "archive:" + entry; }
  std::string FileName() const { return entry.empty() ? file.filename().string() : entry; }
};

// Where a FILE reference is found: inside a GEDZIP archive, the entry of that name; else
// a relative path under the GEDCOM file's folder or the media folder, an absolute one
// (Windows ones too) by its base name in the media folder.
std::optional<Source> Locate(const Run& run, std::string_view reference) {
  // GEDCOM 7 files and archives hold FILE values as URIs, so they are percent-decoded; older files
  // are taken as written.
  const bool uri = run.reader.gedcom7.value_or(false) || run.archive;
  std::string path = uri ? PercentDecoded(reference) : std::string(reference);
  if (LowerAscii(path).starts_with("file://")) path.erase(0, 7);
  if (run.archive) {
    std::optional<std::string> bytes = run.archive->Entry(path);
    if (!bytes) return std::nullopt;
    return Source{{}, path, std::move(*bytes)};
  }
  for (char& c : path) c = c == '\\' ? '/' : c;
  const fs::path& mediaDir = run.settings.MediaDir;
  // An absolute path keeps only its base name and is looked for in the media folder:
  // "C:\Photos\x.jpg" becomes "x.jpg" there.
  std::optional<fs::path> file =
      IsAbsolute(path) ? FileInside(mediaDir, InsidePath(path.substr(path.rfind('/') + 1)))
                       : FileInside(run.GedcomPath.parent_path(), InsidePath(path));
  // A relative path is tried under the GEDCOM file's folder first and then under the media folder.
  if (!file && !IsAbsolute(path)) file = FileInside(mediaDir, InsidePath(path));
  if (!file) return std::nullopt;
  return Source{*file, {}, {}};
}

void CopyPicture(const Source& source, const fs::path& target) {
  std::error_code error;
  if (source.entry.empty()) {
    // A failed copy is ignored; the page still uses the name.
    fs::copy_file(source.file, target, fs::copy_options::overwrite_existing, error);
    return;
  }
  fs::remove(target, error);  // never write through a link left in the output folder
  std::ofstream out(target, std::ios::binary);
  out.write(source.bytes.data(), static_cast<std::streamsize>(source.bytes.size()));
}

// The published name of a picture, the same for every person that links it; an image
// name taken by another picture or the photo list gets "-2", "-3" ... before its extension.
std::string PublishedName(Run& run, PhotoState& photos, const Source& source,
                          const std::string& kind) {
  // A picture already published (same Key) keeps its first name, so it is copied once however many
  // people link it.
  const auto known = photos.publishedMedia.find(source.Key());
  if (known != photos.publishedMedia.end()) return known->second;
  const std::string safe = SafeImageName(source.FileName(), kind);
  const std::size_t dot = safe.rfind('.');
  std::string name = safe;
  // The candidate must pass IsPlainImageName and be new to imageNames (compared in lower case);
  // "photo.jpg" taken gives "photo-2.jpg", then "photo-3.jpg". SafeImageName always ends in "."
  // and an extension here, so dot is found.
  for (int n = 2;
       !IsPlainImageName(run, name) || !photos.imageNames.insert(LowerAscii(name)).second; ++n) {
    name = safe.substr(0, dot) + "-" + std::to_string(n) + safe.substr(dot);
  }
  CopyPicture(source, run.OutputDirectory() / name);
  photos.publishedMedia.emplace(source.Key(), name);
  return name;
}

void NoteMissing(PhotoState& photos, const std::string& file) {
  // Each failed lookup is recorded, so a file linked by two people is counted twice.
  photos.missingMedia.push_back(file);
}

// The published names of the person's pictures, the primary one's index in primary.
std::vector<std::string> PublishedPictures(Run& run, PhotoState& photos, std::size_t& primary) {
  std::vector<std::string> names;
  primary = 0;
  bool primarySeen = false;
  for (const MediaFile& media : LinkedMediaFiles(run.current.RecordText, photos)) {
    // URLs and files that are not JPEG, GIF or PNG are skipped without being counted as missing.
    if (IsUrl(media.file) || !IsPictureFile(media)) continue;
    const std::optional<Source> source = Locate(run, media.file);
    if (!source) {
      NoteMissing(photos, media.file);
      continue;
    }
    // primary is the index in names of the first primary picture that was found; it stays 0 when
    // there is none.
    if (media.primary && !primarySeen) {
      primary = names.size();
      primarySeen = true;
    }
    names.push_back(PublishedName(run, photos, *source, Kind(media)));
  }
  return names;
}

std::string StoredImageNames(const PhotoEntry& entry) {
  // Each name is followed by a comma, so AddMediaPhotos can search for a picture name with its
  // comma.
  std::string all;
  for (const std::string& image : entry.Images) all += image + ",";
  return all;
}

}  // namespace

std::vector<MediaFile> LinkedMediaFiles(std::string_view recordText, const PhotoState& photos) {
  const std::vector<LineParts> lines = Lines(recordText);
  std::vector<MediaFile> files;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].level != 1 || lines[i].tag != "OBJE") continue;
    std::vector<MediaFile> linked;
    // A pointer link takes a copy of the files GatherMediaRecord stored for that record id; an id
    // never gathered gives no files.
    if (IsPointer(lines[i].value)) {
      const std::string id(lines[i].value.substr(1, lines[i].value.size() - 2));
      const auto record = photos.mediaRecords.find(id);
      if (record != photos.mediaRecords.end()) linked = record->second;
      // A _PRIM on the link marks the record's pictures primary.
      for (std::size_t j = i + 1; j < lines.size() && lines[j].level > 1; ++j) {
        if (lines[j].level == 2 && lines[j].tag == "_PRIM" && lines[j].value == "Y") {
          for (MediaFile& file : linked) file.primary = true;
        }
      }
    } else {
      linked = FilesBelow(lines, i, 1);
    }
    files.insert(files.end(), linked.begin(), linked.end());
  }
  return files;
}

bool IsPictureFile(const MediaFile& media) {
  return !Kind(media).empty();
}

std::string SafeImageName(std::string_view file, std::string_view extension) {
  const std::size_t slash = file.find_last_of("/\\");
  const std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
  std::string safe;
  for (const char c : base) {
    // Example: "My Photo (1).JPG" becomes "My_Photo_1_.JPG", as "(" after a blank adds no second
    // "_".
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (kept) {
      safe += c;
    } else if (safe.empty() || safe.back() != '_') {
      safe += '_';
    }
  }
  const std::string own = PictureKind(ExtensionOf(safe));
  // The name keeps its extension when it names the same picture kind: "a.jpeg" with "jpg" stays,
  // "scan.tif" with "png" becomes "scan.tif.png".
  if (own.empty() || own != PictureKind(std::string(extension))) (safe += '.') += extension;
  return safe;
}

void GatherMediaRecord(Run& run, PhotoState& photos) {
  if (!run.settings.MediaPhotos) return;
  const ReaderState& r = run.reader;
  if (r.RecordPos == std::string::npos) return;
  const std::size_t tag = r.RecordPos + 2;
  const std::string_view chunk = r.ChunkText;
  // The four characters two past RecordPos must read OBJE followed by a blank, a line break or the
  // end of the chunk; any other record is left alone.
  if (chunk.substr(tag, 4) != "OBJE" || (tag + 4 < chunk.size() && chunk[tag + 4] != '\r' &&
                                         chunk[tag + 4] != '\n' && chunk[tag + 4] != ' ')) {
    return;
  }
  // The record ends where the next level-0 line starts; the text is read from ScanPos, and
  // FilesBelow takes its first line as the record line at level 0.
  const std::size_t end = std::min(chunk.find("\n0 ", tag), chunk.find("\r0 ", tag));
  const std::vector<LineParts> lines =
      Lines(chunk.substr(r.ScanPos, end == std::string_view::npos ? end : end - r.ScanPos));
  if (lines.empty()) return;
  // A later record with the same id replaces the earlier one's files.
  photos.mediaRecords[r.RecordId] = FilesBelow(lines, 0, 0);
}

void AddMediaPhotos(Run& run, PhotoState& photos, const PhotoEntry* listed) {
  std::size_t primary = 0;
  const std::vector<std::string> pictures = PublishedPictures(run, photos, primary);
  if (pictures.empty()) return;
  // A matched list entry is copied, so its images stay first; the new entry is appended and the
  // person pointed at it below.
  PhotoEntry entry = listed != nullptr ? *listed : PhotoEntry{};
  entry.listed = true;
  entry.fromMedia = true;
  entry.matchedPublic = true;
  std::size_t filled = 0;
  while (filled < kMaxImages && !entry.Images[filled].empty()) ++filled;
  const std::size_t first = filled;
  for (const std::string& picture : pictures) {
    // A picture whose name is already in the entry is not added again.
    if (StoredImageNames(entry).find(picture + ",") != std::string::npos) continue;
    if (filled < kMaxImages) {
      entry.Images[filled++] = picture;
    } else {
      entry.moreImages.push_back(picture);
    }
  }
  NamePhotoPage(entry, photos.pageBases);
  const Integer person = run.current.CurrentPerson;
  // A list entry's "$" picture stays the thumbnail; else the primary picture, else the first.
  if (photos.ThumbColumn[person] == 0) {
    // Columns are 1-based: with two list images (first 2) and primary index 1 the column is 4; a
    // column past kMaxImages falls back to the first media picture.
    const std::size_t column = first + primary + 1;
    photos.ThumbColumn[person] = static_cast<Integer>(column <= kMaxImages ? column : first + 1);
  }
  photos.entries.push_back(std::move(entry));
  // PhotoRow holds the 1-based row of the entry just appended, which PhotoEntryOf reads.
  photos.PhotoRow[person] = ToLong(static_cast<long long>(photos.entries.size()));
}

void ReportMissingMedia(Run& run, const PhotoState& photos) {
  const std::vector<std::string>& missing = photos.missingMedia;
  if (missing.empty()) return;
  std::string names;
  for (std::size_t i = 0; i < missing.size() && i < kNamedMissing; ++i) {
    names += (i == 0 ? "" : ", ") + missing[i];
  }
  if (missing.size() > kNamedMissing) names += ", ...";
  // With seven missing the notice reads "7 pictures that the GEDCOM file links were not found:"
  // and five names followed by ", ...".
  const std::string count = missing.size() == 1 ? "1 picture that the GEDCOM file links was"
                                                : std::to_string(missing.size()) +
                                                      " pictures that the GEDCOM file links were";
  run.ui.ShowMessage(MessageKind::Notice, count + " not found: " + names);
}

}  // namespace kinweave
