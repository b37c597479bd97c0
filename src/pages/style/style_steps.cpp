#include "pages/style/style_steps.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "pages/html_encoders.h"
#include "pages/output_names.h"
#include "pages/outside_names.h"
#include "pages/page_text.h"
#include "pages/style/style_queries.h"
#include "pages/style/style_state.h"
#include "run/ascii_case.h"
#include "run/char_refs.h"
#include "run/error_policy.h"
#include "run/program_file.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

struct BackgroundTemplate {
  int number;
  std::string_view defaultImage;
};

constexpr BackgroundTemplate kTreeTemplates[] = {{25, "bg.jpg"}, {36, "bg.jpg"}, {35, "bg.jpg"}};
constexpr BackgroundTemplate kGroupTemplates[] = {{26, "bggs.jpg"}, {61, "bgdt.jpg"}};
constexpr BackgroundTemplate kIndexTemplates[] = {{27, "bggs.jpg"}, {28, "bggs.jpg"}};

struct Colour {
  std::string_view name;
  std::string_view value;
};

constexpr Colour kColours[] = {
    {"blue", "#C0D9D9"}, {"brown", "#F5CCB0"},   {"goldenrod", "#EAEAAE"}, {"green", "#D8D8BF"},
    {"grey", "#CDCDCD"}, {"olive", "#CCCC99"},   {"plum", "#EAADEA"},      {"silver", "#E6E8FA"},
    {"tan", "#E6E0DB"},  {"thistle", "#D8BFD8"}, {"wheat", "#EEEEDD"},     {"white", "#FFFFFF"},
};
constexpr std::string_view kUnknownColour = "#E6E0DB";
constexpr std::string_view kDefaultWord = "kinweave";

constexpr std::string_view kBannerStart = "<CENTER><!banner>";
constexpr std::string_view kBannerEnd = "<!--endbanner-->";
constexpr std::string_view kTextBanner = "<!banner><FONT SIZE=\"+3\">";
constexpr std::string_view kImageBanner = "<!banner><IMG SRC";
constexpr std::string_view kHomeLink = "<!homeaddr><A HREF=\"";
constexpr std::string_view kHomeEnd = "\">HOME";
constexpr std::string_view kEmailLink = "<!emailaddr><A HREF=\"mailto:";
constexpr std::string_view kEmailEnd = "\">EMAIL";

std::string ColourValue(std::string_view name) {
  for (const Colour& colour : kColours) {
    if (colour.name == name) return std::string(colour.value);
  }
  return std::string(kUnknownColour);
}

// A setting names a picture when it holds a picture extension.
bool NamesPicture(std::string_view setting) {
  const std::string lower = LowerAscii(setting);
  return lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos ||
         lower.find(".gif") != std::string::npos;
}

fs::path TemplatePath(const fs::path& programFolder, int number) {
  return programFolder / SupportFileName(number);
}

std::string ReadTemplate(const fs::path& programFolder, int number) {
  PageText text;
  text.ReadWhole(TemplatePath(programFolder, number));
  return std::move(text.text);
}

// A template is written back ending in one CR LF: the line break a write adds is added
// only once, so that templates do not grow by a line with every run.
// The write is whole or nothing: a failed one keeps the old template and ends the run
// with a message naming the template and the cause.
void WriteTemplate(const fs::path& programFolder, int number, std::string text) {
  if (!text.ends_with("\r\n")) text += "\r\n";
  WriteProgramFile(TemplatePath(programFolder, number), text);
}

// Reads a template, edits it and writes it back. A template that cannot be read is left as
// it is and the run goes on (the run checks its templates before it starts).
template <class Edit>
void EditTemplate(Run& run, int number, Edit&& edit) {
  std::string text;
  try {
    text = ReadTemplate(run.programFolder, number);
  } catch (const std::exception&) {
    return;
  }
  edit(text);
  WriteTemplate(run.programFolder, number, std::move(text));
}

// The text between the quotes of the first attribute name (any case) at or after from;
// npos when the attribute or its quotes are missing.
struct QuotedValue {
  std::size_t start = std::string::npos;
  std::size_t end = std::string::npos;
  bool found() const { return start != std::string::npos; }
};

