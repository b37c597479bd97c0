#pragma once

namespace kinweave {

struct Run;

// Name ranking, surname index pages, master index page, surname counts.
// Steps not built yet do nothing.
void NameRankIndex(Run& run);
void SurnamePageGen(Run& run);
void NamePageIn(Run& run);
void SurnameCount(Run& run);
void SurnameFreq(Run& run);
void IndexPageFinish(Run& run);

}  // namespace kinweave
