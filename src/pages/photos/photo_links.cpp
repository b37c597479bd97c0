#include "pages/photos/photo_links.h"

#include "run/run.h"

namespace kinweave {

// Nobody is matched to a photo entry until the photo list is read.
std::string PhotoIconLink(const Run& /*run*/, Integer /*person*/) {
  return {};
}

void CopyFirstPhotoImage(Run& /*run*/, Integer /*person*/) {}

}  // namespace kinweave