QuotedValue FindQuoted(std::string_view text, std::string_view attribute, std::size_t from = 0) {
  const std::size_t at = FindNoCase(text, attribute, from);
  if (at == std::string::npos) return {};
  const std::size_t open = text.find('"', at + attribute.size());
  if (open == std::string::npos) return {};
  const std::size_t close = text.find('"', open + 1);
  if (close == std::string::npos) return {};
  return {open + 1, close};
}

void SetQuoted(std::string& text, std::string_view attribute, std::string_view value) {
  const QuotedValue quoted = FindQuoted(text, attribute);
  if (quoted.found()) text.replace(quoted.start, quoted.end - quoted.start, value);
}

void ReplaceFirstAnyCase(std::string& text, std::string_view marker, std::string_view value) {
  const std::size_t at = FindNoCase(text, marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
}

// The text between a start marker and the first end marker after it becomes value.
void ReplaceBetween(std::string& text, std::string_view start, std::string_view end,
                    std::string_view value) {
  const std::size_t from = FindNoCase(text, start);
  if (from == std::string::npos) return;
  const std::size_t to = FindNoCase(text, end, from + start.size());
  if (to == std::string::npos) return;
  text.replace(from + start.size(), to - from - start.size(), value);
}

bool CopyIntoSite(const Run& run, const std::string& name) {
  if (!IsPlainImageName(run, name)) return false;
  const fs::path source = run.programFolder / name;
  std::error_code error;
  if (!fs::is_regular_file(source, error)) return false;
  fs::copy_file(source, run.OutputDirectory() / name, fs::copy_options::overwrite_existing, error);
  return !error;
}

// A picture is found under its name as typed, else under the name in lower case (the
// name then takes the form found).
bool CopyPictureIntoSite(const Run& run, std::string& name) {
  if (CopyIntoSite(run, name)) return true;
  const std::string lower = LowerAscii(name);
  if (lower == name || !CopyIntoSite(run, lower)) return false;
  name = lower;
  return true;
}

enum class BackgroundKind { Picture, Default, Colour };

BackgroundKind KindOf(std::string_view setting) {
  if (NamesPicture(setting)) return BackgroundKind::Picture;
  if (setting.empty() || setting == kDefaultWord) return BackgroundKind::Default;
  return BackgroundKind::Colour;
}

// Writes one background setting into its templates: a picture (copied into the site), the
// templates' own default pictures, or a colour. A picture that cannot be copied gives one
// message and the setting becomes the default for every template.
BackgroundKind SetBackground(Run& run, std::string& setting,
                             std::span<const BackgroundTemplate> templates) {
  if (!NamesPicture(setting)) setting = LowerAscii(setting);
  for (const BackgroundTemplate& page : templates) {
    if (NamesPicture(setting) && !CopyPictureIntoSite(run, setting)) {
      run.ui.ShowMessage(MessageKind::Notice, "The background file specified, " + setting +
                                                  ", is not in the same " +
                                                  "directory as Kinweave");
      setting = kDefaultWord;
    }
    EditTemplate(run, page.number, [&](std::string& text) {
      switch (KindOf(setting)) {
        case BackgroundKind::Picture:
          SetQuoted(text, "BACKGROUND=", EncodeText(setting));
          break;
        case BackgroundKind::Default:
          SetQuoted(text, "BACKGROUND=", page.defaultImage);
          break;
        case BackgroundKind::Colour:
          SetQuoted(text, "BACKGROUND=", "");
          SetQuoted(text, " BGCOLOR=", ColourValue(setting));
          break;
      }
    });
  }
  return KindOf(setting);
}

// The banner block: a picture under the name as typed, or the text.
std::string BannerBlock(const std::string& banner) {
  if (NamesPicture(banner)) {
    return "<IMG SRC=\"" + EncodeText(banner) + "\" ALT=\"Banner\"></CENTER>";
  }
  return "<FONT SIZE=\"+3\">" + EncodeText(banner) + "</FONT></CENTER>";
}

void SetBanner(std::string& text, const std::string& banner) {
  ReplaceBetween(text, kBannerStart, kBannerEnd, BannerBlock(banner));
}

// Tabs and line breaks go everywhere, blanks at both ends.
std::string CleanAddress(std::string_view raw) {
  std::string address;
  for (const char c : raw) {
    if (c != '\t' && c != '\n' && c != '\r') address += c;
  }
  const std::size_t first = address.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return address.substr(first, address.find_last_not_of(' ') + 1 - first);
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// A home address is http:, https: or relative (no scheme before its first "/", "?" or "#").
bool IsAllowedHomeAddress(std::string_view address) {
  if (HasControlCharacter(address)) return false;
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos || colon > address.find_first_of("/?#")) return true;
  const std::string scheme = LowerAscii(address.substr(0, colon));
  return scheme == "http" || scheme == "https";
}

// An e-mail address is bare: one "@", nothing that adds headers, fragments or blanks.
bool IsBareEmailAddress(std::string_view address) {
  if (address.empty()) return true;
  return !HasControlCharacter(address) &&
         address.find_first_of("?#&% \"<>:/\\") == std::string::npos &&
         std::count(address.begin(), address.end(), '@') == 1;
}

void RefuseLinkSettings(Run& run) {
  RunSettings& s = run.settings;
  const std::string home = CleanAddress(s.HomePage);
  if (!IsAllowedHomeAddress(home)) {
    run.ui.ShowMessage(MessageKind::Notice,
                       "The home page address " + s.HomePage +
                           " is not an http:, https: or relative address; the HOME link is "
                           "left without an address");
    s.HomePage.clear();
  } else {
    s.HomePage = home;
  }
  if (!IsBareEmailAddress(s.EmailAddr)) {
    run.ui.ShowMessage(MessageKind::Notice,
                       "The e-mail address " + s.EmailAddr +
                           " is not a plain address (name@domain); the EMAIL link is left "
                           "without an address");
    s.EmailAddr.clear();
  }
}

void SetHomeLink(std::string& text, const std::string& home) {
  ReplaceBetween(text, kHomeLink, kHomeEnd, EncodeText(home));
}

void SetEmailLink(std::string& text, const std::string& email) {
  ReplaceBetween(text, kEmailLink, kEmailEnd, EncodeText(email));
}

// The first link to the master index (and to the first tree page) takes the run's
// extension, whichever extension it had; doing it twice changes nothing.
void SetLinkNames(std::string& text, const std::string& ext, bool withTreeLink) {
  ReplaceFirstAnyCase(text, "kwvindex.html", "kwvindex.htm");
  ReplaceFirstAnyCase(text, "kwvindex.htm", "kwvindex" + ext);
  if (!withTreeLink) return;
  ReplaceFirstAnyCase(text, "tp1.html#ahn1treeanchor", "tp1.htm#ahn1treeanchor");
  ReplaceFirstAnyCase(text, "tp1.htm#ahn1treeanchor", "tp1" + ext + "#ahn1treeanchor");
}

// The text from start to the first end after it, decoded once; empty when either is missing.
std::string DecodedBetween(std::string_view text, std::string_view start, std::string_view end) {
  const std::size_t from = FindNoCase(text, start);
  if (from == std::string::npos) return {};
  const std::size_t to = FindNoCase(text, end, from + start.size());
  if (to == std::string::npos) return {};
  return DecodeCharRefs(text.substr(from + start.size(), to - from - start.size()));
}

// A background box from a template's body tag: the picture (the default picture reads as
// "kinweave"), else the name of the colour; the box keeps its text for an unknown colour.
void RestoreBackground(std::string_view text, std::string_view defaultImage, std::string& setting) {
  const QuotedValue image = FindQuoted(text, "BACKGROUND=");
  if (!image.found()) return;
  const std::string name = DecodeCharRefs(text.substr(image.start, image.end - image.start));
  if (!name.empty()) {
    setting = name == defaultImage ? std::string(kDefaultWord) : name;
    return;
  }
  const QuotedValue colour = FindQuoted(text, " BGCOLOR=", image.end);
  if (!colour.found()) return;
  const std::string_view value = text.substr(colour.start, colour.end - colour.start);
  for (const Colour& entry : kColours) {
    if (entry.value == value) setting = entry.name;
  }
}

std::string RestoreBanner(std::string_view text) {
  if (FindNoCase(text, kTextBanner) != std::string::npos) {
    return DecodedBetween(text, kTextBanner, "</FONT>");
  }
  const QuotedValue name = FindQuoted(text, kImageBanner);
  if (!name.found()) return {};
  return DecodeCharRefs(text.substr(name.start, name.end - name.start));
}

// The photo pages' background: the first quoted value after "<BODY" and the colour from
// the first "#" after it up to the next quote.
void DerivePhotoBackground(const Run& run, StyleState& style) {
  const std::string text = ReadTemplate(run.programFolder, kGroupTemplates[0].number);
  const std::size_t body = FindNoCase(text, "<BODY");
  if (body == std::string::npos) return;
  const std::size_t open = text.find('"', body);
  const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
  if (close != std::string::npos)
    style.PhotoBackgroundImage = text.substr(open + 1, close - open - 1);
  const std::size_t hash = text.find('#', body);
  const std::size_t quote = hash == std::string::npos ? hash : text.find('"', hash);
  if (quote != std::string::npos) style.PhotoBackgroundColour = text.substr(hash, quote - hash);
}

}  // namespace

