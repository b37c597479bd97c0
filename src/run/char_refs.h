#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// Resolves character references as a browser does in an attribute value or text:
// "&#106;", "&#x6A;" (the ";" may be missing), and the named references that matter for
// reading links and script ("&amp;", "&colon;", "&Tab;", "&NewLine;", Latin-1 letters,
// ...). Code points are written as UTF-8; an unknown name stays as it is.
std::string DecodeCharRefs(std::string_view text);

// The value of a hexadecimal digit, or -1.
int HexDigitValue(char c);

}  // namespace kinweave
