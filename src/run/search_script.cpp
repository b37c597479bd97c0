/*
 * Builds the script file as the compiled-in script text plus CR LF.
 */
#include "run/search_script.h"

namespace kinweave {

std::string SearchScriptFile() {
  return std::string(SearchScriptText()) + "\r\n";
}

}  // namespace kinweave
