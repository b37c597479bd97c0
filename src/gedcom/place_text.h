#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// The characters before the first comma; the whole place without one.
std::string PlaceTown(std::string_view place);
// The characters after the last comma, without one leading blank; the whole place
// without a comma.
std::string PlaceRegion(std::string_view place);
// Removes a trailing ", USA", ",USA", ", US" or ",US" (any letter case), each in turn.
std::string RemovePlaceSuffixes(std::string place);
// Every "," becomes ", ", then every ",  " becomes ", ".
std::string RepairCommas(std::string_view place);
// A place over 26 characters shortened to "town, region" (" region" when the town is
// empty or equals the region).
std::string ShortBirthPlace(std::string_view place, std::string_view town, std::string_view region);
// As ShortBirthPlace, then a long town is cut to 19 characters and the result to 26.
std::string ShortDeathPlace(std::string_view place, std::string_view town, std::string_view region);

}  // namespace kinweave
