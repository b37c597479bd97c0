#pragma once

#include <string_view>
#include <vector>

namespace kinweave {

// One support file shipped inside the program (templates and images of support/).
struct BuiltinSupportFile {
  int number;               // the n of kinwvr<n>
  bool isTemplate;          // templates are laid out as .kwc first, images as .kwd
  std::string_view source;  // file name in support/, for messages
  std::string_view bytes;
};

const std::vector<BuiltinSupportFile>& BuiltinSupportFiles();

}  // namespace kinweave
