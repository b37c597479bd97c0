#pragma once

#include <string>

#include "run/integers.h"

namespace kinweave {

struct Run;

// What other pages show of a person's photos.

// The link to the person's photo page: `<A HREF="page"><IMG SRC="pt.gif" BORDER=0></A>`,
// or the person's thumbnail 40 pixels high in place of the icon. Empty when the person
// matched no photo list entry.
std::string PhotoIconLink(const Run& run, Integer person);

// Copies the first image of the person's photo entry into the output folder once more;
// a failed copy is ignored.
void CopyFirstPhotoImage(Run& run, Integer person);

}  // namespace kinweave
