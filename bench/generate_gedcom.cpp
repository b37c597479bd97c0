// kinweave_generate N [FILE]: writes a synthetic GEDCOM file of N individuals.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gedcom_generator.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kinweave_generate N [FILE]\n");
    return 2;
  }
  kinweave::bench::GeneratorOptions options;
  // Only the count comes from the command line. The seed, record options and line ends keep their
  // defaults.
  options.individuals = std::atoi(argv[1]);
  const std::string text = kinweave::bench::GenerateGedcom(options);
  if (argc < 3) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  // Opened in binary mode so the CR LF line ends reach the file unchanged.
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
