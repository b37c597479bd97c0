#include "pages/group/group_steps.h"

#include "run/run.h"

namespace kinweave {

void GroupTreeChilMate(Run& /*run*/) {}

void GroupTreePrune(Run& /*run*/) {}

}  // namespace kinweave
