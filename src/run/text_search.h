#pragma once

#include <string_view>

namespace kinweave {

// Position of needle in text at or after from, ignoring ASCII letter case; npos if none.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Position of needle in text at or after from, byte for byte; npos if none. The same answer
// as std::string_view::find, found faster in page markup.
std::size_t FindExact(std::string_view text, std::string_view needle, std::size_t from = 0);

}  // namespace kinweave
