#pragma once

namespace kinweave {

struct Run;
struct StatsState;

// Name ranking, surname index pages, master index page, surname counts.
void NameRankIndex(Run& run);
// Second and third pass, after the birth is read: the current individual's birth year
// widens the master index's range of birth years.
void WidenBirthYearRange(Run& run);
void SurnamePageGen(Run& run, const StatsState& stats);
void NamePageIn(Run& run);
// After the third pass's records: the letter pages as the entries left them.
void WriteLetterPages(Run& run);
void SurnameCount(Run& run);
void SurnameFreq(Run& run);
void IndexPageFinish(Run& run);

}  // namespace kinweave
