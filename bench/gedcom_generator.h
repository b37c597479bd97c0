#pragma once

#include <cstdint>
#include <string>

namespace kinweave::bench {

struct GeneratorOptions {
  int individuals = 30000;
  std::uint32_t seed = 1867;
  bool noteRecords = true;    // NOTE records referenced from individuals
  bool sourceRecords = true;  // SOUR records cited by individuals
  std::string lineEnd = "\r\n";
  // Distinct surnames; past the ten common ones, made-up names spread over the alphabet.
  int surnames = 10;
};

// A synthetic GEDCOM file: a pedigree of several generations (the parents of person p are
// 2p and 2p + 1) with brothers and sisters added to its families, births and deaths with
// dates and places in US states and European countries, inline notes with continuation
// lines, source citations, and optional note and source records.
std::string GenerateGedcom(const GeneratorOptions& options);

}  // namespace kinweave::bench
