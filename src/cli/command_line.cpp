/*
 * Turns the program's argument list into a CommandLine and later onto RunSettings. Parsing does
 * all checks up front: each value is tested as it is read and any bad one throws UsageError, so
 * nothing touches the settings until parsing succeeds. Options that only switch a field on live in
 * one table. Options that take a value live in another table, whose entries check the value and
 * return a closure. These closures are queued in CommandLine::overrides, and ApplyCommandLine
 * later runs them in argument order over the settings restored at start-up, then records the
 * GEDCOM file's folder and name.
 */
#include "cli/command_line.h"

#include <fstream>
#include <map>
#include <optional>

#include "gedcom/tables.h"
#include "gedcom/text_decoder.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

using Setter = std::function<void(RunSettings&)>;

// The three name parts of one tree root, kept apart so TreeRoot can copy them into the per-tree
// arrays.
struct RootTriple {
  std::string first, middle, last;
};

// "F,M,L": missing parts are empty.
RootTriple SplitRootName(const std::string& value) {
  RootTriple root;
  // Pointers to the three fields let the loop fill first, middle and last in order with one body.
  std::string* parts[] = {&root.first, &root.middle, &root.last};
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    // Only the first two parts end at a comma; the last part takes the rest. For example,
    // "John,,Smith,Jr" gives first "John" (comma at 4, start 5), middle "" (comma at 5, start 6)
    // and last "Smith,Jr". The value "John" breaks after the first part, leaving middle and last
    // empty.
    const std::size_t comma = i < 2 ? value.find(',', start) : std::string::npos;
    *parts[i] = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return root;
}

