#pragma once

#include <string>

namespace kinweave {

// Appends code point cp as UTF-8 (surrogates and code points past U+10FFFF as U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace kinweave
