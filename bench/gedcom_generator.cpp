/*
 * Writes a synthetic GEDCOM file into one string, drawing every random choice from a Mersenne
 * Twister seeded from the options. Writer::Build makes two thirds of the individuals a numbered
 * pedigree, where family f joins husband 2f, wife 2f+1 and child f. Each remaining individual goes
 * to a family chosen from its own number, as an extra child. Build then writes the header, each
 * INDI, each FAM, the optional NOTE and SOUR records and the trailer. Individual and Family take
 * every link from the numbering, and they share extraChildren_ and the generator, whose draws
 * follow record order.
 */
#include "gedcom_generator.h"

#include <array>
#include <random>
#include <string_view>
#include <vector>

namespace kinweave::bench {
namespace {

constexpr std::array<std::string_view, 12> kPlaces = {"Boston, Suffolk, Massachusetts, USA",
                                                      "Springfield, Sangamon, Illinois, USA",
                                                      "Albany, Albany, New York, USA",
                                                      "Columbus, Franklin, Ohio, USA",
                                                      "Richmond, Henrico, Virginia, USA",
                                                      "Austin, Travis, Texas, USA",
                                                      "Galway, County Galway, Ireland",
                                                      "Krakow, Lesser Poland, Poland",
                                                      "Bremen, Bremen, Germany",
                                                      "Lyon, Rhone, France",
                                                      "Bergen, Hordaland, Norway",
                                                      "Leeds, Yorkshire, England"};
constexpr std::array<std::string_view, 10> kSurnames = {
    "Hartwell", "Kowalski", "O'Malley", "Becker",  "Dubois",
    "Larsen",   "Flynn",    "Nowak",    "Brennan", "Smith"};
constexpr std::array<std::string_view, 8> kMaleNames = {"John",   "Thomas", "Samuel", "Edward",
                                                        "Walter", "Jan",    "Pierre", "Olaf"};
constexpr std::array<std::string_view, 8> kFemaleNames = {"Mary", "Anna",   "Helena", "Bridget",
                                                          "Ruth", "Claire", "Zofia",  "Ingrid"};
constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr std::array<std::string_view, 6> kSyllables = {"ba", "ker", "lin", "mo", "ster", "ton"};

// Surname s: one of the ten common ones, or a made-up name with its own initial.
std::string SurnameOf(int s) {
  if (s < static_cast<int>(kSurnames.size()))
    return std::string(kSurnames[static_cast<std::size_t>(s)]);
  // Indexes below ten use the fixed list, and higher ones build a name. For s = 30, the initial is
  // 'A' + 210 % 26 = 'C', and 30 / 26 = 1, read in base six, adds "ker", giving "Cker". Values 10
  // to 25 give a single letter.
  std::string name(1, static_cast<char>('A' + (s * 7) % 26));
  for (int rest = s / 26; rest > 0; rest /= 6)
    name += kSyllables[static_cast<std::size_t>(rest % 6)];
  return name;
}

// Depth in the pedigree as floor(log2): person 1 is 0, 2 and 3 are 1, and 4 to 7 are 2. Zero and
// negative numbers give 0.
int Generation(int person) {
  int generation = 0;
  while (person > 1) {
    person /= 2;
    ++generation;
  }
  return generation;
}

class Writer {
 public:
  Writer(const GeneratorOptions& options) : options_(options), random_(options.seed) {}

  std::string Build() {
    const int n = options_.individuals;
    // With n = 30000 there are 20000 pedigree people and 10000 families, and people 20001 to 30000
    // are extras.
    pedigree_ = n * 2 / 3;
    families_ = pedigree_ / 2;
    // Indexed by family number, so slot 0 stays empty. It is filled before any record because
    // Family lists each family's extras after all individuals are written.
    extraChildren_.assign(static_cast<std::size_t>(families_) + 1, {});
    for (int p = pedigree_ + 1; p <= n; ++p) {
      extraChildren_[static_cast<std::size_t>(ParentFamily(p))].push_back(p);
    }
    Line("0 HEAD");
    Line("1 SOUR KinWeave bench generator");
    Line("1 GEDC");
    Line("2 VERS 5.5.1");
    Line("1 CHAR ASCII");
    for (int p = 1; p <= n; ++p) Individual(p);
    for (int f = 1; f <= families_; ++f) Family(f);
    if (options_.noteRecords) {
      for (int k = 1; k <= NoteRecords(); ++k) {
        Line("0 @N" + std::to_string(k) + "@ NOTE Family story number " + std::to_string(k));
        Line("1 CONT told by the older relatives and written down later.");
      }
    }
    if (options_.sourceRecords) {
      for (int k = 1; k <= SourceRecords(); ++k) {
        Line("0 @S" + std::to_string(k) + "@ SOUR");
        Line("1 TITL Parish register volume " + std::to_string(k));
        Line("1 AUTH County archive");
      }
    }
    Line("0 TRLR");
    return std::move(text_);
  }

 private:
  int NoteRecords() const { return options_.individuals / 50 + 1; }
  int SourceRecords() const { return options_.individuals / 200 + 1; }

