#include "pages/notes/tag_labels.h"

#include <string_view>
#include <utility>

namespace kinweave {
namespace {

// In the order they are applied; blanks are part of the texts.
constexpr std::pair<std::string_view, std::string_view> kTagLabels[] = {
    {"ABBR ", "<B>Abbrev.:</B> "},
    {"ADDR ", "<B>Address:</B> "},
    {"ADOP ", "<B>Adoption:</B> "},
    {"AUTH ", "<B>Author:</B> "},
    {"BLES ", "<B>Blessing:</B> "},
    {"BURI ", "<B>Burial:</B> "},
    {"&nbsp;CALN<BR>", "&nbsp;<B>Call Number:</B><BR>"},
    {"CALN ", "<B>Call Number:</B> "},
    {"CENS ", "<B>Census:</B> "},
    {"CHAN ", "<B>Change:</B> "},
    {"CHAN: ", "<B>Change:</B> "},
    {"CHR ", "<B>Christening:</B> "},
    {"CREM ", "<B>Cremation:</B> "},
    {"DATE ", "<B>Date:</B> "},
    {"EDUC ", "<B>Education:</B> "},
    {"EVEN ", "<B>Event:</B> "},
    {"GEDC ", "<B>GEDCOM:</B> "},
    {"GRAD ", "<B>Graduation:</B> "},
    {"MARR ", "<B>Marriage:</B> "},
    {"MEDI ", "<B>Media:</B> "},
    {"NAME ", "<B>Name:</B> "},
    {"NATI ", "<B>Nationality:</B> "},
    {"NICK ", "<B>Nickname:</B> "},
    {"NOTE ", "<B>Note:</B> "},
    {"NOTE: ", "<B>Note:</B> "},
    {"OCCU ", "<B>Occupation:</B> "},
    {"PAGE ", "<B>Page:</B> "},
    {"PEDI ", "<B>Pedigree:</B> "},
    {"PHON ", "<B>Phone:</B> "},
    {"PLAC ", "<B>Place:</B> "},
    {"PUBL ", "<B>Publication:</B> "},
    {"QUAY ", "<B>Quality of Data:</B> "},
    {"REFN ", "<B>Reference:</B> "},
    {"RELI ", "<B>Religion:</B> "},
    {"&nbsp;REPO<BR>", "&nbsp;<B>Repository:</B><BR>"},
    {"REPO ", "<B>Repository:</B> "},
    {"RESI ", "<B>Residence:</B> "},
    {"SOUR ", "<B>Source:</B> "},
    {"STAT ", "<B>Status:</B> "},
    {"SUBM ", "<B>Submitter:</B> "},
    {"TIME ", "<B>Time:</B> "},
    {"TITL ", "<B>Title:</B> "},
    {"TYPE ", "<B>Type:</B> "},
    {"VERS ", "<B>Version:</B> "},
    {"WILL ", "<B>Will:</B> "},
};

// The tag that starts at `at`, if any (no tag begins another, so at most one does).
const std::pair<std::string_view, std::string_view>* TagAt(std::string_view text, std::size_t at) {
  const char first = text[at];
  if (first != '&' && (first < 'A' || first > 'Z')) return nullptr;
  for (const auto& tagLabel : kTagLabels) {
    if (tagLabel.first.front() == first && text.substr(at).starts_with(tagLabel.first)) {
      return &tagLabel;
    }
  }
  return nullptr;
}

}  // namespace

// Tags cannot overlap (each ends in a blank, colon blank or "<BR>" that no tag holds
// earlier) and no label holds a tag, so one pass from left to right gives what replacing
// each tag in turn over the whole text gives.
std::string TagToEnglish(std::string text) {
  std::string labelled;
  std::size_t copied = 0;  // text before this is in labelled
  for (std::size_t at = 0; at < text.size();) {
    const auto* tagLabel = TagAt(text, at);
    if (tagLabel == nullptr) {
      ++at;
      continue;
    }
    labelled.append(text, copied, at - copied);
    labelled += tagLabel->second;
    at += tagLabel->first.size();
    copied = at;
  }
  if (copied == 0) return text;
  labelled.append(text, copied);
  return labelled;
}

}  // namespace kinweave
