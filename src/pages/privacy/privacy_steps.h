#pragma once

#include <string_view>

#include "pages/privacy/privacy_queries.h"

namespace kinweave {

struct Run;
struct PrivacyState;
struct TreeState;

// Privacy of living individuals. Every individual's privacy is decided after the first
// pass, before any page, marriage or note text is written; every page family asks
// IsPrivate.

// First pass, per individual record: the birth, christening and death facts and the
// manual-list match.
void GatherPrivacyFacts(Run& run, PrivacyState& privacy);
// First pass, per family record: the marriage year, for estimating missing birth years.
void GatherMarriageYear(Run& run, PrivacyState& privacy);
// After the first pass: PrivateFlag of every individual.
void DecidePrivacy(Run& run, PrivacyState& privacy);
// The entry of the manual list that named nobody and so ended the run, -1 when none did.
int UnmatchedListEntry(const PrivacyState& privacy);

// Second and third pass, per individual: masks the current record of a private person
// and records the tree roots' display names.
void Privatize(Run& run, PrivacyState& privacy, const TreeState& trees);

// The year of a date when it is one a person can have been born in: above 1000 and not
// after the later of 2020 and the run's year; 0 otherwise ("3 MAR 85", "ABT", "").
int UsableYear(std::string_view date, int latestYear);

}  // namespace kinweave
