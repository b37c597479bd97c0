#pragma once

#include <string_view>

namespace kinweave {

// The US states (1..50) and countries (1..40) births are counted for; their numbers also
// place them on the map pages.
std::string_view UsaStateName(int state);   // lower case, no blanks: "newyork"
std::string_view UsaStateCode(int state);   // "NY"
std::string_view CountryName(int country);  // capital initial: "Germany"

// The state or country a birth region names, 0 when none. The region has had its blanks
// and full stops removed.
bool IsUsaState(std::string_view region, int state);
bool IsCountry(std::string_view region, int country);

// The period (1..5) of a birth year, 0 when it lies in none. States count from 101 on,
// countries from 1501 on; both up to 2219.
enum class PlaceKind { UsaState, Country };
int BirthBand(long long year, PlaceKind kind);

}  // namespace kinweave
