#include "pages/group/group_steps.h"

#include "app/run.h"

namespace kinweave {

void ParseMarriage(Run& /*run*/) {}

void GroupSpouseDispatch(Run& /*run*/) {}

void GroupGrandparentFill(Run& /*run*/) {}

void GroupChildFill(Run& /*run*/) {}

void GroupTreeChilMate(Run& /*run*/) {}

void GroupOtherSpouseFill(Run& /*run*/) {}

void GroupPageFinish(Run& /*run*/) {}

void GroupTreePrune(Run& /*run*/) {}

void GroupHeadPrune(Run& /*run*/) {}

}  // namespace kinweave
