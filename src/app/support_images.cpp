/*
 * Maps support file numbers to the image names the site uses and copies those files into the
 * output folder, one part of the site at a time. FillSupportImageNames must run first: every
 * installer looks the name up in run.SupportImageName and skips numbers left empty. All tree
 * backgrounds install as bg.jpg, so only the one the settings choose is copied. The same five
 * pictures are also written into the program folder as previews under their own names.
 */
#include "app/support_images.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/tree/tree_queries.h"
#include "run/program_file.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

struct NamedImage {
  int number;
  const char* name;
};

// Numbers that share a name overwrite one another in the output folder, as 115 does with 19 in
// InstallAlwaysImages.
constexpr NamedImage kNamedImages[] = {
    // A
    {10, "nt.gif"},
    {13, "bg.gif"},
    {14, "bggen.gif"},
    {15, "bgr1.gif"},
    {16, "bgr2.gif"},
    {17, "bgu.gif"},
    {19, "gt.gif"},
    // B
    {115, "gt.gif"},
    // C
    {24, "bggs.jpg"},
    {30, "g2.gif"},
    {31, "g3.gif"},
    {32, "g4.gif"},
    {33, "st.gif"},
    {34, "pt.gif"},
    {76, "a4.gif"},
    // tree backgrounds, installed as the one chosen bg.jpg
    {23, "bg.jpg"},
    {57, "bg.jpg"},
    {60, "bg.jpg"},
    {62, "bg.jpg"},
    {63, "bg.jpg"},
    // E
    {11, "al.gif"},
    {12, "ar.gif"},
    {20, "ld.gif"},
    {21, "lu.gif"},
    {22, "vl.gif"},
    // G
    {37, "dar.gif"},
    {38, "uar.gif"},
    {39, "uur.gif"},
    {40, "urr.gif"},
    {41, "ut1.gif"},
    {42, "ut2.gif"},
    {43, "ut3.gif"},
    {44, "ut4.gif"},
    {45, "ut5.gif"},
    {46, "ut6.gif"},
    {47, "ut7.gif"},
    {29, "uar90.gif"},
    {58, "ut8.gif"},
    {59, "ut9.gif"},
    // H
    {48, "car.gif"},
    {49, "cal.gif"},
    {50, "cur.gif"},
    {51, "ct1.gif"},
    {52, "ct2.gif"},
    {53, "ct3.gif"},
    {54, "ct4.gif"},
    {55, "ct5.gif"},
    {56, "crr.gif"},
    {111, "calt.gif"},
    {112, "ct6.gif"},
    // I
    {64, "f1.gif"},
    {65, "f2.gif"},
    {66, "f3.gif"},
    {67, "f4.gif"},
    {68, "f5.gif"},
    {71, "f8.gif"},
    {72, "f10.gif"},
    {73, "f11.gif"},
    {74, "f12.gif"},
    {75, "bgdt.jpg"},
    // J
    {109, "agm.gif"},
    {110, "agf.gif"},
    // K
    {113, "euro.gif"},
    {77, "u50.gif"},
};

// Numbers 78 through 107 are the thirty density markers; their names are built rather than listed.
constexpr int kFirstDensityMarker = 78;
constexpr int kLastDensityMarker = 107;

// Density marker 78 + 10 z + j: "d", a size-and-shade code, the band letter h, m or s.
std::string DensityMarkerName(int number) {
  static constexpr const char* kCodes[] = {"115", "215", "315", "415", "515",
                                           "138", "238", "338", "438", "538"};
  static constexpr char kLetters[] = {'h', 'm', 's'};
  // The last digit of the offset picks the code and the tens digit picks the letter. Example: 95
  // gives offset 17, code kCodes[7] "338" and letter 'm', so "d338m.gif". Only numbers 78 to 107
  // keep both indexes inside the tables.
  const int offset = number - kFirstDensityMarker;
  return std::string("d") + kCodes[offset % 10] + kLetters[offset / 10] + ".gif";
}

void InstallAll(Run& run, std::initializer_list<int> numbers) {
  for (int n : numbers) InstallSupportImage(run, n);
}

void InstallRange(Run& run, int first, int last) {
  for (int n = first; n <= last; ++n) InstallSupportImage(run, n);
}