// Accepts ASCII digits only. An empty string, a sign, a space or a decimal point fails. The length
// is not limited.
bool IsWholeNumber(const std::string& value) {
  if (value.empty()) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Checks run in this order so the message names the first thing wrong: missing, a folder, not a
// regular file, then not openable. The error_code overloads keep filesystem errors from throwing;
// an error makes exists report false, so it reads as "not found".
void RequireReadableFile(const fs::path& path, const std::string& what) {
  std::error_code error;
  if (!fs::exists(path, error)) throw UsageError(what + " not found: " + path.string());
  if (fs::is_directory(path, error)) throw UsageError(what + " is a folder: " + path.string());
  if (!fs::is_regular_file(path, error)) {  // a FIFO or a device: opening it could hang
    throw UsageError(what + " is not a regular file: " + path.string());
  }
  // Opened only to prove it can be read; the stream closes when the function returns.
  std::ifstream probe(path, std::ios::binary);
  if (!probe) throw UsageError(what + " cannot be read: " + path.string());
}

// The returned closure can only set the field to true, so no flag option can switch a setting off
// that start-up restored as on.
Setter Flag(bool RunSettings::*field) {
  return [field](RunSettings& s) { s.*field = true; };
}

// The value is captured by copy, so the closure stays usable after the argument vector is gone.
Setter Text(std::string RunSettings::*field, std::string value) {
  return [field, value](RunSettings& s) { s.*field = value; };
}

// The name is split once, at parse time, and the closure writes index tree of the three root-name
// arrays; only trees 2, 3 and 4 reach here.
Setter TreeRoot(int tree, const std::string& value) {
  const RootTriple root = SplitRootName(value);
  return [tree, root](RunSettings& s) {
    s.RootFirstName[tree] = root.first;
    s.RootMiddleName[tree] = root.middle;
    s.RootLastName[tree] = root.last;
  };
}

// An unknown style fails while parsing rather than when settings are applied. The closure clears
// all three style fields before setting the chosen one, so exactly one stays on whatever start-up
// restored. If the option is repeated, the last one wins.
Setter Style(const std::string& value) {
  static const std::map<std::string, bool RunSettings::*> kStyles = {
      {"classic", &RunSettings::Classic},
      {"compact", &RunSettings::Compact},
      {"vertical", &RunSettings::Vertical}};
  const auto style = kStyles.find(value);
  if (style == kStyles.end()) {
    throw UsageError("--style must be classic, compact or vertical, not '" + value + "'");
  }
  return [chosen = style->second](RunSettings& s) {
    s.Classic = s.Compact = s.Vertical = false;
    s.*chosen = true;
  };
}

// Works like Style over the five picture fields: unknown names throw at parse time, and applying
// clears all five and sets one.
Setter TreePicture(const std::string& value) {
  static const std::map<std::string, bool RunSettings::*> kPictures = {
      {"tbg", &RunSettings::LargeTree},
      {"tree1", &RunSettings::Tree1},
      {"tree2", &RunSettings::Tree2},
      {"tree3", &RunSettings::Tree3},
      {"tree4", &RunSettings::Tree4}};
  const auto picture = kPictures.find(value);
  if (picture == kPictures.end()) {
    throw UsageError("--tree-picture must be tbg, tree1, tree2, tree3 or tree4, not '" + value +
                     "'");
  }
  return [chosen = picture->second](RunSettings& s) {
    s.LargeTree = s.Tree1 = s.Tree2 = s.Tree3 = s.Tree4 = false;
    s.*chosen = true;
  };
}

// Same clear-then-set scheme over the three replacement texts. Choosing one also turns privacy on.
Setter PrivacyText(const std::string& value) {
  static const std::map<std::string, bool RunSettings::*> kTexts = {
      {"private", &RunSettings::OptionPrivate},
      {"living", &RunSettings::OptionLiving},
      {"blank", &RunSettings::OptionBlank}};
  const auto text = kTexts.find(value);
  if (text == kTexts.end()) {
    throw UsageError("--privacy-text must be private, living or blank, not '" + value + "'");
  }
  return [chosen = text->second](RunSettings& s) {
    s.OptionPrivate = s.OptionLiving = s.OptionBlank = false;
    s.*chosen = true;
    s.CheckPrivacy = true;
  };
}

using ValueOption = std::function<Setter(const std::string&)>;

// A function-local static, built on first use. Keys match the whole argument, so "--notes=x" is
// not a flag. It then splits to "--notes", which is not a value option, and fails as an unknown
// option.
const std::map<std::string, Setter>& FlagOptions() {
  static const std::map<std::string, Setter> kFlags = {
      {"--notes", Flag(&RunSettings::CheckNote)},
      {"--sources", Flag(&RunSettings::CheckSour)},
      {"--html-ext", Flag(&RunSettings::HtmlExt)},
      {"--search", Flag(&RunSettings::CheckSearch)},
      {"--desc-tree", Flag(&RunSettings::CheckDescTree)},
      {"--stats", Flag(&RunSettings::GedcomStatsCheck)},
      {"--no-age-stats", Flag(&RunSettings::NoAgeStats)},
      {"--map-usa", Flag(&RunSettings::MapUSA)},
      {"--map-europe", Flag(&RunSettings::MapEuro)},
      {"--photo-links", Flag(&RunSettings::PhotoLinksEnable)},
      {"--stack-photos", Flag(&RunSettings::PhotoVertical)},
      {"--compact-thumbs", Flag(&RunSettings::CompactThumb)},
      {"--media-photos",
       [](RunSettings& s) {
         s.MediaPhotos = true;
         s.PhotoLinksEnable = true;  // the pictures are linked like the list's
       }},
      {"--privacy", Flag(&RunSettings::CheckPrivacy)},
      {"--initials",
       [](RunSettings& s) {
         s.CheckInitials = true;
         s.CheckPrivacy = true;  // a privacy option given alone turns privacy on
       }},
  };
  return kFlags;
}

// Each entry receives the raw value, runs any check that can fail right away, and returns the
// Setter that will later change the settings.
const std::map<std::string, ValueOption>& ValueOptions() {
  static const std::map<std::string, ValueOption> kValues = {
      {"--first", [](const std::string& v) { return Text(&RunSettings::FirstNameText, v); }},
      {"--middle", [](const std::string& v) { return Text(&RunSettings::MiddleNameText, v); }},
      {"--last", [](const std::string& v) { return Text(&RunSettings::LastNameText, v); }},
      {"--tree2", [](const std::string& v) { return TreeRoot(2, v); }},
      {"--tree3", [](const std::string& v) { return TreeRoot(3, v); }},
      {"--tree4", [](const std::string& v) { return TreeRoot(4, v); }},
      {"--style", Style},
      {"--tree-picture", TreePicture},
      {"--banner", [](const std::string& v) { return Text(&RunSettings::Banner, v); }},
      {"--email", [](const std::string& v) { return Text(&RunSettings::EmailAddr, v); }},
      {"--home-page", [](const std::string& v) { return Text(&RunSettings::HomePage, v); }},
      {"--index-background",
       [](const std::string& v) { return Text(&RunSettings::IndexBackground, v); }},
      {"--group-background",
       [](const std::string& v) { return Text(&RunSettings::GroupBackground, v); }},
      {"--tree-background",
       [](const std::string& v) { return Text(&RunSettings::TreeBackground, v); }},
      {"--photos",
       [](const std::string& v) -> Setter {
         // The file is checked now, and its path is made absolute against the current directory at
         // parse time.
         RequireReadableFile(v, "photo list");
         return [file = fs::absolute(v)](RunSettings& s) { s.PhotoListFile = file; };
       }},
      {"--media-dir",
       [](const std::string& v) -> Setter {
         // The folder must exist when the line is parsed; its absolute path is what gets stored.
         if (!fs::is_directory(v)) throw UsageError("--media-dir: no folder '" + v + "'");
         return [dir = fs::absolute(v)](RunSettings& s) { s.MediaDir = dir; };
       }},
      {"--privacy-year",
       [](const std::string& v) -> Setter {
         // Only digits pass, so "1900" is accepted while "-5", "19a0" and "" are rejected. The
         // year is still stored as text.
         if (!IsWholeNumber(v)) throw UsageError("--privacy-year must be a year, not '" + v + "'");
         return [v](RunSettings& s) {
           s.TextBirthYear = v;
           s.CheckPrivacy = true;
         };
       }},
      {"--privacy-text", PrivacyText},
      {"--privacy-report",
       [](const std::string& v) -> Setter {
         // Catches "--privacy-report=", the only way this option can get an empty value. The path
         // is stored absolute and normalised.
         if (v.empty()) throw UsageError("--privacy-report needs a file name");
         return [file = fs::absolute(v).lexically_normal()](RunSettings& s) {
           s.PrivacyReportFile = file;
           s.CheckPrivacy = true;
         };
       }},
      {"--charset",
       [](const std::string& v) -> Setter {
         // Whether a name is known is left to CharsetNamed; the value is stored as typed.
         if (!CharsetNamed(v)) {
           throw UsageError(
               "--charset must be UTF-8, UTF-16, UTF-16BE, ANSEL, ANSI, IBMPC or "
               "MACINTOSH, not '" +
               v + "'");
         }
         return Text(&RunSettings::Charset, v);
       }},
      {"--living",
       [](const std::string& v) -> Setter {
         return [v](RunSettings& s) {
           // Each --living adds one entry rather than replacing earlier ones; ParseCommandLine
           // caps how many may be given.
           s.PrivacyNames.push_back(v);
           s.CheckPrivacy = true;
         };
       }},
  };
  return kValues;
}

}  // namespace

