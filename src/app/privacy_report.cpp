/*
 * Writes the privacy report: the people treated as living with their reasons, then each place on
 * the generated site where a private value appears beside its owner's name. ReportBuilder lists
 * the private people in file order. It feeds PrivateDataScan every shown person's names and
 * anchor, together with private births, marriages and withheld note lines. It then reads each
 * regular file of the output folder in name order and turns every hit into a report line.
 * PrivacyReportPathProblem checks whether a chosen report location lies inside the published
 * folder.
 */
#include "app/privacy_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "app/family_states.h"
#include "app/privacy_scan.h"
#include "gedcom/tables.h"
#include "gedcom/year_window.h"
#include "pages/notes/note_queries.h"
#include "pages/privacy/privacy_state.h"
#include "pages/privacy/privacy_steps.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

// Labels are matched by position among a shown person's birth values; AddBirth stops after six, so
// any further values are ignored.
constexpr const char* kBirthLabels[] = {"birth date",  "birth year",  "birth place",
                                        "birth place", "birth place", "birth place"};

// What each value of the scan is: its label, its text and whose it is.
struct ValueInfo {
  std::string label;
  std::string text;
};

class ReportBuilder {
 public:
  ReportBuilder(const Run& run, const FamilyStates& states)
      : run_(run), state_(states.privacy), notes_(states.notes) {}

  // People are taken in FileOrder, so both the list and the report follow the order of the GEDCOM
  // file.
  std::vector<long> PrivatePeople() const {
    std::vector<long> people;
    for (const Integer row : run_.personTable->FileOrder) {
      if (IsPrivate(state_, row)) people.push_back(row);
    }
    return people;
  }

  const PrivacyState::ShownPerson* Shown(long person) const {
    const auto shown = state_.shown.find(person);
    return shown == state_.shown.end() ? nullptr : &shown->second;
  }

  std::string NameOf(long person) const {
    const PrivacyState::ShownPerson* shown = Shown(person);
    // A person the pages do not show falls back to the name in the privacy state's persons table.
    return shown != nullptr ? shown->name : state_.persons[person].name;
  }

  // Every person's name in both orders; the private people's values and notes.
  void Prepare(const std::vector<long>& people) {
    // Each shown person is added by name as shown, by surname before given names, and by the page
    // anchor "iin" plus the number, so that the scan can tie a value to a person.
    for (const auto& [person, shown] : state_.shown) {
      namesakes_[Key(shown.name)].push_back(person);
      scan_.AddName(person, shown.name);
      scan_.AddName(person, shown.surname + " " + shown.given);
      scan_.AddAnchor(person, "iin" + std::to_string(person));
    }
    // Public marriages are noted before any value is added, because OwnersWithout consults them.
    NotePublicMarriages();
    for (const long person : people) AddBirth(person);
    AddMarriages();
    for (const WithheldNote& note : WithheldNotes(notes_)) AddNote(note);
  }

  std::vector<std::string> ScanSite(std::size_t& files) {
    std::vector<std::string> lines;
    std::vector<fs::path> pages;
    std::error_code error;
    // A folder that cannot be read gives an empty listing, and the report then states zero files.
    for (const fs::directory_entry& entry : fs::directory_iterator(run_.OutputDirectory(), error)) {
      std::error_code ignored;
      // Links and anything that is not a regular file are skipped.
      if (entry.is_symlink(ignored) || !entry.is_regular_file(ignored)) continue;
      pages.push_back(entry.path());
    }
    // Sorting puts the hits in file-name order, the same from run to run.
    std::sort(pages.begin(), pages.end());
    for (const fs::path& page : pages) {
      ++files;
      const std::string text = ReadWhole(page);
      for (const PrivateDataScan::Hit& hit : scan_.ScanPage(text)) {
        const ValueInfo& value = values_[hit.value];
        lines.push_back("  " + page.filename().string() + " line " + std::to_string(hit.line) +
                        ": " + value.label + " \"" + value.text + "\"" +
                        (hit.owner != 0 ? " beside " + NameOf(hit.owner) : ""));
      }
    }
    return lines;
  }

 private:
  static std::string ReadWhole(const fs::path& file) {
    std::string text;
    // O_NOFOLLOW refuses a symbolic link. A file that cannot be opened reads as empty text.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[65536];
    // Reads in 64 KiB blocks until end of file or an error; after an error, the text read so far
    // is kept.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
  }

  static std::string Key(const std::string& name) {
    std::string key;
    // Names that give the same ScanWords sequence share a key, and so count as namesakes.
    for (const std::uint64_t word : ScanWords(name)) key += std::to_string(word) + " ";
    return key;
  }

