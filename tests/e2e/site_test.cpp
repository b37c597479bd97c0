// Runs the kinweave program itself and checks what it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "cli/command_line.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::TempFolder;

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs a shell command with stderr folded into the captured output.
Outcome Shell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.out += buffer;
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string Kinweave(const std::string& args) {
  return std::string(KINWEAVE_BINARY) + " " + args;
}
std::string Example() {
  return std::string(KINWEAVE_EXAMPLES) + "/hartwell-family.ged";
}

// The problem lines of the check's report (every page kind is written now, so every
// one counts), the search page's script files included.
std::string ProblemLines(const std::string& report) {
  static const std::regex kProblem(R"(^[^ :]+\.(html?|js): .*$)");
  std::string unexpected;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, kProblem)) {
      unexpected += line + "\n";
    }
  }
  return unexpected;
}

// Roots for trees 2 to 4 as --tree2 "First,,Last" ...: the first three individuals of the
// file that have parents, so that each tree has ancestors to show.
std::string OtherTreeRoots(const fs::path& file) {
  const std::string text = testing::ReadFile(file);
  static const std::regex kRecord(R"(\n0 @[^@]+@ INDI[^\n]*\n((?:[1-9][^\n]*\n)*))");
  static const std::regex kName(R"(1 NAME ([A-Za-z]+)[^/\n]*/([A-Za-z]+)/)");
  std::string roots;
  int tree = 2;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kRecord);
       it != std::sregex_iterator() && tree <= 4; ++it) {
    const std::string body = (*it)[1];
    std::smatch name;
    if (body.find("1 FAMC") == std::string::npos || !std::regex_search(body, name, kName)) continue;
    roots += " --tree" + std::to_string(tree++) + " " + name[1].str() + ",," + name[2].str();
  }
  return roots;
}

// The tokens of a search data file: "[", "]", strings (with their opening quote, escapes
// left as written) and numbers.
std::vector<std::string> DataTokens(std::string_view data) {
  std::vector<std::string> tokens;
  for (std::size_t at = data.find('['); at < data.size(); ++at) {
    const char c = data[at];
    if (c == '[' || c == ']') {
      tokens.emplace_back(1, c);
    } else if (c == '"') {
      std::size_t end = at + 1;
      while (end < data.size() && data[end] != '"') end += data[end] == '\\' ? 2 : 1;
      tokens.emplace_back(data.substr(at, end - at));
      at = end;
    } else if (c != ',' && c != ';' && c != '\r' && c != '\n') {
      const std::size_t end = data.find_first_of(",]", at);
      tokens.emplace_back(data.substr(at, end - at));
      at = end - 1;
    }
  }
  return tokens;
}

