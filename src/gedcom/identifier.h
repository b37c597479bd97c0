#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// The text of an identifier between its two "@" ("I12", "PERSON1"), read from `from`, the
// position just after the opening "@". No closing "@" before the line ends means there is
// no identifier.
struct Identifier {
  std::string_view text;
  std::size_t stop = std::string_view::npos;  // position of the closing "@"; npos when none
  bool Found() const { return stop != std::string_view::npos; }
};
Identifier ReadIdentifier(std::string_view text, std::size_t from);

// The number of an identifier of the classic form: the given letter followed by digits
// only, with a value from 1 up that fits a Long ("I12" -> 12 for 'I'). Every other form
// ("PERSON1", "I-1", "I1.5", "i12", "12", "I0") gives 0.
long long ClassicNumber(std::string_view id, char letter);

}  // namespace kinweave