  // Whether the person's own published data (a listed person's death, a public person's
  // birth and death) hold the words.
  bool Publishes(long person, const std::vector<std::uint64_t>& words) const {
    const PrivacyState::ShownPerson* shown = Shown(person);
    if (shown == nullptr) return false;
    // Deaths count for every shown person; births and public marriages count only for a person who
    // is not private.
    std::vector<std::string> published = shown->death;
    if (!IsPrivate(state_, person)) {
      published.insert(published.end(), shown->birth.begin(), shown->birth.end());
      const auto marriages = publicMarriages_.find(person);
      if (marriages != publicMarriages_.end()) {
        published.insert(published.end(), marriages->second.begin(), marriages->second.end());
      }
    }
    // The words must occur as one unbroken run within a single published value.
    return std::any_of(published.begin(), published.end(),
                       [&](const std::string& data) { return Contains(ScanWords(data), words); });
  }

  // A value shown beside an owner's name is a leak unless the owner, or a person of the
  // same name, publishes the same words (the pages cannot tell namesakes apart).
  std::vector<long> OwnersWithout(const std::string& text, const std::vector<long>& candidates) {
    const std::vector<std::uint64_t> words = ScanWords(text);
    std::vector<long> owners;
    for (const long owner : candidates) {
      // 0 stands for no person and is never an owner.
      if (owner == 0) continue;
      bool published = Publishes(owner, words);
      if (const PrivacyState::ShownPerson* shown = Shown(owner); shown != nullptr) {
        const auto same = namesakes_.find(Key(shown->name));
        if (same != namesakes_.end()) {
          // Any namesake that publishes the words excuses the owner. A shown owner is always among
          // its own namesakes.
          for (const long namesake : same->second) published |= Publishes(namesake, words);
        }
      }
      if (!published) owners.push_back(owner);
    }
    return owners;
  }

  static bool Contains(const std::vector<std::uint64_t>& text,
                       const std::vector<std::uint64_t>& words) {
    // An empty word list never matches, so a value with no words is never excused as published.
    return !words.empty() &&
           std::search(text.begin(), text.end(), words.begin(), words.end()) != text.end();
  }

  void AddValue(const std::string& label, const std::string& text, std::vector<long> owners) {
    const std::size_t value = scan_.AddValue(text, std::move(owners));
    // SIZE_MAX from the scan means the value was not taken, and nothing is recorded.
    if (value == SIZE_MAX) return;
    // values_ is indexed by the scan's value number and grows as needed, so every hit can find its
    // label and text.
    if (values_.size() <= value) values_.resize(value + 1);
    values_[value] = {label, text};
  }

  void AddOwnedValue(const std::string& label, const std::string& text,
                     const std::vector<long>& candidates) {
    const std::vector<long> owners = OwnersWithout(text, candidates);
    // A value that every candidate owner already publishes is not watched for.
    if (!owners.empty()) AddValue(label, text, owners);
  }

  void AddBirth(long person) {
    const PrivacyState::ShownPerson* shown = Shown(person);
    if (shown == nullptr) return;
    for (std::size_t i = 0; i < shown->birth.size() && i < std::size(kBirthLabels); ++i) {
      AddOwnedValue(kBirthLabels[i], shown->birth[i], {person});
    }
  }

  // The marriages the pages show in full, by spouse.
  void NotePublicMarriages() {
    const FamilyTable& f = *run_.familyTable;
    for (const Integer family : f.FileOrder) {
      // If either spouse is private, the marriage is not public.
      const std::vector<long> spouses = {f.Husband[family], f.Wife[family]};
      if (IsPrivate(state_, spouses[0]) || IsPrivate(state_, spouses[1])) continue;
      for (const long spouse : spouses) {
        // Date and place are joined by a space into one published value per marriage.
        publicMarriages_[spouse].push_back(f.MarriageDate[family] + " " + f.MarriagePlace[family]);
      }
    }
  }

  void AddMarriages() {
    const FamilyTable& f = *run_.familyTable;
    const int latest = LatestYear(run_.runDate);
    for (const Integer family : f.FileOrder) {
      const std::vector<long> spouses = {f.Husband[family], f.Wife[family]};
      // Only marriages with at least one private spouse are watched, exactly the ones
      // NotePublicMarriages skips.
      if (!IsPrivate(state_, spouses[0]) && !IsPrivate(state_, spouses[1])) continue;
      const std::string& date = f.MarriageDate[family];
      AddOwnedValue("marriage date", date, spouses);
      // A year of 0 means none is usable, and then no year value is added.
      const int year = UsableYear(date, latest);
      if (year != 0) AddOwnedValue("marriage year", std::to_string(year), spouses);
      AddOwnedValue("marriage place", f.MarriagePlace[family], spouses);
    }
  }

