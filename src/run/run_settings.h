#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kinweave {

// Every user option of a run. Fields are named after the controls they come from.
struct RunSettings {
  // Main window
  std::string Banner, EmailAddr, HomePage;
  std::string IndexBackground, GroupBackground, TreeBackground;
  std::string FirstNameText, MiddleNameText, LastNameText;  // tree 1 root
  bool HtmlExt = false;
  std::string Charset;  // the GEDCOM file's character set when given; empty: detected
  bool CheckNote = false;
  bool CheckSour = false;
  bool CheckSearch = false;            // the search page
  std::filesystem::path GedcomFolder;  // the folder list
  std::string FileSelected;            // the chosen file name; empty: no file selected

  // Tree root dialog: style, background picture and the roots of trees 2..4 (index 2..4)
  bool Classic = false, Compact = false, Vertical = false;
  bool LargeTree = false, Tree1 = false, Tree2 = false, Tree3 = false, Tree4 = false;
  std::array<std::string, 5> RootFirstName, RootMiddleName, RootLastName;

  // Family group dialog
  bool CheckDescTree = false;
  bool GedcomStatsCheck = false;
  bool NoAgeStats = false;
  bool MapUSA = false;
  bool MapEuro = false;

  // Photo dialog
  bool PhotoLinksEnable = false, PhotoVertical = false, CompactThumb = false;
  std::filesystem::path PhotoListFile;  // a link list to use instead of the saved Kwvphoto.txt
  std::string PhotoLinksText;           // the list as the dialog's text box held it at OK
  bool MediaPhotos = false;             // pictures from the GEDCOM file's OBJE links too
  std::filesystem::path MediaDir;  // where linked pictures are looked for besides the file's folder

  // Privacy dialog
  bool CheckPrivacy = false, CheckInitials = false;
  bool OptionPrivate = false, OptionBlank = false, OptionLiving = false;
  std::string TextBirthYear;
  std::vector<std::string> PrivacyNames;  // "first,middle,last" entries, 50 at most
  // Where the privacy report goes (outside the output folder); empty: no report.
  std::filesystem::path PrivacyReportFile;
};

inline constexpr std::size_t kMaxPrivacyNames = 50;

// rootindiv.txt: twelve names each followed by CR, then CR LF. Saving writes the file whole
// or fails with RunAbort naming it and the cause.
void SaveRootNames(const RunSettings& settings, const std::filesystem::path& programFolder);
void LoadRootNames(RunSettings& settings, const std::filesystem::path& programFolder);

// Kwvphoto.txt: the photo list text exactly as typed, followed by CR LF. Saving writes the
// file whole and returns empty, or what kept it from being written (the old file stays);
// recalling leaves the text alone when the file cannot be read.
std::string SavePhotoLinks(const std::string& text, const std::filesystem::path& programFolder);
bool RecallPhotoLinks(std::string& text, const std::filesystem::path& programFolder);

}  // namespace kinweave