// What the search page lists and what the letter pages show must be the same people: one
// for each individual the master index counts, each named, with the same family links.
void ExpectSearchMatchesLetterPages(const fs::path& site, const std::string& ext) {
  const std::vector<std::string> tokens = DataTokens(testing::ReadFile(site / "kwvsearchdata.js"));
  const auto people = std::find(tokens.begin() + 3, tokens.end(), "[");  // after the places
  ASSERT_NE(people, tokens.end());
  std::vector<std::string> dataLinks, pageLinks;
  long listed = 0;
  for (auto at = people + 1; at + 8 <= tokens.end() && *at != "]"; at += 8, ++listed) {
    EXPECT_GT(at->size(), 1u) << "a person without a name";
    const long family = std::stol(at[4]);
    if (family != 0) {
      dataLinks.push_back("gp" + std::to_string(family - family % 5) + ext + "#head" +
                          std::to_string(family % 5));
    }
  }
  std::smatch counted;
  const std::string master = testing::ReadFile(site / ("kwvindex" + ext));
  ASSERT_TRUE(std::regex_search(master, counted, std::regex("([0-9]+)  -  Individuals")));
  EXPECT_EQ(listed, std::stol(counted[1])) << site;
  static const std::regex kFamilyLink(R"re(HREF="(gp[0-9]+\.html?#head[0-9])")re");
  for (const auto& file : fs::directory_iterator(site)) {
    const std::string name = file.path().filename().string();
    if (name.size() != 3 + ext.size() || name.rfind("ip", 0) != 0) continue;
    const std::string page = testing::ReadFile(file.path());
    for (auto it = std::sregex_iterator(page.begin(), page.end(), kFamilyLink);
         it != std::sregex_iterator(); ++it) {
      pageLinks.push_back((*it)[1]);
    }
  }
  std::sort(dataLinks.begin(), dataLinks.end());
  std::sort(pageLinks.begin(), pageLinks.end());
  EXPECT_EQ(dataLinks, pageLinks) << site;
}

TEST(EndToEnd, ExampleSiteInAnEmptyProgramFolder) {
  TempFolder folder;
  const Outcome run = Shell(
      Kinweave("--check --program-dir " + folder.path().string() + " --first none " + Example()));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ProblemLines(run.out), "");
  EXPECT_NE(run.out.find("GEDCOM conversion flags = 0"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(folder / "rootindiv.txt"));
  EXPECT_TRUE(fs::exists(folder / "kinwvr26.kwd"));
  EXPECT_TRUE(fs::exists(folder / "tbg.jpg"));
  for (const char* image : {"nt.gif", "gt.gif", "bggs.jpg", "a4.gif", "bg.jpg"}) {
    EXPECT_TRUE(fs::exists(folder / "kwvout" / image)) << image;
  }
  EXPECT_NE(run.out.find("Please go to  " + (folder / "kwvout" / "kwvindex.htm").string()),
            std::string::npos)
      << run.out;

  const Outcome stop =
      Shell(Kinweave("--program-dir " + folder.path().string() + " --first Nobody " + Example()));
  EXPECT_EQ(stop.status, 3) << stop.out;
  EXPECT_NE(stop.out.find("Can not find \", Nobody \" designated as root of tree"),
            std::string::npos)
      << stop.out;
}

// The example family's tree: four generations on page 1 and continuation pages, in every
// style, with every link between tree and group pages resolving.
TEST(EndToEnd, ExampleTreesInEveryStyle) {
  for (const char* style : {"classic", "compact", "vertical"}) {
    TempFolder folder;
    const Outcome run =
        Shell(Kinweave("--check --quiet --style " + std::string(style) + " --program-dir " +
                       folder.path().string() + " " + Example() + OtherTreeRoots(Example())));
    EXPECT_EQ(ProblemLines(run.out), "") << style;
    const std::string first = testing::ReadFile(folder / "kwvout" / "tp1.htm");
    for (const int k : {1, 2, 3, 6, 7, 12, 13, 14, 15}) {  // the root's father's line is short
      EXPECT_NE(first.find("NAME=\"ahn" + std::to_string(k) + "treeanchor\""), std::string::npos)
          << style << " " << k;
    }
    EXPECT_NE(first.find("tp2.htm#ahn1treeanchor"), std::string::npos) << style;
    EXPECT_NE(testing::ReadFile(folder / "kwvout" / "tp2.htm").find("tp1.htm#ahn"),
              std::string::npos)
        << style;
    EXPECT_TRUE(fs::exists(folder / "kwvout" / "t2p1.htm")) << style;
  }
}

// Every site the program writes for the shared GEDCOM files passes its own check, with
// four trees where the file has roots for them, in each style.
TEST(EndToEnd, EverySharedSiteChecksClean) {
  const fs::path shared = KINWEAVE_SHARED_GEDCOM;
  if (!fs::is_directory(shared)) {
    GTEST_SKIP() << "the shared GEDCOM files are not beside this checkout: " << shared;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(shared)) {
    if (testing::LowerExtension(entry.path()) == ".ged") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // Classic with .html pages, colour backgrounds, the links set, statistics and maps;
    // Compact with notes, sources and privacy on, and the group pages as descendant trees;
    // Vertical.
    for (const char* options :
         {"--style classic --html-ext --group-background plum --tree-background white "
          "--index-background tan --banner 'Smith Family Tree 1 1850' "
          "--home-page https://example.org/kwvindex.html --email me@example.org "
          "--stats --map-usa --map-europe --search ",
          "--style compact --notes --sources --privacy --privacy-year 1930 --desc-tree --search ",
          "--style vertical "}) {
      TempFolder folder;
      const Outcome run =
          Shell(Kinweave("--check --quiet " + std::string(options) + "--program-dir " +
                         folder.path().string() + " " + file.string() + OtherTreeRoots(file)));
      EXPECT_EQ(run.status, 0) << file.filename() << " " << options << run.out;
      EXPECT_EQ(ProblemLines(run.out), "") << file.filename() << " " << options;
      if (std::string(options).find("--search") != std::string::npos) {
        const bool html = std::string(options).find("--html-ext") != std::string::npos;
        ExpectSearchMatchesLetterPages(folder / "kwvout", html ? ".html" : ".htm");
      }
    }
  }
}

// Royal lines reach many ancestors by more than one route. Trees of William Arthur
// Windsor, of the person with the most repeated ancestors, of the one with the deepest
// ancestry and of Elizabeth II check clean in each style, and every cell of each tree is
// compared with the file by a checker that reads the GEDCOM on its own.
TEST(EndToEnd, RoyalTreesWithRepeatedAncestors) {
  const fs::path file = fs::path(KINWEAVE_SHARED_GEDCOM) / "royal92.ged";
  if (!fs::exists(file)) GTEST_SKIP() << "the shared GEDCOM files are not here: " << file;
  const fs::path cells =
      fs::path(KINWEAVE_EXAMPLES).parent_path() / "tests" / "tools" / "tree_cells.py";
  const bool python = Shell("python3 --version").status == 0;
  for (const char* style : {"classic", "compact", "vertical"}) {
    TempFolder folder;
    const Outcome run =
        Shell(Kinweave("--check --quiet --style " + std::string(style) + " --program-dir " +
                       folder.path().string() +
                       " --first William --middle Arthur --last Windsor --tree2 Alexia,,Oldenburg "
                       "--tree3 Peter,of_Yugoslavia, --tree4 Elizabeth_II,Alexandra,Windsor " +
                       file.string()));
    EXPECT_EQ(run.status, 0) << style << run.out;
    EXPECT_EQ(ProblemLines(run.out), "") << style;
    if (!python) continue;
    const Outcome check = Shell("python3 " + cells.string() + " check " + file.string() + " " +
                                (folder / "kwvout").string() + " @I115@ @I609@ @I879@ @I52@");
    EXPECT_EQ(check.status, 0) << style << "\n" << check.out;
  }
  if (!python) GTEST_SKIP() << "no python3: the cells were not compared with the file";
}

// Files in other character sets show their letters: names and notes from ANSEL, ANSI
// (Windows-1252) and UTF-16 files come out as the same letters in UTF-8 pages.
TEST(EndToEnd, SharedFilesInOtherCharacterSetsShowTheirLetters) {
  const fs::path shared = KINWEAVE_SHARED_GEDCOM;
  if (!fs::is_directory(shared)) {
    GTEST_SKIP() << "the shared GEDCOM files are not beside this checkout: " << shared;
  }
  const struct {
    const char* file;
    const char* page;
    const char* text;
  } cases[] = {
      {"ANSEL.GED", "gp0.htm", "\xC3\x81"},                   // Á, composed from mark and letter
      {"TGC551.ged", "np5.htm", "british pound (\xC2\xA3)"},  // ANSEL's own signs
      {"TGC551.ged", "np5.htm", "es zet (\xC3\x9F)"},
      {"TGC551.ged", "np5.htm", "slash l - uppercase (\xC5\x81)"},
      {"Irish_Kings.ged", "np6.htm", "Le\xC3\xB3n"},  // León, declared ANSI
      {"utf16le_555SAMPLE.ged", "ipw.htm", "Robert Eugene"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const Outcome run = Shell(Kinweave("--quiet --notes --program-dir " + folder.path().string() +
                                       " " + (shared / c.file).string()));
    ASSERT_EQ(run.status, 0) << c.file << run.out;
    EXPECT_NE(testing::ReadFile(folder / "kwvout" / c.page).find(c.text), std::string::npos)
        << c.file << " " << c.text;
  }
}

// The statistics and both maps of the example family, linked from the front page, every
// marker leading to a family section (the check resolves them).
TEST(EndToEnd, ExampleStatisticsAndMaps) {
  TempFolder folder;
  const Outcome run =
      Shell(Kinweave("--check --quiet --stats --map-usa --map-europe "
                     "--program-dir " +
                     folder.path().string() + " " + Example()));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ProblemLines(run.out), "");
  const std::string master = testing::ReadFile(folder / "kwvout" / "kwvindex.htm");
  for (const char* page : {"statsmap.htm", "euromap.htm", "gedstats.htm"}) {
    EXPECT_NE(master.find(std::string("<A HREF=\"") + page + "\">"), std::string::npos) << page;
  }
  const std::string usa = testing::ReadFile(folder / "kwvout" / "statsmap.htm");
  const std::string europe = testing::ReadFile(folder / "kwvout" / "euromap.htm");
  // Pennsylvania, 1799: before 1800, on the map; Germany, 1796: in the list
  EXPECT_NE(usa.find("<IMG SRC=\"d138m.gif\" WIDTH=38 HEIGHT=17 BORDER=0 ALT=\"Pennsylvania: 1 "
                     "birth, the earliest in 1799\""),
            std::string::npos);
  EXPECT_NE(usa.find("<IMG SRC=\"d115h.gif\" WIDTH=15 HEIGHT=17 BORDER=0 ALT=\"Germany: "),
            std::string::npos);
  EXPECT_NE(europe.find("</A>USA</LI>"), std::string::npos);
  EXPECT_NE(europe.find("</A>Canada</LI>"), std::string::npos);
  EXPECT_NE(testing::ReadFile(folder / "kwvout" / "gedstats.htm").find("(3)Henry"),
            std::string::npos);
}

// Banner, links and backgrounds given once stay in the templates: the next run without the
// options writes the same site, and a picture banner replaces the text.
TEST(EndToEnd, BannerLinksAndBackgroundsStayForTheNextRun) {
  TempFolder folder;
  const std::string program = "--check --quiet --program-dir " + folder.path().string() + " ";
  const Outcome first = Shell(Kinweave(program + Example()));
  ASSERT_EQ(first.status, 0) << first.out;
  fs::copy_file(folder / "kinwvr24.kwd", folder / "oak.jpg");
  fs::copy_file(folder / "kinwvr30.kwd", folder / "crest.gif");

  const Outcome chosen =
      Shell(Kinweave(program +
                     "--banner 'The Smith & Jones Family' --home-page https://example.org/smith/ "
                     "--email me@example.org --index-background Plum --group-background Oak.jpg "
                     "--tree-background white " +
                     Example()));
  EXPECT_EQ(chosen.status, 0) << chosen.out;
  const Outcome again = Shell(Kinweave(program + Example()));
  EXPECT_EQ(again.status, 0) << again.out;
  const std::string master = testing::ReadFile(folder / "kwvout" / "kwvindex.htm");
  EXPECT_NE(master.find(">The Smith &amp; Jones Family</FONT>"), std::string::npos);
  EXPECT_NE(master.find("<A HREF=\"https://example.org/smith/\">HOME"), std::string::npos);
  EXPECT_NE(master.find("<A HREF=\"mailto:me@example.org\">EMAIL"), std::string::npos);
  EXPECT_NE(master.find("BACKGROUND=\"\" BGCOLOR=\"#EAADEA\""), std::string::npos);
  EXPECT_NE(testing::ReadFile(folder / "kwvout" / "gp0.htm").find("BACKGROUND=\"oak.jpg\""),
            std::string::npos);
  EXPECT_NE(testing::ReadFile(folder / "kwvout" / "tp1.htm").find("BGCOLOR=\"#FFFFFF\""),
            std::string::npos);

  const Outcome pictured = Shell(
      Kinweave(program + "--banner crest.gif --home-page 'java\tscript:alert(1)' " + Example()));
  EXPECT_EQ(pictured.status, 0) << pictured.out;
  EXPECT_NE(pictured.out.find("kinweave: The home page address"), std::string::npos);
  EXPECT_EQ(ProblemLines(pictured.out), "");
  const std::string pictureMaster = testing::ReadFile(folder / "kwvout" / "kwvindex.htm");
  EXPECT_NE(pictureMaster.find("<IMG SRC=\"crest.gif\""), std::string::npos);
  EXPECT_NE(pictureMaster.find("<A HREF=\"\">HOME"), std::string::npos);
  EXPECT_NE(testing::ReadFile(folder / "kwvout" / "iph.htm").find("<IMG SRC=\"crest.gif\""),
            std::string::npos);
}

TEST(EndToEnd, CheckSiteExitStatus) {
  TempFolder site;
  testing::WriteFile(site / "kwvindex.htm", "<HTML><BODY><A HREF=\"gp0.htm\">x</A></BODY></HTML>");
  const Outcome broken = Shell(Kinweave("--check-site " + site.path().string()));
  EXPECT_EQ(broken.status, 4) << broken.out;
  EXPECT_NE(broken.out.find("kwvindex.htm: link to missing page \"gp0.htm\"\n"
                            "Checked 1 page: 1 problem found."),
            std::string::npos)
      << broken.out;

  testing::WriteFile(site / "gp0.htm", "<HTML><BODY></BODY></HTML>");
  const Outcome clean = Shell(Kinweave("--check-site " + site.path().string()));
  EXPECT_EQ(clean.status, 0) << clean.out;

  EXPECT_EQ(Shell(Kinweave("--check-site " + (site / "gp0.htm").string())).status, 2);
}

TEST(EndToEnd, BadUsageTouchesNothing) {
  TempFolder folder;
  const fs::path program = folder / "prog";
  for (const std::string& args : {"--bogus " + Example(), "--style fancy " + Example(),
                                  "--privacy-text x " + Example(), "--privacy-year y " + Example(),
                                  std::string("/no/such/file.ged"), folder.path().string()}) {
    const Outcome run = Shell(Kinweave("--program-dir " + program.string() + " " + args));
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("kinweave: "), std::string::npos) << run.out;
  }
  EXPECT_FALSE(fs::exists(program));

  testing::WriteFile(folder / "plain-file", "x");
  const Outcome unwritable = Shell(
      Kinweave("--program-dir " + (folder / "plain-file" / "sub").string() + " " + Example()));
  EXPECT_EQ(unwritable.status, 1) << unwritable.out;
  EXPECT_NE(unwritable.out.find("cannot write to the program folder"), std::string::npos);
}

TEST(EndToEnd, ReadLineQuietAndAnUnwritableOutputFolder) {
  TempFolder folder;
  const fs::path couple = folder / "couple.ged";
  testing::WriteFile(couple,
                     "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I2@ INDI\n0 @F1@ FAM\n"
                     "1 WIFE @I1@\n1 HUSB @I2@\n0 TRLR\n");
  const std::string program = "--program-dir " + folder.path().string() + " ";
  const Outcome run = Shell(Kinweave(program + couple.string()));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.rfind("Read 2 individuals and 1 family from couple.ged.\n"
                          "GEDCOM conversion flags = 0",
                          0),
            0u)
      << run.out;
  EXPECT_EQ(Shell(Kinweave("--quiet " + program + couple.string())).out, "");

  // An output folder that cannot be written ends the run with exit 1. Root may write
  // anywhere, so as root the program runs as the unprivileged user.
  const std::string runAs =
      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  if (Shell(runAs + Kinweave("--version")).status != 0) {
    GTEST_SKIP() << "the program cannot run as an unprivileged user here";
  }
  TempFolder locked;
  fs::permissions(locked.path(), fs::perms::all);
  fs::create_directory(locked / "kwvout");
  fs::permissions(locked / "kwvout", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
  fs::copy_file(Example(), locked / "family.ged");
  const Outcome unwritable = Shell(runAs + Kinweave("--program-dir " + locked.path().string() +
                                                    " " + (locked / "family.ged").string()));
  EXPECT_EQ(unwritable.status, 1) << unwritable.out;
  EXPECT_NE(
      unwritable.out.find("Cannot write to the output folder " + (locked / "kwvout").string()),
      std::string::npos)
      << unwritable.out;
}

TEST(EndToEnd, HelpListsEveryOption) {
  const Outcome help = Shell(Kinweave("--help"));
  ASSERT_EQ(help.status, 0);
  for (const char* option : {"--program-dir",
                             "--first",
                             "--middle",
                             "--last",
                             "--tree2",
                             "--tree3",
                             "--tree4",
                             "--style",
                             "--tree-picture",
                             "--banner",
                             "--email",
                             "--home-page",
                             "--index-background",
                             "--group-background",
                             "--tree-background",
                             "--notes",
                             "--sources",
                             "--html-ext",
                             "--search",
                             "--desc-tree",
                             "--stats",
                             "--no-age-stats",
                             "--map-usa",
                             "--map-europe",
                             "--photos",
                             "--photo-links",
                             "--stack-photos",
                             "--compact-thumbs",
                             "--privacy",
                             "--privacy-year",
                             "--privacy-text",
                             "--initials",
                             "--living",
                             "--check",
                             "--check-site",
                             "--quiet",
                             "--help",
                             "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(Shell(Kinweave("--version")).status, 0);
}

// Photo links on the example family (as scripts/run-example.sh runs it) and on a shared
// file with more than a hundred people in its list: every matched individual gets a photo
// page that its group page and tree cell link to, and the site checks clean.
TEST(EndToEnd, PhotoSites) {
  const fs::path photos = fs::path(KINWEAVE_EXAMPLES) / "photos";
  const std::string photoOptions = " --photo-links --compact-thumbs --photos ";
  {
    TempFolder folder;
    for (const auto& entry : fs::directory_iterator(photos)) {
      if (testing::LowerExtension(entry.path()) == ".jpg") {
        fs::copy_file(entry.path(), folder / entry.path().filename().string());
      }
    }
    const Outcome run = Shell(Kinweave(
        "--check --quiet --privacy --privacy-year 1930 --program-dir " + folder.path().string() +
        photoOptions + (photos / "photos.txt").string() + " " + Example()));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(ProblemLines(run.out), "");
    for (const char* page : {"edward.htm", "margaret.htm", "samuel.htm", "jan.htm", "thomas.htm"}) {
      EXPECT_TRUE(fs::exists(folder / "kwvout" / page)) << page;
    }
    EXPECT_FALSE(fs::exists(folder / "kwvout" / "walter.jpg")) << "Walter is living";
  }
  const fs::path shared = fs::path(KINWEAVE_SHARED_GEDCOM) / "pres2020.ged";
  if (!fs::exists(shared)) GTEST_SKIP() << "the shared GEDCOM files are not here: " << shared;
  TempFolder folder;
  const std::string text = testing::ReadFile(shared);
  static const std::regex kName(R"(\n1 NAME ([A-Za-z][A-Za-z ]*/[A-Za-z]+/))");
  std::string list;
  int lines = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kName);
       it != std::sregex_iterator() && lines < 120; ++it) {
    const std::string image = "p" + std::to_string(++lines) + ".jpg";
    list += (*it)[1].str() + " = $" + image + "\r\n";
    fs::copy_file(photos / "jan.jpg", folder / image);
  }
  testing::WriteFile(folder / "list.txt", list);
  const Outcome run =
      Shell(Kinweave("--check --quiet --program-dir " + folder.path().string() + photoOptions +
                     (folder / "list.txt").string() + " " + shared.string()));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ProblemLines(run.out), "");
  int pages = 0;
  for (int i = 1; i <= lines; ++i)
    pages += fs::exists(folder / "kwvout" / ("p" + std::to_string(i) + ".htm"));
  EXPECT_GT(pages, 100) << "lines beyond the hundredth are read";
  EXPECT_NE(testing::ReadFile(folder / "kwvout" / "kwvindex.htm").find("<IMG SRC=\"p1.jpg\""),
            std::string::npos);
}