// Walks the arguments once. Options that concern the run itself set CommandLine fields directly,
// and every other option adds a Setter. The positional arguments are checked at the end, depending
// on the action chosen.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> files;
  std::size_t livingNames = 0;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Anything that is not an option counts as a file: arguments after "--", an empty argument, a
    // lone "-", and any word without a leading dash.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help and version return at once. Arguments after them are never examined, though earlier
    // ones have already been checked.
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--quiet") {
      line.quiet = true;
      continue;
    }
    if (arg == "--check") {
      line.check = true;
      continue;
    }
    // Flags are looked up before any '=' split, so a flag cannot take a "=value" form.
    if (const auto flag = FlagOptions().find(arg); flag != FlagOptions().end()) {
      line.overrides.push_back(flag->second);
      continue;
    }
    std::optional<std::string> value;
    // The split is at the first '=', so "--banner=a=b" gives option "--banner" with value "a=b".
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    // --program-dir and --check-site are handled here, outside ValueOptions, because they set
    // CommandLine fields rather than RunSettings.
    const bool known =
        arg == "--program-dir" || arg == "--check-site" || ValueOptions().count(arg) != 0;
    if (!known) throw UsageError("unknown option " + arg);
    if (!value) {
      // The next argument is taken as the value even if it starts with a dash, so "--banner
      // --notes" sets the banner to "--notes".
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      value = args[++i];
    }
    if (arg == "--program-dir") {
      line.programDir = *value;
      continue;
    }
    if (arg == "--check-site") {
      line.action = CommandLine::Action::CheckSite;
      line.checkFolder = *value;
      continue;
    }
    // Counted before the Setter is built, so the argument that pushes the count past
    // kMaxPrivacyNames fails before it is stored.
    if (arg == "--living" && ++livingNames > kMaxPrivacyNames) {
      throw UsageError("--living may be given 50 times at most");
    }
    // at() cannot miss here, since known was checked above. The factory may still throw UsageError
    // on a bad value.
    line.overrides.push_back(ValueOptions().at(arg)(*value));
  }
  // A site check reads no GEDCOM file, so any positional argument is an error, and gedcom stays
  // empty. If --check-site is repeated, the last folder wins.
  if (line.action == CommandLine::Action::CheckSite) {
    if (!files.empty()) throw UsageError("--check-site reads no GEDCOM file: " + files[0]);
    std::error_code error;
    if (!fs::is_directory(line.checkFolder, error)) {
      throw UsageError("--check-site needs a folder: " + line.checkFolder.string());
    }
    return line;
  }
  // A run needs exactly one positional argument; the message names the first extra one.
  if (files.empty()) throw UsageError("no GEDCOM file given");
  if (files.size() > 1) throw UsageError("more than one GEDCOM file given: " + files[1]);
  line.gedcom = files[0];
  RequireReadableFile(line.gedcom, "GEDCOM file");
  return line;
}

