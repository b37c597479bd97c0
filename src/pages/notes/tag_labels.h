#pragma once

#include <string>

namespace kinweave {

// Turns the GEDCOM tags left in a note or source text into bold English labels
// ("DATE " -> "<B>Date:</B> "). Labels hold no tag text, so a second pass changes nothing.
std::string TagToEnglish(std::string text);

}  // namespace kinweave