// The search page is linked from every page kind beside the index link, and the link is
// all that --search changes on the pages: without it they are the same bytes less the link.
TEST(EndToEnd, SearchLinkOnEveryPageKindAndNothingElseChanges) {
  const fs::path photos = fs::path(KINWEAVE_EXAMPLES) / "photos";
  const std::string photoOptions = " --photo-links --photos " + (photos / "photos.txt").string();
  for (const std::string& options :
       {"--style compact --notes --sources --stats --map-usa --map-europe" + photoOptions,
        std::string("--style classic --desc-tree --html-ext"), std::string("--style vertical")}) {
    TempFolder plain, search;
    for (const fs::path* folder : {&plain.path(), &search.path()}) {
      for (const auto& entry : fs::directory_iterator(photos)) {
        fs::copy_file(entry.path(), *folder / entry.path().filename());
      }
      const bool withSearch = folder == &search.path();
      const Outcome run =
          Shell("SOURCE_DATE_EPOCH=1700000000 " +
                Kinweave("--check --quiet " + options + (withSearch ? " --search" : "") +
                         " --program-dir " + folder->string() + " " + Example()));
      ASSERT_EQ(run.status, 0) << options << run.out;
    }
    const std::string ext = options.find("--html-ext") != std::string::npos ? ".html" : ".htm";
    const std::string link = " &middot; <A HREF=\"kwvsearch" + ext + "\">Search</A>";
    long pages = 0;
    for (const auto& entry : fs::directory_iterator(plain / "kwvout")) {
      const std::string name = entry.path().filename().string();
      std::string withLink = testing::ReadFile(search / "kwvout" / name);
      if (testing::LowerExtension(entry.path()) == ext) {
        ++pages;
        EXPECT_NE(withLink.find(link), std::string::npos) << options << " " << name;
        for (std::size_t at; (at = withLink.find(link)) != std::string::npos;) {
          withLink.erase(at, link.size());
        }
      }
      EXPECT_EQ(withLink, testing::ReadFile(entry.path())) << options << " " << name;
    }
    EXPECT_GT(pages, 10) << options;
    for (const std::string& name :
         {"kwvsearch" + ext, std::string("kwvsearch.js"), std::string("kwvsearchdata.js")}) {
      EXPECT_TRUE(fs::exists(search / "kwvout" / name)) << name;
      EXPECT_FALSE(fs::exists(plain / "kwvout" / name)) << name;
    }
  }
}

}  // namespace
}  // namespace kinweave

