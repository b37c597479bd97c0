/*
 * Answers what other pages need to know of a person's photos. PhotoRow maps a person to the
 * 1-based row of their entry in PhotoState's entries and ThumbColumn to the 1-based image column
 * of their thumbnail; PhotoEntryOf reads the first, and the link, thumbnail and copy helpers build
 * on it. A person number of 0 or below, or a row outside the entries, means no photos.
 */
#include "pages/photos/photo_queries.h"

#include <filesystem>

#include "gedcom/tables.h"
#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/photos/photo_list.h"
#include "pages/photos/photo_state.h"
#include "run/run.h"

namespace kinweave {

const PhotoEntry* PhotoEntryOf(const PhotoState& photos, Integer person) {
  // Row 0 means no entry; rows count from 1, so row 3 is entries[2].
  const Integer row = person > 0 ? photos.PhotoRow[person] : Integer{0};
  const std::vector<PhotoEntry>& entries = photos.entries;
  if (row <= 0 || static_cast<std::size_t>(row) > entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(row) - 1];
}

std::string PhotoPageHref(const Run& run, const PhotoState& photos, Integer person) {
  const PhotoEntry* entry = PhotoEntryOf(photos, person);
  if (entry == nullptr) return {};
  return EncodeText(entry->pageBase) + run.PageExtension;
}

std::string ThumbnailSrc(const PhotoState& photos, Integer person) {
  const PhotoEntry* entry = PhotoEntryOf(photos, person);
  const Integer column = person > 0 ? photos.ThumbColumn[person] : Integer{0};
  // Column 2 gives Images[1]; a column outside the image array gives no thumbnail.
  if (entry == nullptr || column < 1 || column > static_cast<Integer>(entry->Images.size())) {
    return {};
  }
  return EncodeText(ImageFileName(entry->Images[static_cast<std::size_t>(column) - 1]));
}

std::string PhotoIconLink(const Run& run, const PhotoState& photos, Integer person) {
  const std::string href = PhotoPageHref(run, photos, person);
  if (href.empty()) return {};
  const std::string thumbnail = ThumbnailSrc(photos, person);
  // The closing quote of SRC is placed here, so the tail reads either pt.gif" or name.jpg"
  // HEIGHT=40.
  const std::string image = thumbnail.empty() ? "pt.gif\"" : thumbnail + "\" HEIGHT=40";
  return "<A HREF=\"" + href + "\" TITLE=\"Photos\"><IMG SRC=\"" + image +
         " ALT=\"Photos\" BORDER=0></A>";
}

void CopyFirstPhotoImage(const Run& run, const PhotoState& photos, Integer person) {
  const PhotoEntry* entry = PhotoEntryOf(photos, person);
  // Entries made from GEDCOM media are skipped, as their pictures were copied when they were
  // published; list images are copied from the program folder, and errors are ignored.
  if (entry == nullptr || entry->fromMedia) return;
  const std::string file = ImageFileName(entry->Images[0]);
  std::error_code ignored;
  std::filesystem::copy_file(run.programFolder / file, run.OutputDirectory() / file,
                             std::filesystem::copy_options::overwrite_existing, ignored);
}

std::string LegendThumbnailSrc(const PhotoState& photos) {
  // The first "$" image of the first published entry that has one, in entry order; empty when none
  // has.
  for (const PhotoEntry& entry : photos.entries) {
    if (!entry.Published()) continue;
    for (const std::string& image : entry.Images) {
      if (image.find('$') != std::string::npos) return EncodeText(ImageFileName(image));
    }
  }
  return {};
}

bool HasPhotoEntry(const PhotoState& photos, Integer person) {
  // Only PhotoRow is checked, not whether the row is within the entries.
  return person > 0 && photos.PhotoRow[person] != 0;
}

}  // namespace kinweave
