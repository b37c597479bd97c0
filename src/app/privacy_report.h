#pragma once

#include <filesystem>
#include <string>

namespace kinweave {

struct Run;
struct FamilyStates;

// Why a privacy report cannot be written to report: inside the output folder, a symbolic
// link, or a folder; empty when it can.
std::string PrivacyReportPathProblem(const std::filesystem::path& report,
                                     const std::filesystem::path& outputFolder);

// After the site is written: lists everyone treated as living with the rule that made them
// so, scans every written page for their birth, marriage and note data and writes the
// report. Returns the report's last line and the number of private data found.
struct PrivacyReport {
  std::string lastLine;
  long privateDataHits = 0;
};
PrivacyReport WritePrivacyReport(const Run& run, const FamilyStates& states);

}  // namespace kinweave
