#include "gedcom/identifier.h"

#include "gedcom/numeric_value.h"

namespace kinweave {

long long Identifier::Number() const {
  return WholeNumber(NumericValue(text));
}

Identifier ReadIdentifier(std::string_view text, std::size_t from, std::size_t maxChars) {
  Identifier id;
  std::size_t pos = from;
  while (pos < text.size() && text[pos] != '@' && pos - from < maxChars) ++pos;
  id.stop = pos;
  if (pos < text.size() && text[pos] == '@') {
    id.text.assign(text.substr(from, pos - from));
  } else {
    id.text = "?";
  }
  return id;
}

}  // namespace kinweave
