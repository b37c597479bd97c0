#include "pages/photos/photo_steps.h"

#include "run/run.h"

namespace kinweave {

void CopyPhotoImages(Run& /*run*/) {}

void PhotoArray(Run& /*run*/) {}

void PhotoPageGen(Run& /*run*/) {}

}  // namespace kinweave