  // Each line of a withheld note; a note record's lines count anywhere when they are long
  // enough to be its own words (four or more).
  void AddNote(const WithheldNote& note) {
    std::string text = note.text;
    // The search resumes at the replaced position; the single newline there cannot begin another
    // "<BR>".
    for (std::size_t at = text.find("<BR>"); at != std::string::npos; at = text.find("<BR>", at)) {
      text.replace(at, 4, "\n");
    }
    std::size_t start = 0;
    // The loop runs while start is at most the size, so a trailing newline yields one final empty
    // line. For example, "a\n" gives "a", then "" at start 2; start then becomes 3 and the loop
    // ends.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      if (note.person != 0) {
        AddOwnedValue("note", line, {note.person});
      } else if (ScanWords(line).size() >= 4) {
        AddValue("note record text", line, {});
      }
    }
  }

  const Run& run_;
  const PrivacyState& state_;
  const NoteState& notes_;
  PrivateDataScan scan_;
  std::vector<ValueInfo> values_;
  std::unordered_map<std::string, std::vector<long>> namesakes_;
  std::unordered_map<long, std::vector<std::string>> publicMarriages_;  // by spouse
};

// Writes the report, never through a symbolic link.
void WriteReportFile(const fs::path& file, const std::string& text) {
  // The mode 0644 applies only when the file is created. O_NOFOLLOW makes the open fail rather
  // than write through a link.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw RunAbort("Cannot write the privacy report " + file.string() + ".");
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    // A write that returns 0 or an error stops the loop; the size check below then reports the
    // failure after the descriptor is closed.
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  ::close(fd);
  if (done != text.size()) throw RunAbort("Cannot write the privacy report " + file.string() + ".");
}

}  // namespace

std::string PrivacyReportPathProblem(const fs::path& report, const fs::path& outputFolder) {
  std::error_code error;
  // The path is made absolute and lexically normalised, so the messages show the full path and the
  // comparison below works on whole components.
  const fs::path file = fs::absolute(report, error).lexically_normal();
  if (fs::is_symlink(file, error)) {
    return "The privacy report " + file.string() +
           " is a symbolic link; KinWeave does not write through links.";
  }
  if (fs::is_directory(file, error)) return "The privacy report " + file.string() + " is a folder.";
  // Both folders are canonicalised as far as they exist, so links and dot components resolve
  // before they are compared.
  const fs::path output = fs::weakly_canonical(fs::absolute(outputFolder, error), error);
  const fs::path parent = fs::weakly_canonical(file.parent_path(), error);
  const auto [outputEnd, parentAt] =
      std::mismatch(output.begin(), output.end(), parent.begin(), parent.end());
  // The report is inside when every component of the output folder begins the report's folder. For
  // example, an output of /a/site matches a report folder of /a/site or /a/site/x, but not
  // /a/site2, because components compare whole.
  if (outputEnd == output.end()) {
    return "The privacy report " + file.string() +
           " would lie inside the output folder, which is published; choose a file outside " +
           outputFolder.string() + ".";
  }
  // Empty text means there is no problem.
  return {};
}

PrivacyReport WritePrivacyReport(const Run& run, const FamilyStates& states) {
  ReportBuilder builder(run, states);
  const std::vector<long> people = builder.PrivatePeople();
  std::string report = "KinWeave privacy report for " + run.settings.FileSelected + "\n";
  const std::string& year = run.settings.TextBirthYear;
  report += "Privacy year: " + (year.empty() ? std::string("none") : year) + "\n\n";
  report += "Treated as living: " + std::to_string(people.size()) + "\n";
  for (const long person : people) {
    // A person beyond the end of the reasons list gets an empty reason.
    const std::string& reason = person < static_cast<long>(states.privacy.reasons.size())
                                    ? states.privacy.reasons[person]
                                    : std::string();
    report += "  " + builder.NameOf(person) + ": " + reason + "\n";
  }
  // Prepare must add every value before the scan; it runs after the people are listed.
  builder.Prepare(people);
  std::size_t files = 0;
  const std::vector<std::string> hits = builder.ScanSite(files);
  report +=
      "\nPrivate data on the site (a value beside its owner's name, in one entry, row, "
      "cell, title or note):\n";
  for (const std::string& hit : hits) report += hit + "\n";
  const std::string last = hits.empty()
                               ? "No private data found in " + std::to_string(files) + " files."
                               : "Private data found: " + std::to_string(hits.size()) +
                                     (hits.size() == 1 ? " hit" : " hits") + " in " +
                                     std::to_string(files) + " files.";
  report += last + "\n";
  // A write failure throws RunAbort, so no summary is returned for a report that was not written.
  WriteReportFile(fs::absolute(run.settings.PrivacyReportFile), report);
  return {last, static_cast<long>(hits.size())};
}

}  // namespace kinweave
