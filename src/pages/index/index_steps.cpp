#include "pages/index/index_steps.h"

#include "run/run.h"

namespace kinweave {

void NameRankIndex(Run& /*run*/) {}

void SurnamePageGen(Run& /*run*/) {}

void NamePageIn(Run& /*run*/) {}

void SurnameCount(Run& /*run*/) {}

void SurnameFreq(Run& /*run*/) {}

void IndexPageFinish(Run& /*run*/) {}

}  // namespace kinweave