// The tree background pictures: support file, preview name in the program folder, and
// the setting that chooses it. The large-tree background is the default.
struct TreeBackground {
  int number;
  const char* previewName;
  // A pointer to the bool member of RunSettings whose truth selects this background.
  bool RunSettings::*choice;
};
constexpr TreeBackground kLargeTreeBackground = {62, "tbg.jpg", &RunSettings::LargeTree};
// Order settles several set choices: the first one that is set wins, and the large tree comes
// last.
constexpr TreeBackground kTreeBackgrounds[] = {{63, "tree1.jpg", &RunSettings::Tree1},
                                               {57, "tree2.jpg", &RunSettings::Tree2},
                                               {23, "tree3.jpg", &RunSettings::Tree3},
                                               {60, "tree4.jpg", &RunSettings::Tree4},
                                               kLargeTreeBackground};

// The tree background chosen for the run: its support file number.
int ChosenTreeBackground(const RunSettings& s) {
  for (const TreeBackground& background : kTreeBackgrounds) {
    if (s.*background.choice) return background.number;
  }
  // When no choice is set, the large tree background is used.
  return kLargeTreeBackground.number;
}

}  // namespace

void FillSupportImageNames(Run& run) {
  // Clearing first leaves every number missing from the tables empty, which InstallSupportImage
  // treats as nothing to install. at() throws on a number beyond the array.
  run.SupportImageName.fill("");
  for (const NamedImage& image : kNamedImages) run.SupportImageName.at(image.number) = image.name;
  for (int n = kFirstDensityMarker; n <= kLastDensityMarker; ++n) {
    run.SupportImageName.at(n) = DensityMarkerName(n);
  }
}

void InstallSupportImage(Run& run, int number) {
  const std::string& name = run.SupportImageName.at(number);
  if (name.empty()) return;
  std::error_code ignored;
  // Copy failures, including a missing source file, are dropped. An existing output image is
  // replaced.
  fs::copy_file(run.programFolder / SupportFileName(number), run.OutputDirectory() / name,
                fs::copy_options::overwrite_existing, ignored);
}

void InstallAlwaysImages(Run& run, const TreeState& trees) {
  InstallAll(run, {10, 13, 14, 15, 16, 17, 19});
  // When tree pages are off, 115 is copied over the gt.gif that 19 has just written, so the order
  // of these two steps matters.
  if (!TreePagesOn(trees)) InstallSupportImage(run, 115);  // replaces gt.gif
  InstallAll(run, {24, 30, 31, 32, 33, 34, 76});
}

void RefreshTreeBackgroundPreviews(Run& run) {
  std::error_code ignored;
  // Files under these capitalised names are deleted, with errors ignored, before the lower-case
  // previews are written.
  for (const char* old : {"Tree1.jpg", "Tree2.jpg", "Tree3.jpg", "Tree4.jpg", "Tbg.jpg"}) {
    fs::remove(run.programFolder / old, ignored);
  }
  for (const TreeBackground& background : kTreeBackgrounds) {
    PageText picture;
    try {
      picture.ReadWhole(run.programFolder / SupportFileName(background.number));
    } catch (const RunError&) {
      continue;  // a missing support file is skipped
    }
    // Each preview is the support file's bytes written whole through WriteProgramFile.
    WriteProgramFile(run.programFolder / background.previewName, picture.text);
  }
}

std::vector<std::string> TreeBackgroundPreviewNames() {
  std::vector<std::string> names;
  for (const TreeBackground& background : kTreeBackgrounds) names.push_back(background.previewName);
  return names;
}

void InstallTreeStyleImages(Run& run) {
  const RunSettings& s = run.settings;
  if (s.Classic) InstallAll(run, {11, 12, 20, 21, 22});
  // The chosen background always goes in as bg.jpg, whatever the style. Each set style flag adds
  // its own connectors, so several sets can be installed together.
  InstallSupportImage(run, ChosenTreeBackground(s));
  if (s.Vertical) {
    InstallRange(run, 37, 47);
    InstallAll(run, {29, 58, 59});
  }
  if (s.Compact) {
    InstallRange(run, 48, 56);
    InstallAll(run, {111, 112});
  }
}

void InstallDescendantTreeImages(Run& run) {
  InstallRange(run, 64, 68);
  InstallRange(run, 71, 75);
}

void InstallStatisticsImages(Run& run) {
  InstallAll(run, {109, 110});
}

void InstallMapImages(Run& run) {
  if (run.settings.MapEuro) InstallSupportImage(run, 113);
  if (run.settings.MapUSA) InstallSupportImage(run, 77);
  // All thirty density markers are copied whenever this runs, even when neither map is chosen.
  InstallRange(run, kFirstDensityMarker, kLastDensityMarker);
}

}  // namespace kinweave
