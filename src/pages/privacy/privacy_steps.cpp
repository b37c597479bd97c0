#include "pages/privacy/privacy_steps.h"

#include "run/run.h"

namespace kinweave {

void PrivArray(Run& /*run*/) {}

void Privatize(Run& /*run*/) {}

}  // namespace kinweave
