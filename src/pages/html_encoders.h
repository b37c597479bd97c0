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

// An anchor name made from outside text (a surname), used both as the NAME value and as
// the #fragment of the links to it, so the two always resolve to each other. Letters,
// digits, "-" and "." stay as they are (plain surnames keep readable anchors); every other
// byte, "_" included, becomes "_" and two upper-case hex digits ("Smith " -> "Smith_20"),
// so different texts give different names. Search words are then neutralised as above.
std::string EncodeAnchorName(std::string_view raw);

}  // namespace kinweave
