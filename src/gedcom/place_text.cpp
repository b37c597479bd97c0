/*
 * Formats places for display. It takes the first and last comma-separated parts of a place, strips
 * US country suffixes and normalises comma spacing. It shortens places over 26 characters to town
 * and region. Widths are counted with CharacterCount and cut with FirstCharacters.
 */
#include "gedcom/place_text.h"

#include <array>

#include "run/ascii_case.h"
#include "run/utf8.h"

namespace kinweave {
namespace {

constexpr std::size_t kShortPlaceWidth = 26;
constexpr std::size_t kLongTown = 20;
constexpr std::size_t kCutTown = 19;

std::string ComposeShortPlace(std::string_view town, std::string_view region) {
  // A town equal to its region is shown once, as " region".
  if (town == region) town = {};
  if (town.empty()) return " " + std::string(region);
  return std::string(town) + ", " + std::string(region);
}

}  // namespace

std::string PlaceTown(std::string_view place) {
  return std::string(place.substr(0, place.find(',')));
}

std::string PlaceRegion(std::string_view place) {
  const std::size_t comma = place.rfind(',');
  if (comma == std::string_view::npos) return std::string(place);
  std::string_view region = place.substr(comma + 1);
  if (!region.empty() && region.front() == ' ') region.remove_prefix(1);
  return std::string(region);
}

std::string RemovePlaceSuffixes(std::string place) {
  static constexpr std::array<std::string_view, 4> kSuffixes = {", USA", ",USA", ", US", ",US"};
  for (std::string_view suffix : kSuffixes) {
    // Each suffix is tried once, in order, so "X, US, USA" loses ", USA" and then ", US", becoming
    // "X". The size check keeps a place that is only a suffix unchanged.
    if (place.size() > suffix.size() &&
        EqualNoCase(std::string_view(place).substr(place.size() - suffix.size()), suffix)) {
      place.resize(place.size() - suffix.size());
    }
  }
  return place;
}

std::string RepairCommas(std::string_view place) {
  // Each comma is followed by one blank: its own when it had one, else an added one.
  std::string repaired;
  repaired.reserve(place.size() + place.size() / 4);
  for (std::size_t at = 0; at < place.size(); ++at) {
    repaired += place[at];
    if (place[at] != ',') continue;
    repaired += ' ';
    // Only one blank following a comma is absorbed: ",x" and ", x" both give ", x".
    if (at + 1 < place.size() && place[at + 1] == ' ') ++at;
  }
  return repaired;
}

std::string ShortBirthPlace(std::string_view place, std::string_view town,
                            std::string_view region) {
  if (CharacterCount(place) <= kShortPlaceWidth) return std::string(place);
  return ComposeShortPlace(town, region);
}

std::string ShortDeathPlace(std::string_view place, std::string_view town,
                            std::string_view region) {
  if (CharacterCount(place) <= kShortPlaceWidth) return std::string(place);
  std::string shortPlace = ComposeShortPlace(town, region);
  // The town is cut only when the composed text is still too wide and the town has 20 or more
  // characters. A 24-character town becomes its first 19 characters; the final result is then cut
  // to 26.
  if (CharacterCount(shortPlace) > kShortPlaceWidth && CharacterCount(town) >= kLongTown) {
    shortPlace = std::string(FirstCharacters(town, kCutTown)) + ", " + std::string(region);
  }
  return std::string(FirstCharacters(shortPlace, kShortPlaceWidth));
}

}  // namespace kinweave
