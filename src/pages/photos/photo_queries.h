#pragma once

#include <string>

#include "run/integers.h"

namespace kinweave {

struct Run;
struct PhotoState;

// What other pages show of a person's photos. Every name comes out encoded for an
// attribute value; all are empty for a person without a photo entry.

// Whether the person matched a photo list entry (or has media pictures).
bool HasPhotoEntry(const PhotoState& photos, Integer person);

// The link to the person's photo page: `<A HREF="page" TITLE="Photos"><IMG SRC="pt.gif"
// ALT="Photos" BORDER=0></A>`, or the person's thumbnail 40 pixels high in place of the
// icon. Empty when the person matched no photo list entry.
std::string PhotoIconLink(const Run& run, const PhotoState& photos, Integer person);

// Copies the first image of the person's photo entry into the output folder once more;
// a failed copy is ignored.
void CopyFirstPhotoImage(const Run& run, const PhotoState& photos, Integer person);

// The address of the person's photo page (Jane.htm for an entry whose first image is
// $Jane.jpg).
std::string PhotoPageHref(const Run& run, const PhotoState& photos, Integer person);
// The person's thumbnail image: the last of its images written with "$", without the
// "$"; empty when it has none.
std::string ThumbnailSrc(const PhotoState& photos, Integer person);
// The sample thumbnail of the master index legend: the first image of the list written
// with "$" (without it), from an entry whose images are published; empty when none.
std::string LegendThumbnailSrc(const PhotoState& photos);

}  // namespace kinweave