namespace kinweave {
namespace {

// The kinwvr<n>.kwd files of a folder with their bytes.
std::map<std::string, std::string> SupportFilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.starts_with("kinwvr") || name.starts_with(".kinwvr")) {
      files[name] = testing::ReadFile(entry.path());
    }
  }
  return files;
}

// A small tmpfs over a folder while the test runs (root only); mounted() is false when none
// could be mounted.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& folder) : folder_(folder) {
    mounted_ = geteuid() == 0 &&
               Shell("mount -t tmpfs -o size=4m kinweave-test " + folder.string()).status == 0;
  }
  ~SmallDisk() {
    if (mounted_) Shell("umount " + folder_.string());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

  // Fills the disk up to the last few kilobytes.
  void Fill(std::uintmax_t leave) const {
    const fs::path filler = folder_ / "filler";
    Shell("dd if=/dev/zero of=" + filler.string() + " bs=64k");
    fs::resize_file(filler, fs::file_size(filler) - leave);
  }
  void Free() const { fs::remove(folder_ / "filler"); }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// Disk full while a run rewrites its templates: every template keeps what it held, the
// message names the file and the cause, and the next run with room works. Without root
// a file size limit on the program makes the same write fail.
TEST(EndToEnd, AWriteFailureKeepsTheTemplatesWhole) {
  TempFolder folder;
  const fs::path program = folder / "prog";
  fs::create_directory(program);
  const SmallDisk disk(program);
  const std::string run = Kinweave("--program-dir " + program.string() + " --first none ");
  ASSERT_EQ(Shell(run + Example()).status, 0);
  const auto before = SupportFilesIn(program);
  fs::remove_all(program / "kwvout");  // so that emptying it frees no room
  std::string limit = "trap '' XFSZ; ulimit -f 8; exec ";
  if (disk.mounted()) {
    disk.Fill(4096);
    limit.clear();
  }
  const Outcome full = Shell(limit + run + "--banner " + std::string(5000, 'B') + " " + Example());
  EXPECT_EQ(full.status, 1) << full.out;
  const std::string cause = disk.mounted() ? "No space left on device" : "File too large";
  EXPECT_TRUE(std::regex_search(
      full.out, std::regex("Cannot write " + program.string() + "/kinwvr[0-9]+\\.kwd: " + cause)))
      << full.out;
  EXPECT_EQ(full.out.find("GEDCOM file"), std::string::npos) << full.out;
  EXPECT_EQ(SupportFilesIn(program), before) << "templates cut, or a temporary file left";

  if (disk.mounted()) disk.Free();
  const Outcome again = Shell(run + "--banner Short " + Example());
  EXPECT_EQ(again.status, 0) << again.out;
}

// A file just past the classic tables: 30,001 individuals and 15,001 families, the last
// identifiers numbered above 30,000 and 15,000. Most of those take the free classic rows;
// the last individual and the last family follow on after the tables.
std::string FileBeyondTheClassicTables() {
  constexpr int kPeople = 30001;
  constexpr int kFamilies = 15001;
  const auto person = [](int i) { return "@I" + std::to_string(i <= 29990 ? i : i + 11) + "@"; };
  const auto family = [](int k) { return "@F" + std::to_string(k <= 14995 ? k : k + 6) + "@"; };
  std::string text = "0 HEAD\n1 CHAR ASCII\n";
  for (int i = 1; i <= kPeople; ++i) {
    const std::string surname = i == kPeople ? "Farthest" : "Name" + std::to_string(i % 10);
    text += "0 " + person(i) + " INDI\n1 NAME Given" + std::to_string(i % 7) + " /" + surname +
            "/\n1 SEX " + (i % 2 == 0 ? "M" : "F") + "\n";
    if (i < kFamilies) text += "1 FAMC " + family(i) + "\n";
    text += "1 FAMS " + family(i == 1 ? kFamilies : i / 2) + "\n";
  }
  for (int k = 1; k < kFamilies; ++k) {
    text += "0 " + family(k) + " FAM\n1 HUSB " + person(2 * k) + "\n1 WIFE " + person(2 * k + 1) +
            "\n1 CHIL " + person(k) + "\n";
  }
  text += "0 " + family(kFamilies) + " FAM\n1 HUSB " + person(1) + "\n0 TRLR\n";
  return text;
}

TEST(EndToEnd, FileBeyondTheClassicTablesGivesACleanSite) {
  TempFolder folder;
  testing::WriteFile(folder / "large.ged", FileBeyondTheClassicTables());
  const Outcome run =
      Shell(Kinweave("--check --notes --program-dir " + folder.path().string() +
                     " --first Given1 --last Name1 " + (folder / "large.ged").string()));
  ASSERT_EQ(run.status, 0) << run.out.substr(0, 2000);
  EXPECT_EQ(ProblemLines(run.out), "");
  EXPECT_NE(run.out.find("Read 30001 individuals, 15001 families"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("GEDCOM conversion flags = 0"), std::string::npos) << run.out;
  // The individual in the row after the classic table is on the site.
  EXPECT_EQ(Shell("grep -rlq Farthest " + (folder / "kwvout").string()).status, 0);
}

namespace gedcom7 {

const fs::path kFixtures = fs::path(KINWEAVE_FIXTURES) / "gedcom7";

// Every page of a site, joined, for looking for what the file holds.
std::string AllPages(const fs::path& site) {
  std::string all;
  for (const auto& entry : fs::directory_iterator(site)) {
    if (testing::LowerExtension(entry.path()).starts_with(".htm")) {
      all += testing::ReadFile(entry.path());
    }
  }
  return all;
}

Outcome Site(const TempFolder& folder, const fs::path& file, const std::string& options) {
  return Shell(Kinweave("--check --quiet --first none --program-dir " + folder.path().string() +
                        " " + options + " " + file.string()));
}

// The version 7 fixtures give sites that check clean and hold their people, notes and
// dates as the files write them, and nothing of what the reader must drop.
TEST(Gedcom7Sites, FixturesShowWhatTheyHold) {
  struct Case {
    const char* file;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {"minimal70.ged", {"Mira", "3 APR 1890"}, {}},
      {"notes70.ged",
       {"Lovelace", "William", "Ockham Park", "A second line of the shared note",
        "@ada is her handle", "Wrote the first program &amp; more.", "Feared &lt;script&gt; tags",
        "Earl of Lovelace", "from 1838"},
       {"@@ada", "VOID", "ada1815", "1 JAN 1900", "<b>", "MIME", "EXID", "Byron"}},
      {"dates70.ged",
       {"JULIAN 5 MAR 1700", "FRENCH_R 1 VEND 10", "HEBREW 15 NSN 5660", "44 BCE",
        "BET 1850 AND 1860", "FROM 1900 TO 1910", "ABT 1840", "CAL 1845", "EST 1855"},
       {}},
      {"couples70.ged", {"Pat", "Ann", "Sam", "Jo"}, {}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const Outcome run = Site(folder, kFixtures / c.file, "--notes --sources --style classic");
    EXPECT_EQ(run.status, 0) << c.file << run.out;
    EXPECT_EQ(ProblemLines(run.out), "") << c.file;
    const std::string pages = AllPages(folder / "kwvout");
    for (const std::string& text : c.shown) EXPECT_NE(pages.find(text), std::string::npos) << text;
    for (const std::string& text : c.hidden) EXPECT_EQ(pages.find(text), std::string::npos) << text;
  }
}

// A 5.5.1 file whose pictures are linked inline, through an OBJE record (an absolute
// Windows path, found by its base name in --media-dir), by URL, and by paths that are
// missing or leave the file's folder; one person has six pictures, one is living.
TEST(Gedcom7Sites, MediaPhotosFromTheFilesLinks) {
  TempFolder folder;
  const fs::path ged = folder / "ged";
  const fs::path media = folder / "media";
  fs::create_directories(ged / "photos");
  fs::create_directories(media);
  fs::create_directories(folder / "program");
  const fs::path jpeg = fs::path(KINWEAVE_EXAMPLES) / "photos" / "jan.jpg";
  for (const char* name :
       {"ruth one.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "p5.jpg", "p6.jpg", "lena.jpg"}) {
    fs::copy_file(jpeg, ged / "photos" / name);
  }
  fs::copy_file(jpeg, folder / "outside.jpg");
  fs::copy_file(jpeg, media / "Ruth Wedding.JPG");
  std::string carl;
  for (int i = 1; i <= 6; ++i) {
    carl += "1 OBJE\n2 FILE photos/p" + std::to_string(i) + ".jpg\n2 FORM jpeg\n" +
            (i == 2 ? "2 _PRIM Y\n" : "");
  }
  testing::WriteFile(ged / "media551.ged",
                     testing::Gedcom("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                                     "1 CHAR UTF-8\n"
                                     "0 @I1@ INDI\n1 NAME Ruth /Ames/\n1 BIRT\n2 DATE 1 MAY 1880\n"
                                     "1 FAMS @F1@\n"
                                     "1 OBJE\n2 FILE photos\\ruth one.jpg\n3 FORM jpg\n"
                                     "1 OBJE @M1@\n"
                                     "1 OBJE\n2 FILE http://example.org/ruth.jpg\n3 FORM jpg\n"
                                     "1 OBJE\n2 FILE ..\\outside.jpg\n3 FORM jpg\n"
                                     "1 OBJE\n2 FILE gone.jpg\n3 FORM jpg\n"
                                     "1 OBJE\n2 FILE notes.txt\n"
                                     "0 @I2@ INDI\n1 NAME Carl /Ames/\n1 BIRT\n2 DATE 1878\n"
                                     "1 FAMS @F1@\n" +
                                     carl +
                                     "0 @I3@ INDI\n1 NAME Lena /Ames/\n1 BIRT\n2 DATE 1990\n"
                                     "1 OBJE\n2 FILE photos/lena.jpg\n"
                                     "0 @M1@ OBJE\n1 FILE C:\\FTM\\Media\\Ruth Wedding.JPG\n"
                                     "2 FORM jpg\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
                                     "0 TRLR\n"));
  const Outcome run = Shell(
      Kinweave("--check --first none --privacy --privacy-year 1930 --media-photos --media-dir " +
               media.string() + " --program-dir " + (folder / "program").string() + " " +
               (ged / "media551.ged").string()));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ProblemLines(run.out), "");
  const fs::path site = folder / "program" / "kwvout";
  const std::string ruth = testing::ReadFile(site / "ruth_one.htm");
  EXPECT_NE(ruth.find("\"ruth_one.jpg\""), std::string::npos) << ruth;
  EXPECT_NE(ruth.find("\"Ruth_Wedding.JPG\""), std::string::npos) << ruth;
  EXPECT_TRUE(fs::exists(site / "Ruth_Wedding.JPG"));
  EXPECT_FALSE(fs::exists(site / "outside.jpg"));
  EXPECT_FALSE(fs::exists(site / "lena.jpg")) << "Lena is living";
  const std::string carlPage = testing::ReadFile(site / "p1.htm");
  for (int i = 1; i <= 6; ++i) {
    const std::string image = "\"p" + std::to_string(i) + ".jpg\"";
    EXPECT_NE(carlPage.find(image), std::string::npos) << image;
  }
  EXPECT_NE(AllPages(site).find("<IMG SRC=\"p2.jpg\" HEIGHT=40"), std::string::npos)
      << "the primary picture is the thumbnail";
  EXPECT_NE(run.out.find("2 pictures that the GEDCOM file links were not found: "
                         "..\\outside.jpg, gone.jpg"),
            std::string::npos)
      << run.out;
}

// A GEDZIP archive with its GEDCOM file after its pictures, one name percent-encoded in
// the file, and one entry whose path leaves the archive: the site gets the pictures,
// nothing is unpacked beside the archive, and the leaving entry is refused.
TEST(Gedcom7Sites, GedzipArchiveWithPictures) {
  TempFolder folder;
  const std::string jpeg =
      testing::ReadFile(fs::path(KINWEAVE_EXAMPLES) / "photos" / "margaret.jpg");
  const std::string gedcom = testing::Gedcom(
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n"
      "0 @I1@ INDI\n1 NAME Nora /Quill/\n1 BIRT\n2 DATE 2 FEB 1901\n1 FAMS @F1@\n"
      "1 OBJE @O1@\n1 OBJE @O2@\n2 _PRIM Y\n1 OBJE @O3@\n"
      "0 @I2@ INDI\n1 NAME Ole /Quill/\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
      "0 @O1@ OBJE\n1 FILE media/nora.jpg\n2 FORM image/jpeg\n"
      "0 @O2@ OBJE\n1 FILE media/nora%20older.jpg\n2 FORM image/jpeg\n"
      "0 @O3@ OBJE\n1 FILE ../evil.jpg\n2 FORM image/jpeg\n0 TRLR\n");
  testing::WriteZip(folder / "family.gdz", {{"media/nora.jpg", jpeg},
                                            {"media/nora older.jpg", jpeg},
                                            {"../evil.jpg", jpeg},
                                            {"gedcom.ged", gedcom}});
  fs::create_directories(folder / "program");
  const Outcome run =
      Shell(Kinweave("--check --first none --media-photos --program-dir " +
                     (folder / "program").string() + " " + (folder / "family.gdz").string()));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ProblemLines(run.out), "");
  const fs::path site = folder / "program" / "kwvout";
  const std::string page = testing::ReadFile(site / "nora.htm");
  EXPECT_NE(page.find("\"nora_older.jpg\""), std::string::npos) << page;
  EXPECT_EQ(testing::ReadFile(site / "nora_older.jpg"), jpeg);
  EXPECT_NE(AllPages(site).find("<IMG SRC=\"nora_older.jpg\" HEIGHT=40"), std::string::npos);
  EXPECT_FALSE(fs::exists(site / "evil.jpg"));
  EXPECT_FALSE(fs::exists(folder / "evil.jpg"));
  EXPECT_FALSE(fs::exists(folder / "media"));
  EXPECT_NE(run.out.find("1 picture that the GEDCOM file links was not found: ../evil.jpg"),
            std::string::npos)
      << run.out;
}

}  // namespace gedcom7

}  // namespace
}  // namespace kinweave
