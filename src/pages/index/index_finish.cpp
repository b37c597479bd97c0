// The master index page completed after the third pass: the surname count, the counts
// and trees table, the navigation without its tree link, and the legend.
#include "pages/index/index_state.h"
#include "pages/index/index_steps.h"
#include "pages/index/index_text.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/photos/photo_queries.h"
#include "pages/tree/tree_queries.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr std::string_view kNbsp = "&nbsp;";

// Every mark the finish relies on must be present; a missing one throws a RunError, which ends the
// run.
std::size_t Find(std::string_view text, std::string_view word, std::size_t from = 0) {
  const std::size_t at = text.find(word, from);
  if (at == std::string_view::npos) throw RunError(kErrInvalidArgument, "index page lacks a mark");
  return at;
}

std::string TreeIconLink(const Run& run, int tree) {
  // Tree 1 uses the unnumbered names tp1 and gt.gif, while tree 3 gives t3p1 and g3.gif. Every
  // link after the first starts on a new line.
  const std::string page = tree == 1 ? "tp1" : "t" + std::to_string(tree) + "p1";
  const std::string icon = tree == 1 ? "gt.gif" : "g" + std::to_string(tree) + ".gif";
  return std::string(tree == 1 ? "" : "<BR>") + "<A HREF=\"" + page + run.PageExtension +
         "#ahn1treeanchor\" ><IMG SRC=\"" + icon + "\" ALT=\"Ancestor tree " +
         std::to_string(tree) + "\" BORDER=0></A>&nbsp;&nbsp;";
}

// The counts in a table cell beside the cell of tree links.
std::string CountsAndTrees(const Run& run, const std::string& page) {
  // The counts begin after the second <PRE>, which is searched for from 5 past the first, 5 being
  // the length of "<PRE>".
  const std::size_t second = Find(page, "<PRE>", Find(page, "<PRE>") + 5);
  const std::size_t countsFrom = second + 5;
  // 17 is the length of "Latest Birth Year", so the counts end just after that label.
  const std::size_t countsEnd = Find(page, "Latest Birth Year", countsFrom) + 17;
  std::string counts = page.substr(countsFrom, countsEnd - countsFrom);
  // Six removals strip the leading &nbsp; from the six count lines the skeleton wrote: five
  // Counted lines and the surname line.
  for (int i = 0; i < 6; ++i) RemoveFirstExact(counts, kNbsp);
  const std::size_t treesFrom = Find(page, "Tree 1");
  const std::size_t tail = Find(page, "<TABLE BORDER=", treesFrom);
  std::string trees = page.substr(treesFrom, tail - treesFrom) + "</TD></TR></TABLE>";
  // Each root line "Tree n root - name" becomes "Tree n: Ancestors of name", and then its "Tree
  // n:" label becomes tree n's icon link.
  for (int i = 0; i < 4; ++i) ReplaceFirstExact(trees, " root -", ": Ancestors of");
  for (int tree = 1; tree <= 4; ++tree) {
    ReplaceFirstExact(trees, "Tree " + std::to_string(tree) + ":", TreeIconLink(run, tree));
  }
  RemoveFirstExact(trees, "</PRE>");
  // The result is the text before the second <PRE>, then a table with the counts cell, a 40-wide
  // spacer and the trees cell, then the text from the following table on.
  return page.substr(0, second) + "<TABLE BORDER=\"0\"><TR><TD WIDTH=250><PRE>" + counts +
         "</PRE></TD><TD WIDTH=40></TD><TD WIDTH=500>" + trees + page.substr(tail);
}

// The navigation block loses the tree link the trees table now carries.
void CutNavigationTreeLink(const Run& run, std::string& page) {
  const std::size_t block = Find(page, "<PRE><CENTER><A HREF=");
  const std::string link = "tp1" + run.PageExtension + "#ahn1treeanchor\" ></A>";
  const std::size_t at = Find(page, link, block);
  // Keeps the first 13 characters, "<PRE><CENTER>", and erases from there through the end of the
  // tree link.
  page.erase(block + 13, at + link.size() - (block + 13));
}

void RemoveTrees(std::string& page) {
  // The trees cell, the tree legend icon and its label all go; when the cell or its end is not
  // found, the cell is left alone.
  const std::size_t cell = page.find("<TD WIDTH=500>");
  if (cell != std::string::npos) {
    const std::size_t end = page.find("</TD>", cell);
    if (end != std::string::npos) page.erase(cell, end + 5 - cell);
  }
  RemoveFirstExact(page,
                   "<TD WIDTH=40><CENTER><IMG ALT=\"\" SRC=\"gt.gif\" BORDER=0></CENTER></TD>");
  RemoveFirstExact(page, "<TD><CENTER>Tree</CENTER></TD>");
}

// The legend shows a sample thumbnail beside the photo icon, both headed "Photo".
void LegendThumbnail(const Run& run, const IndexStates& states, std::string& page) {
  if (!run.settings.PhotoLinksEnable) return;
  const std::string thumbnail = LegendThumbnailSrc(states.photos);
  if (thumbnail.empty()) return;
  const std::string icon = "pt.gif\" BORDER=0></CENTER></TD>";
  // The thumbnail cell goes right after the photo icon cell, and the Photo label is doubled so
  // that both columns have a heading.
  ReplaceFirstExact(page, icon,
                    icon + "<TD WIDTH=40><CENTER><IMG SRC=\"" + thumbnail +
                        "\" ALT=\"Thumbnail\" WIDTH=35 BORDER=0></CENTER></TD>");
  const std::string label = "<TD><CENTER>Photo</CENTER></TD>";
  ReplaceFirstExact(page, label, label + label);
}

}  // namespace

// Runs inside the third pass: a failure ends the run under that pass's code.
void IndexPageFinish(Run& run, const IndexStates& states) {
  const std::string name = MasterIndexPageName(run.PageExtension);
  std::string page = run.pages.Read(name);
  run.pages.Delete(name);
  // Fills the "maxsurname" placeholder that the skeleton left in the counts block.
  ReplaceFirstExact(page, "maxsurname", std::to_string(states.index.SurnameTable.size()));
  for (const char* marker : {"<!banner>", "<!homeaddr>", "<!emailaddr>"}) {
    RemoveFirstExact(page, marker);
  }
  page = CountsAndTrees(run, page);
  CutNavigationTreeLink(run, page);
  ReplaceFirstExact(page, ">EMAIL</A>&nbsp;<HR", ">EMAIL</A>&nbsp;|&nbsp;<HR");
  if (!TreePagesOn(states.trees)) RemoveTrees(page);
  LegendThumbnail(run, states, page);
  run.pages.Write(name, page);
}

}  // namespace kinweave