void RestoreTemplateSettings(RunSettings& settings, const fs::path& programFolder) {
  Guarded(codes::kRestoreTemplateSettings, [&] {
    const std::string index = ReadTemplate(programFolder, 27);
    settings.HomePage = DecodedBetween(index, kHomeLink, kHomeEnd);
    settings.Banner = RestoreBanner(index);
    settings.EmailAddr = DecodedBetween(index, kEmailLink, kEmailEnd);
    RestoreBackground(index, kIndexTemplates[0].defaultImage, settings.IndexBackground);
    RestoreBackground(ReadTemplate(programFolder, kGroupTemplates[0].number),
                      kGroupTemplates[0].defaultImage, settings.GroupBackground);
    RestoreBackground(ReadTemplate(programFolder, kTreeTemplates[0].number),
                      kTreeTemplates[0].defaultImage, settings.TreeBackground);
  });
}

void BackgroundTree(Run& run) {
  SetBackground(run, run.settings.TreeBackground, kTreeTemplates);
}

void BackgroundGroup(Run& run, StyleState& style) {
  const BackgroundKind kind = SetBackground(run, run.settings.GroupBackground, kGroupTemplates);
  style.GroupBackgroundImage.clear();
  style.GroupBackgroundColour.clear();
  style.PhotoBackgroundImage.clear();
  style.PhotoBackgroundColour.clear();
  if (kind == BackgroundKind::Picture) {
    style.GroupBackgroundImage = EncodeText(run.settings.GroupBackground);
  }
  if (kind == BackgroundKind::Colour) {
    style.GroupBackgroundColour = ColourValue(run.settings.GroupBackground);
  }
  try {
    DerivePhotoBackground(run, style);
  } catch (const std::exception&) {
    // Ignored like the template edits: the photo pages then have no background.
  }
}