  void Line(const std::string& line) {
    text_ += line;
    text_ += options_.lineEnd;
  }

  // Each call advances random_, so adding or moving a call changes every later choice in the file.
  int Pick(int size) { return static_cast<int>(random_() % static_cast<unsigned>(size)); }

  // The family person p is a child of: its pedigree parents, or a random family for the
  // brothers and sisters added beyond the pedigree.
  int ParentFamily(int p) const {
    // Pedigree person p is the child of family p, which exists only while 2p <= pedigree_. For the
    // oldest generation, 0 means no parent family.
    if (p <= pedigree_) return 2 * p <= pedigree_ ? p : 0;
    // An extra's family lies in 1..families_. For example, p = 20001 with 10000 families gives
    // 20001 * 7919 % 10000 + 1 = 7920.
    return (p * 7919) % families_ + 1;
  }

  int BirthYear(int p) const {
    const int child = p <= pedigree_ ? p : ParentFamily(p);
    // An extra is dated like the pedigree child of its family, so siblings share a generation. For
    // example, p = 5 is generation 2: 1990 - 56 + 0 = 1934.
    return 1990 - 28 * Generation(child) + (p % 5);
  }

  // Days stop at 28, so the date is valid in every month.
  std::string Date(int year) {
    return std::to_string(1 + Pick(28)) + " " + std::string(kMonths[Pick(12)]) + " " +
           std::to_string(year);
  }

  void Individual(int p) {
    // Odd pedigree numbers from 3 are wives (2f+1) and so female. Person 1 is male.
    const bool male = p <= pedigree_ ? p % 2 == 0 || p == 1 : Pick(2) == 0;
    const std::string_view given = male ? kMaleNames[Pick(8)] : kFemaleNames[Pick(8)];
    const std::string_view middle = male ? kMaleNames[Pick(8)] : kFemaleNames[Pick(8)];
    const std::string surname = SurnameOf(p % std::max(1, options_.surnames));
    const int born = BirthYear(p);
    Line("0 @I" + std::to_string(p) + "@ INDI");
    Line("1 NAME " + std::string(given) + " " + std::string(middle) + " /" + std::string(surname) +
         "/");
    Line(std::string("1 SEX ") + (male ? "M" : "F"));
    Line("1 BIRT");
    // Every eleventh person gets an approximate year with no day or month.
    Line("2 DATE " + (p % 11 == 0 ? "ABT " + std::to_string(born) : Date(born)));
    Line("2 PLAC " + std::string(kPlaces[Pick(12)]));
    // Only people born before 1930 die, 40 to 89 years after birth.
    if (born < 1930) {
      Line("1 DEAT");
      Line("2 DATE " + Date(born + 40 + Pick(50)));
      Line("2 PLAC " + std::string(kPlaces[Pick(12)]));
    }
    if (options_.sourceRecords && p % 3 == 0) {
      // References wrap into 1..SourceRecords() and 1..NoteRecords(), matching the records written
      // after all individuals.
      Line("1 SOUR @S" + std::to_string(p % SourceRecords() + 1) + "@");
      Line("2 PAGE entry " + std::to_string(p));
    }
    if (p % 4 == 0) {
      Line("1 NOTE " + std::string(given) + " worked the family farm for many years");
      Line("2 CONT and moved to town after the harvest failed.");
    }
    if (options_.noteRecords && p % 25 == 0) {
      Line("1 NOTE @N" + std::to_string(p % NoteRecords() + 1) + "@");
    }
    if (const int family = ParentFamily(p); family != 0)
      Line("1 FAMC @F" + std::to_string(family) + "@");
    if (p <= pedigree_ && p >= 2 && p / 2 <= families_)
      Line("1 FAMS @F" + std::to_string(p / 2) + "@");
  }

  void Family(int f) {
    Line("0 @F" + std::to_string(f) + "@ FAM");
    Line("1 HUSB @I" + std::to_string(2 * f) + "@");
    // The last family may have no wife. With pedigree_ = 20000, family 10000's husband is 20000,
    // while 20001 is an extra.
    if (2 * f + 1 <= pedigree_) Line("1 WIFE @I" + std::to_string(2 * f + 1) + "@");
    Line("1 CHIL @I" + std::to_string(f) + "@");
    Line("1 MARR");
    // Parents marry two years before their pedigree child's birth year.
    Line("2 DATE " + Date(BirthYear(f) - 2));
    Line("2 PLAC " + std::string(kPlaces[Pick(12)]));
    // Brothers and sisters beyond the pedigree whose family this is.
    for (int p : extraChildren_[static_cast<std::size_t>(f)]) {
      Line("1 CHIL @I" + std::to_string(p) + "@");
    }
  }

  // Held by reference, so the Writer must not outlive the options; GenerateGedcom uses it only as
  // a temporary.
  const GeneratorOptions& options_;
  std::mt19937 random_;
  std::string text_;
  int pedigree_ = 0;
  int families_ = 0;
  std::vector<std::vector<int>> extraChildren_;
};

}  // namespace

std::string GenerateGedcom(const GeneratorOptions& options) {
  return Writer(options).Build();
}

}  // namespace kinweave::bench
