#include "pages/photos/photo_steps.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gedcom/tables.h"
#include "pages/group/group_queries.h"
#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/outside_names.h"
#include "pages/photos/media_photos.h"
#include "pages/photos/photo_list.h"
#include "pages/photos/photo_queries.h"
#include "pages/photos/photo_state.h"
#include "pages/privacy/privacy_queries.h"
#include "pages/site_links.h"
#include "pages/style/style_queries.h"
#include "run/ascii_case.h"
#include "run/numeric_value.h"
#include "run/run.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

std::string MissingImageMessage(const std::string& stored) {
  return "photo image file  " + stored + "  is not in the same directory as KinWeave.exe";
}

std::string ListText(const Run& run) {
  const RunSettings& s = run.settings;
  if (s.PhotoListFile.empty()) return s.PhotoLinksText;
  std::ifstream in(s.PhotoListFile, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  return whole.str();  // a list that cannot be read is an empty one
}

// Whether every image of the entry names a plain image file; the refused names are
// reported.
bool ImagesAccepted(Run& run, const PhotoEntry& entry) {
  bool accepted = true;
  for (const std::string& image : entry.Images) {
    if (image.empty() || IsPlainImageName(run, ImageFileName(image))) continue;
    run.ui.ShowMessage(MessageKind::Notice, MissingImageMessage(image));
    accepted = false;
  }
  return accepted;
}

void CopyPublishedImages(Run& run, PhotoState& photos) {
  for (const PhotoEntry& entry : photos.entries) {
    if (!entry.Published() || entry.fromMedia) continue;  // media pictures are copied when matched
    for (const std::string& image : entry.Images) {
      if (image.empty()) continue;
      const std::string file = ImageFileName(image);
      const fs::path source = run.programFolder / file;
      std::error_code error;
      if (fs::is_regular_file(source, error)) {
        fs::copy_file(source, run.OutputDirectory() / file, fs::copy_options::overwrite_existing,
                      error);
      } else {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
      }
      if (error) run.ui.ShowMessage(MessageKind::Notice, MissingImageMessage(image));
    }
  }
}

bool Matches(const PhotoEntry& entry, const CurrentRecord& c) {
  return entry.listed && !entry.fromMedia && EqualNoCase(entry.Surname, c.Surname) &&
         EqualNoCase(entry.MiddleName, c.GivenName2) &&
         EqualNoCase(entry.FirstName, c.GivenName1) &&
         (entry.BirthYear.empty() || entry.BirthYear == c.BirthYear);
}

// The column (1 to 5) of the entry's last image written with "$"; 0 for none.
int ThumbnailColumn(const PhotoEntry& entry) {
  int column = 0;
  for (std::size_t i = 0; i < entry.Images.size(); ++i) {
    if (entry.Images[i].find('$') != std::string::npos) column = static_cast<int>(i) + 1;
  }
  return column;
}

constexpr std::string_view kPageHead =
    "<!DOCTYPE HTML>\n<HTML LANG=\"en\"><HEAD><META HTTP-EQUIV=\"Content-Type\" "
    "CONTENT=\"text/html; charset=UTF-8\"><META NAME=\"viewport\" CONTENT=\"width=device-width, "
    "initial-scale=1\"><TITLE>Photos of {name}</TITLE><STYLE>"
    "body{margin:0;padding:1em;color:#222;font:15px/1.4 \"Segoe UI\",Helvetica,Arial,sans-serif}"
    "a{color:#1a4f8b}a:visited{color:#5b3f86}"
    ".nav{max-width:60em;margin:0 auto .6em;font-size:.9em}"
    "body>center:first-of-type{font:bold 1.5em/1.25 Georgia,\"Times New Roman\",serif}"
    "body>center:first-of-type a:not([href]){color:inherit;text-decoration:none}"
    "img{max-width:100%;height:auto;vertical-align:top;margin:.3em 0;"
    "box-shadow:0 1px 4px rgba(0,0,0,.25)}"
    "body>center:last-of-type{max-width:60em;margin:1em auto 0;padding-top:.6em;font-size:.9em;"
    "border-top:1px solid #b8ad9e}"
    "@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}"
    "img{box-shadow:none}}"
    "</STYLE></HEAD>\n";

std::string Attribute(std::string_view name, const std::string& value) {
  return value.empty() ? "" : " " + std::string(name) + "=\"" + value + "\"";
}

// An image with an ALT that tells it from the person's other pictures.
std::string ImageTag(const std::string& image, const std::string& name, std::size_t number,
                     std::size_t count) {
  const std::string which =
      count > 1 ? " (" + std::to_string(number) + " of " + std::to_string(count) + ")" : "";
  return "<IMG SRC =\"" + EncodeText(ImageFileName(image)) + "\" ALT=\"Photo of " + name + which +
         "\">";
}

// The name as the page's heading, linked to the family section the person's index entry
// leads to (an anchor without a target when there is none).
std::string NameHeading(const Run& run, const GroupState& group, const std::string& name) {
  const long family = LinkedFamilyOf(run, group, run.current.CurrentPerson);
  const std::string href =
      family != 0 ? " HREF=\"" + GroupPageLink(family, run.PageExtension) + "\"" : "";
  return "<A" + href + " TITLE=\"Family of " + name + "\">" + name + "</A>";
}

// The page: the name, the first image, then the others side by side or stacked, and the
// link to the index.
std::string PhotoPageText(const Run& run, const GroupState& group, const StyleState& style,
                          const PhotoEntry& entry) {
  const std::string name = EncodeText(run.current.DisplayName);
  const std::string index = MasterIndexPageName(run.PageExtension);
  std::string head(kPageHead);
  head.replace(head.find("{name}"), 6, name);
  std::string page = head + "<BODY" + Attribute("BACKGROUND", PhotoBackgroundImage(style)) +
                     Attribute("BGCOLOR", PhotoBackgroundColour(style)) + ">\n<DIV CLASS=\"nav\">" +
                     "<A HREF=\"" + index + "\">Index</A>" + SearchLink(run) + "</DIV>\n<CENTER>" +
                     NameHeading(run, group, name) + "<BR><BR></CENTER><CENTER>";
  std::vector<std::string> images(entry.Images.begin(), entry.Images.end());
  images.insert(images.end(), entry.moreImages.begin(), entry.moreImages.end());
  std::erase_if(images, [](const std::string& image) { return image.empty(); });
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (i > 0) page += run.settings.PhotoVertical ? "</CENTER><BR><CENTER>" : "&nbsp;&nbsp;&nbsp;";
    page += ImageTag(images[i], name, i + 1, images.size());
  }
  return page + "</CENTER><BR><CENTER><A HREF=\"" + index + "\">Index</A></CENTER></BODY></HTML>";
}

}  // namespace

