#pragma once

#include <string>
#include <string_view>

namespace kinweave {

struct Run;
struct IndexStates;
struct IndexState;

// The letter group of a surname initial: 0..25 for a..z (either case), else Other.
int LetterGroupOf(std::string_view initial);
// The file letter of a group: 'a'..'z', or '9' for Other.
char FileLetter(int group);

// Replaces the first occurrence of from, ignoring ASCII letter case.
bool ReplaceFirstAnyCase(std::string& text, std::string_view from, std::string_view to);
// Removes the first exact occurrence of text; false when it is absent.
bool RemoveFirstExact(std::string& text, std::string_view removed);

// The link to a surname's anchor on its letter page.
std::string SurnameLink(const Run& run, std::string_view surname);

}  // namespace kinweave

namespace kinweave {

// The first rank of each letter group's page, from the ranks' surname initials.
void ComputeLetterRanges(const Run& run, IndexState& index);

// The path tail shown on the master index page: the path after its fourth separator
// ("/" or "\"), or after the last one when it has fewer.
std::string PathTail(std::string_view path);

struct LetterPage;
// The whole text of a letter page: head, entry lines, tail.
std::string LetterPageText(const LetterPage& page);

// A number written "#,###,###".
std::string WithThousands(long long number);

}  // namespace kinweave