// Setters run in argument order, so a later option for the same field wins. For example, "--style
// classic --style vertical" leaves Vertical on. The GEDCOM path is made absolute against the
// current directory at call time and split into folder and file name.
void ApplyCommandLine(const CommandLine& line, RunSettings& settings) {
  for (const auto& apply : line.overrides) apply(settings);
  const fs::path gedcom = fs::absolute(line.gedcom).lexically_normal();
  settings.GedcomFolder = gedcom.parent_path();
  settings.FileSelected = gedcom.filename().string();
}

// The raw string keeps the help text's line breaks and indentation exactly as printed.
std::string UsageText() {
  return R"(Usage: kinweave [options] FILE.ged
       kinweave --check-site DIR

Turns a GEDCOM file into a static web site in DIR/kwvout.

  --program-dir DIR          program folder with the support files (default: current
                             directory); the site goes to DIR/kwvout
  --first T --middle T --last T
                             tree 1 root; a birth year may follow the last name, as in
                             Smith(1867); omitted: the names stored in rootindiv.txt;
                             --first none: no tree pages
  --tree2 F,M,L --tree3 F,M,L --tree4 F,M,L
                             roots of trees 2-4 (omitted: the stored names)
  --style classic|compact|vertical
                             tree style (default compact)
  --tree-picture tbg|tree1|tree2|tree3|tree4
                             tree background picture (default tbg)
  --banner T --email A --home-page URL
                             banner, e-mail and home page links (omitted: the values
                             stored in the templates)
  --index-background X --group-background X --tree-background X
                             page backgrounds: a colour name or a picture file in the
                             program folder
  --notes                    note pages
  --sources                  source pages
  --html-ext                 pages end in .html instead of .htm
  --search                   a search page that finds any person as the visitor types
  --charset NAME             the GEDCOM file's character set, when its header is wrong:
                             UTF-8, UTF-16, UTF-16BE, ANSEL, ANSI (Windows-1252), IBMPC
                             (code page 437) or MACINTOSH; otherwise it is detected
  --desc-tree                family group pages as descendant trees
  --stats                    name and age statistics page
  --no-age-stats             leave the age statistics out
  --map-usa --map-europe     birth density map pages
  --photos FILE              photo link list (in the Kwvphoto.txt format)
  --photo-links              link photos from the pages
  --stack-photos             stack photos vertically on photo pages
  --compact-thumbs           photo thumbnails on Compact tree pages
  --media-photos             photos from the pictures (JPEG, GIF, PNG) that the GEDCOM
                             file's OBJE links name, after the photo list's; implies
                             --photo-links
  --media-dir DIR            where linked pictures are looked for besides the GEDCOM
                             file's folder; absolute paths by their base name
  --privacy                  hide the birth data, notes and sources of living people:
                             people without any death, burial or cremation record
                             born in or after the privacy year (no year given: all of
                             them), and everyone on the --living list. A missing birth
                             year is estimated, in this order, from the christening,
                             baptism or adult christening; the marriage year less 20; a
                             spouse's birth year; the eldest child's birth year less 20;
                             a parent's birth year plus 20. Estimates of relatives count
                             too, repeated until nothing changes. The other privacy
                             options turn privacy on as well
  --privacy-year Y           born in or after Y counts as living
  --privacy-text private|living|blank
                             what replaces hidden data (default private)
  --initials                 reduce the given names of living people to initials
  --living F,M,L             a person to treat as living (repeatable, 50 at most):
                             first name, middle name and surname separated by commas,
                             as in "John,Henry,Smith" or "John,,Smith"; letter case is
                             ignored and an empty part, of the entry or of the person's
                             name, matches any. An entry that matches nobody ends the
                             run (exit 1) with the nearest names of the file
  --privacy-report FILE      write a plain-text report to FILE (outside the output
                             folder): everyone treated as living and why, then every
                             place on the site where a living person's birth, marriage
                             or note data stand beside the person's name; exit 5 when
                             it finds any
  --check                    after writing the site, check it: every local link,
                             anchor and image, leftover placeholders, script in
                             pages; problems go to stderr
  --check-site DIR           check an existing site folder; no GEDCOM file is read
  --quiet                    no progress bar, no read line and no final message
  --help                     this text
  --version                  the program's version

Exit status: 0 site written (or checked clean); 1 run aborted (the output folder is
emptied); 2 bad usage; 3 run stopped without a site (tree 1 root not found); 4 the site
was written but the check found problems; 5 the site was written but the privacy report
found private data on it (5 outranks 4).
)";
}

}  // namespace kinweave