void ReadPhotoList(Run& run, PhotoState& photos) {
  photos.entries = ParsePhotoList(ListText(run));
  for (PhotoEntry& entry : photos.entries) {
    if (!entry.listed) continue;
    // An entry without images has nothing to show; one with a refused name is dropped.
    if (entry.Images[0].empty() || !ImagesAccepted(run, entry)) entry.listed = false;
  }
  NamePhotoPages(photos.entries, photos.pageBases);
  // Pictures from the GEDCOM file's media links take no name of a listed image.
  for (const PhotoEntry& entry : photos.entries) {
    for (const std::string& image : entry.Images) {
      if (!image.empty()) photos.imageNames.insert(LowerAscii(ImageFileName(image)));
    }
  }
}

void CopyPhotoImages(Run& run, PhotoState& photos) {
  if (!run.settings.CheckPrivacy) CopyPublishedImages(run, photos);
}

void CopyMatchedPhotoImages(Run& run, PhotoState& photos) {
  if (run.settings.CheckPrivacy) CopyPublishedImages(run, photos);
}

namespace {

// The list entry that the current individual matches, marking who matched it; nullptr
// when none does or the individual is private.
const PhotoEntry* MatchPhotoList(Run& run, PhotoState& photos, const PrivacyState& privacy) {
  const RunSettings& s = run.settings;
  std::vector<PhotoEntry>& entries = photos.entries;
  const CurrentRecord& c = run.current;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PhotoEntry& entry = entries[i];
    if (!Matches(entry, c)) continue;
    if (IsPrivate(privacy, c.CurrentPerson)) {
      entry.matchedPrivate = true;  // and every later entry that names the same person
      continue;
    }
    entry.matchedPublic = true;
    if (!s.PhotoLinksEnable) return nullptr;
    photos.PhotoRow[c.CurrentPerson] = ToLong(static_cast<long long>(i) + 1);
    photos.ThumbColumn[c.CurrentPerson] = static_cast<Integer>(ThumbnailColumn(entry));
    return &entry;
  }
  return nullptr;
}

}  // namespace

void PhotoArray(Run& run, PhotoState& photos, const PrivacyState& privacy) {
  const RunSettings& s = run.settings;
  if (!s.PhotoLinksEnable && !s.CheckPrivacy) return;
  const PhotoEntry* listed = MatchPhotoList(run, photos, privacy);
  if (s.MediaPhotos && s.PhotoLinksEnable && !IsPrivate(privacy, run.current.CurrentPerson)) {
    AddMediaPhotos(run, photos, listed);
  }
}

void PhotoPageGen(Run& run, const PhotoState& photos, const GroupState& group,
                  const StyleState& style) {
  const PhotoEntry* entry = PhotoEntryOf(photos, run.current.CurrentPerson);
  if (entry == nullptr) return;
  run.pages.Write(entry->pageBase + run.PageExtension, PhotoPageText(run, group, style, *entry));
}

}  // namespace kinweave
