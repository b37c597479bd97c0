#include "pages/notes/tag_labels.h"

#include <string_view>
#include <utility>

#include "pages/page_text.h"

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

}  // namespace

std::string TagToEnglish(std::string text) {
  for (const auto& [tag, label] : kTagLabels) ReplaceEvery(text, tag, label, LetterCase::Exact);
  return text;
}

}  // namespace kinweave
