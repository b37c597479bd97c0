#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/photos/photo_state.h"

namespace kinweave {

struct Run;

// The pictures an individual's level-1 OBJE structures link, inline or through an OBJE
// record, in file order: every FILE of the structure with its format (a FORM below the
// FILE, else one beside it) and the link's _PRIM.
std::vector<MediaFile> LinkedMediaFiles(std::string_view recordText, const PhotoState& photos);

// Whether a linked file is a JPEG, GIF or PNG picture by its format, else by its extension.
bool IsPictureFile(const MediaFile& media);

// A published image name made from a file name: its base name (after "/" or "\") with
// every run of characters outside [A-Za-z0-9._-] written as one "_", and the extension
// of its format added when the name does not end in one.
std::string SafeImageName(std::string_view file, std::string_view extension);

// First pass: remembers the FILE lines of an OBJE record (with --media-photos).
void GatherMediaRecord(Run& run, PhotoState& photos);

// Second pass, for a published individual: makes its pictures a photo entry of their own
// (after the images of the list entry it matched, if any), copies them into the output
// folder and points the person at the entry. A picture that cannot be found is counted.
void AddMediaPhotos(Run& run, PhotoState& photos, const PhotoEntry* listed);

// One message for all the pictures that could not be found: how many and the first few.
void ReportMissingMedia(Run& run, const PhotoState& photos);

}  // namespace kinweave
