#pragma once

namespace kinweave {

struct Run;

// Photo links: copying images, matching individuals, photo pages.
// Steps not built yet do nothing.
void CopyPhotoImages(Run& run);
void PhotoArray(Run& run);
void PhotoPageGen(Run& run);

}  // namespace kinweave
