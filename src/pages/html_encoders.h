#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// The encoders through which outside text (GEDCOM values, the photo list, settings typed
// by the user) reaches a page. Each is applied once, to the raw text, after every
// length, width and cutting rule.

// Text and double-quoted attribute values: "&", "<", ">" and '"' escaped, and every
// marker word the page steps search for neutralised: its first character is written as a
// numeric character reference ("Whenby" -> "&#87;henby"), which a browser shows
// unchanged but a search no longer finds. Words are compared without regard to case.
std::string EncodeText(std::string_view raw);

}  // namespace kinweave
