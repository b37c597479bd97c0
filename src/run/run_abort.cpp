/*
 * Builds the abort message of a failed procedure and maps an escaped exception to its classic
 * error number.
 */
#include "run/run_abort.h"

#include <ios>

namespace kinweave {

std::string AbortText(int errorNumber, std::string_view code) {
  return "Error " + std::to_string(errorNumber) + " - " + std::string(code) +
         ".  KinWeave cannot process this GEDCOM file.";
}

// A RunError keeps its own number; the standard exceptions are tried in turn, and any other
// exception counts as invalid argument (5).
int ErrorNumberOf(const std::exception& failure) {
  if (const auto* runError = dynamic_cast<const RunError*>(&failure)) return runError->number();
  if (dynamic_cast<const std::out_of_range*>(&failure)) return kErrIndexOutOfRange;
  if (dynamic_cast<const std::overflow_error*>(&failure)) return kErrOverflow;
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return kErrOutOfMemory;
  if (dynamic_cast<const std::ios_base::failure*>(&failure)) return kErrDeviceIo;
  return kErrInvalidArgument;
}

}  // namespace kinweave
