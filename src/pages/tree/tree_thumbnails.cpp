/*
 * Works out and places the photo thumbnails of Compact tree pages. CellThumbnail checks the
 * settings and the current person's picture and builds the link during the person's turn;
 * PutThumbnail later edits the page text with it. Put first widens the page and the
 * great-grandparent connectors, then swaps one piece of markup for the link, chosen by where the
 * cell stands: the root's back arrow, the continuation arrow at position 1, a great-grandparent
 * connector or a parent or grandparent connector. A template that lacks a searched piece fails the
 * step with kErrInvalidArgument.
 */
#include "pages/tree/tree_thumbnails.h"
#include "pages/page_text.h"

#include "pages/photos/photo_queries.h"
#include "pages/tree/tree_layout.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr int kWidenedTables = 2;
constexpr int kGreatGrandparentConnectors = 8;

// A `from` of npos fails at once, so a failed inner search passed as `from` fails the outer one
// too.
std::size_t FindOrFail(const std::string& text, std::string_view word, std::size_t from) {
  const std::size_t at = from == std::string::npos ? from : text.find(word, from);
  if (at == std::string::npos) {
    throw RunError(kErrInvalidArgument, "the tree template lacks " + std::string(word));
  }
  return at;
}

// The linked thumbnail, open at its end so that the caller closes the image tag.
std::string LinkedThumbnail(const std::string& page, const std::string& image) {
  // The image tag ends after BORDER=0 with no ">", so each replacement text must supply the
  // closing ">".
  return "<A HREF=\"" + page + "\" TITLE=\"Photos\"><IMG SRC=\"" + image +
         "\" ALT=\"Photo\" WIDTH=35 BORDER=0";
}

// The row of a great-grandparent (8 to 15) or of a parent or grandparent (2 to 7).
std::string RowMarker(long position) {
  static constexpr int kParentRows[] = {0, 0, 6, 14, 4, 8, 12, 16};
  // Great-grandparents are numbered from their position, for example 8 gives 2 * (8 - 7) = 2 and
  // the marker "!--2--"; lower positions come from the table.
  const long row = position >= kFirstGreatGrandparent ? 2 * (position - 7) : kParentRows[position];
  return "!--" + std::to_string(row) + "--";
}

// From the image after the row marker through the "</TD>" after it becomes `with`.
void ReplaceConnector(std::string& text, long position, std::string_view image,
                      const std::string& with) {
  const std::size_t at = FindOrFail(text, image, FindOrFail(text, RowMarker(position), 0));
  // The + 5 takes in the "</TD>" itself, so `with` must end the cell again.
  const std::size_t end = FindOrFail(text, "</TD>", at) + 5;
  text.replace(at, end - at, with);
}

void Put(std::string& text, long position, const Thumbnail& thumbnail) {
  const std::string& link = thumbnail.link;
  // Once the page's widths are replaced, later thumbnails on the same page find no "WIDTH=770"
  // left, so only the first one widens it.
  ReplaceFirstExact(text, "WIDTH=770", "WIDTH=790", 0, kWidenedTables);
  ReplaceFirstExact(text, "ct1.gif\" WIDTH=30", "ct1.gif\" WIDTH=50", 0,
                    kGreatGrandparentConnectors);
  if (thumbnail.atRoot) {
    // The root's back arrow, which page 1 never uses, gives way to the thumbnail.
    const std::size_t cell = FindOrFail(text, "<!a1>", FindOrFail(text, "!--10--", 0)) + 5;
    const std::size_t end = FindOrFail(text, "BORDER=0", cell) + 8;
    text.replace(cell, end - cell,
                 "<!--thumb--><TD><IMG SRC=\"bg.gif\" ALT=\"\" WIDTH=35 HEIGHT=55>" + link);
  } else if (position == 1) {
    // The 70-wide arrow is cut to 35 to leave room for the 35-wide thumbnail.
    const std::string arrow = "cal.gif\" WIDTH=70 HEIGHT=55 BORDER=0></A></TD>";
    const std::size_t at = FindOrFail(text, arrow, 0);
    text.replace(at, arrow.size(),
                 "calt.gif\" WIDTH=35 HEIGHT=55 BORDER=0></A>" + link + "></A></TD>");
  } else if (position >= kFirstGreatGrandparent) {
    ReplaceConnector(text, position, "ct1.gif",
                     "ct6.gif\" WIDTH=15 HEIGHT=55 ALT=\"\">" + link + "></A></TD>");
  } else {
    // Odd positions get the "ct4.gif" connector and a top-aligned image; even ones get "ct2.gif".
    const bool mothersLine = position % 2 == 1;
    ReplaceConnector(text, position, mothersLine ? "ct4.gif" : "ct2.gif",
                     "bg.gif\" WIDTH=65 HEIGHT=55 ALT=\"\">" + link +
                         (mothersLine ? " ALIGN=\"TOP\"" : "") + "></A></TD>");
  }
}

}  // namespace

std::optional<Thumbnail> CellThumbnail(Run& run, const TreeState& trees, const PhotoState& photos,
                                       int tree, long position) {
  if (!run.settings.Compact || !run.settings.CompactThumb) return std::nullopt;
  const Integer person = run.current.CurrentPerson;
  // No thumbnail source means no picture, so nothing is put on the page.
  if (ThumbnailSrc(photos, person).empty()) return std::nullopt;
  const std::string_view code = tree == 1 ? codes::kCompactThumbnail1 : codes::kCompactThumbnail234;
  return Guarded(code, [&] {
    return Thumbnail{
        LinkedThumbnail(PhotoPageHref(run, photos, person), ThumbnailSrc(photos, person)),
        position == 1 && TreeRootOf(trees, tree) == person, code};
  });
}

void PutThumbnail(std::string& text, long position, const Thumbnail& thumbnail) {
  // The failure code picked in CellThumbnail is kept in the thumbnail, so the page edit runs under
  // the same tree's code as the turn that made it.
  Guarded(thumbnail.failureCode, [&] { Put(text, position, thumbnail); });
}

}  // namespace kinweave
