#pragma once

#include <string>

namespace kinweave {

struct PrivacyState;

// What other page families ask of the privacy decision, made after the first pass:
// whether the person's data must be masked on every page.
bool IsPrivate(const PrivacyState& privacy, long person);

// The display name of the root of tree 1 to 4 as the pages show it (initials of a private
// root), known once the root's record has been read in the second pass; empty before.
const std::string& TreeRootDisplayName(const PrivacyState& privacy, int tree);

}  // namespace kinweave
