#pragma once

namespace kinweave {

struct Run;
struct IndexState;
struct PrivacyState;
struct GroupState;
struct TreeState;
struct PhotoState;
struct StatsState;
struct StyleState;

// What an index page step works with: the index pages' own state, and the states of the
// families whose links, legend, counts and backgrounds the pages show, read only through
// those families' query headers. app/ hands each step the run's.
struct IndexStates {
  IndexState& index;
  const PrivacyState& privacy;
  const GroupState& group;
  const TreeState& trees;
  const PhotoState& photos;
  const StatsState& stats;
  const StyleState& style;
};

// Name ranking, surname index pages, master index page, surname counts.
void NameRankIndex(Run& run, IndexState& index);
// Second and third pass, after the birth is read: the current individual's birth year
// widens the master index's range of birth years.
void WidenBirthYearRange(Run& run, IndexState& index, const PrivacyState& privacy);
void SurnamePageGen(Run& run, const IndexStates& states);
void NamePageIn(Run& run, const IndexStates& states);
// After the third pass's records: the letter pages as the entries left them.
void WriteLetterPages(Run& run, const IndexState& index);
void SurnameCount(Run& run, const IndexStates& states);
void SurnameFreq(Run& run, const IndexStates& states);
void IndexPageFinish(Run& run, const IndexStates& states);

}  // namespace kinweave