void BannerGraphic(Run& run) {
  std::string& banner = run.settings.Banner;
  if (NamesPicture(banner) && !CopyPictureIntoSite(run, banner)) {
    run.ui.ShowMessage(MessageKind::Notice, "The Banner file specified, " + banner +
                                                ", is not in the same " + "directory as Kinweave");
    banner = "banner";
  }
  EditTemplate(run, 28, [&](std::string& text) { SetBanner(text, banner); });
}

void Background(Run& run, StyleState& style) {
  BackgroundTree(run);
  BackgroundGroup(run, style);
  BannerGraphic(run);
  SetBackground(run, run.settings.IndexBackground, kIndexTemplates);
}

void TemplateLinkEdit(Run& run) {
  RefuseLinkSettings(run);
  const RunSettings& s = run.settings;
  for (const int number : {26, 61, 27, 28}) {
    EditTemplate(run, number, [&](std::string& text) {
      SetHomeLink(text, s.HomePage);
      if (number == 27) SetBanner(text, s.Banner);
      SetEmailLink(text, s.EmailAddr);
      if (number != 27) SetLinkNames(text, run.PageExtension, number != 28);
    });
  }
}

void ApplyGroupBackground(const StyleState& style, std::string& header) {
  if (!style.GroupBackgroundImage.empty()) {
    ReplaceEvery(header, "bggs.jpg", style.GroupBackgroundImage);
  } else if (!style.GroupBackgroundColour.empty()) {
    ReplaceEvery(header, "#FFFFFF", style.GroupBackgroundColour);
    ReplaceEvery(header, "bggs.jpg", "");
  }
}

const std::string& PhotoBackgroundImage(const StyleState& style) {
  return style.PhotoBackgroundImage;
}

const std::string& PhotoBackgroundColour(const StyleState& style) {
  return style.PhotoBackgroundColour;
}

}  // namespace kinweave
