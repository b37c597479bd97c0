#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kinweave {

// Ends the run: the driver empties the output folder, shows what() and exits with status 1.
class RunAbort : public std::runtime_error {
 public:
  explicit RunAbort(const std::string& abortMessage) : std::runtime_error(abortMessage) {}
};

// An internal failure inside a procedure, carrying the classic run-time error number
// (5 invalid argument, 6 overflow, 9 index out of range, 53 file not found, ...).
class RunError : public std::runtime_error {
 public:
  explicit RunError(int number, const std::string& what = "run-time error")
      : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

inline constexpr int kErrInvalidArgument = 5;
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrIndexOutOfRange = 9;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIo = 57;

// "Error N - CODE.  KinWeave cannot process this GEDCOM file."
std::string AbortText(int errorNumber, std::string_view code);

// Maps an exception that escaped a procedure to its classic error number.
int ErrorNumberOf(const std::exception& failure);

// Runs one coded procedure: any internal failure inside it ends the run with the
// procedure's code. An abort raised deeper keeps its own message.
template <class Body>
decltype(auto) Guarded(std::string_view code, Body&& body) {
  try {
    return body();
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception& failure) {
    throw RunAbort(AbortText(ErrorNumberOf(failure), code));
  }
}

}  // namespace kinweave
