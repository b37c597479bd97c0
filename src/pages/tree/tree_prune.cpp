// The pruning pass at the end of the second pass: every written tree page loses the cells,
// rows and arrows of the ancestors it does not have, and its links to the master index
// page take the run's extension.
#include <functional>

#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/tree/tree_layout.h"
#include "pages/tree/tree_steps.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr int kMaxArrows = 8;
constexpr std::size_t kLinkLead = 9;  // <A HREF="

std::string Ahn(long position, std::string_view field) {
  return "ahn" + std::to_string(position) + std::string(field);
}

bool Has(const std::string& text, std::string_view marker) {
  return text.find(marker) != std::string::npos;
}

std::size_t Back(std::size_t at, std::size_t distance) {
  return at > distance ? at - distance : 0;
}

// Runs one step of a pruner whose failures are skipped: the page keeps what the step had
// not yet changed.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunAbort&) {
    throw;
  } catch (const std::exception&) {
  }
}

// Takes out the link around the tree root's group link marker, keeping its text.
void RemoveRootLink(std::string& text) {
  const std::size_t at = text.find("ahn1href");
  if (at == std::string::npos) return;
  const std::size_t start = Back(at, kLinkLead);
  const std::size_t sup = text.find("<SUP>", at);
  if (sup == std::string::npos) return;
  text.erase(start, sup - start);
  const std::size_t end = text.find("</A>", start);
  if (end != std::string::npos) text.erase(end, 4);
}

// Both links to the master index page get the run's extension.
void IndexLinks(const Run& run, std::string& text) {
  PageText page{std::move(text)};
  for (int i = 0; i < 2; ++i) page.ReplaceFirst("kwvindex.html", "kwvindex.htm");
  std::size_t from = 0;
  const std::string target = MasterIndexPageName(run.PageExtension);
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = FindNoCase(page.text, "kwvindex.htm", from);
    if (at == std::string::npos) break;
    page.text.replace(at, 12, target);
    from = at + target.size();
  }
  text = std::move(page.text);
}

// Classic ---------------------------------------------------------------------------

void ClassicPruner(Run& run, std::string& text, long page) {
  if (page == 1) {
    Step([&] {
      const std::size_t at = text.find("ahn1alhref");
      if (at != std::string::npos) {
        const std::size_t start = Back(at, kLinkLead);
        text.erase(start, at + 10 + 2 - start);
      }
    });
    Step([&] {
      const std::size_t at = text.find("al.gif");
      if (at != std::string::npos) text.replace(at, 6, "bg.gif");
    });
    Step([&] { RemoveRootLink(text); });
  }
  Step([&] {
    for (int i = 0; i < kMaxArrows; ++i) {
      const std::size_t at = text.find("arhref");
      if (at == std::string::npos) break;
      const std::size_t open = text.find("<A", Back(at, 20));
      const std::size_t close = open == std::string::npos ? open : text.find("/A>", open);
      if (close == std::string::npos) break;
      text.erase(open, close + 3 - open);
    }
  });
  Step([&] {
    for (int k = 2; k <= kPagePositions; ++k) {
      const std::size_t at = text.find(Ahn(k, "text"));
      if (at == std::string::npos) continue;
      const std::size_t row = text.find("<TR>", Back(at, 300));
      const std::size_t end = row == std::string::npos ? row : text.find("</TR>", row);
      if (end == std::string::npos) continue;
      text.erase(row, end + 5 - row);
    }
  });
  Step([&] {
    for (int r = 2; r <= 16; r += 2) {
      if (Has(text, "--" + std::to_string(r) + "--")) return;
    }
    for (int r = 1; r <= 17; r += 2) {
      const std::size_t comment = text.find("--" + std::to_string(r) + "--");
      if (comment == std::string::npos) continue;
      const std::size_t rowEnd = text.find("</TR>", comment);
      if (rowEnd == std::string::npos) continue;
      const std::size_t last = text.find("<TD>", Back(rowEnd, 80));
      if (last == std::string::npos) continue;
      const std::size_t cell = text.find("<TD>", Back(last, 60));
      const std::size_t cellEnd = text.find("</TD>", cell);
      if (cellEnd == std::string::npos) continue;
      text.erase(cell, cellEnd + 5 - cell);
    }
    const std::size_t width = text.find("910");
    if (width != std::string::npos) text.replace(width, 3, "710");
  });
  Step([&] { IndexLinks(run, text); });
}

// Compact ---------------------------------------------------------------------------

// Replaces the cell that starts at the marker, up to its "</TD>", by a blank image of the
// given size; fails when the marker is missing, as the template must carry it.
void BlankCell(std::string& text, std::size_t at, int width, int height, int span) {
  const std::size_t end = at == std::string::npos ? at : text.find("</TD>", at);
  if (end == std::string::npos) throw RunAbort(AbortText(kErrInvalidArgument, "CTB"));
  std::string blank = "<TD";
  if (span != 1) blank += " COLSPAN=" + std::to_string(span);
  blank += "><IMG SRC =\"bg.gif\" WIDTH=" + std::to_string(width) +
           " HEIGHT=" + std::to_string(height) + ">";
  text.replace(at, end - at, blank);
}

bool Anchored(const std::string& text, long k) {
  return Has(text, "\"" + Ahn(k, "treeanchor"));
}

// No one of position k's branch stands on the page: k and its ancestors on the page. A
// woman placed again elsewhere leaves her cell empty while her parents keep theirs, so a
// branch goes only when all of it is empty.
bool BranchEmpty(const std::string& text, long k) {
  for (long first = k, count = 1; first <= kPagePositions; first *= 2, count *= 2) {
    for (long position = first; position < first + count; ++position) {
      if (Has(text, Ahn(position, "treeanchor"))) return false;
    }
  }
  return true;
}

// Replaces the text from the first row marker up to the second (exclusive).
void ReplaceRows(std::string& text, std::string_view from, std::string_view to,
                 std::string_view with) {
  const std::size_t start = text.find(from);
  const std::size_t end = start == std::string::npos ? start : text.find(to, start);
  if (end == std::string::npos) return;
  text.replace(start, end - start, with);
}

void CompactPruner(Run& run, std::string& text, long page) {
  if (page == 1) {
    if (!Has(text, "<!--thumb-->")) BlankCell(text, text.find("<!a1>"), 70, 55, 1);
    Step([&] { RemoveRootLink(text); });
  }
  for (int i = 0; i < kMaxArrows; ++i) {
    const std::size_t at = text.find("arhref");
    if (at == std::string::npos) break;
    BlankCell(text, text.find("<TD>", Back(at, 25)), 70, 25, 1);
  }
  for (int k = 2; k <= kPagePositions; ++k) {
    const std::size_t at = text.find(Ahn(k, "text"));
    if (at == std::string::npos) continue;
    BlankCell(text, text.find("<TD", Back(at, 120)), 200, 55, k < kFirstGreatGrandparent ? 2 : 1);
  }
  if (!Has(text, Ahn(8, "treeanchor"))) {
    ReplaceRows(text, "<TR><!--2-->", "<TR><!--4-->",
                "<TR><TD COLSPAN=8><IMG SRC=\"bg.gif\" WIDTH=784 HEIGHT=66></TD></TR>\r");
  }
  for (int k = 9; k <= kPagePositions; ++k) {
    if (!Anchored(text, k)) BlankCell(text, text.find("<!hc" + std::to_string(k)), 30, 55, 1);
  }
  for (int k : {10, 12, 14}) {
    if (Anchored(text, k)) continue;
    BlankCell(text, text.find("<!k" + std::to_string(k)), 100, 55, 1);
    BlankCell(text, text.find("<!l" + std::to_string(k)), 100, 11, 1);
  }
  if (BranchEmpty(text, 4)) ReplaceRows(text, "<TR><!--4-->", "<TR><!--6-->", "\r");
  if (BranchEmpty(text, 6)) ReplaceRows(text, "<TR><!--12-->", "<TR><!--14-->", "\r");
  if (BranchEmpty(text, 5)) ReplaceRows(text, "<TR><!--7-->", "<TR><!--9-->", "\r");
  if (BranchEmpty(text, 7)) {
    ReplaceRows(text, "<TR><!--15-->", "<TR><!--16-->", "\r");
    ReplaceRows(text, "<TR><!--16-->", "<TR><!--17-->",
                "<TR><!--16--><TD COLSPAN=2><IMG SRC=\"crr.gif\" WIDTH=170 HEIGHT=55 BORDER=0 "
                "USEMAP=\"#crr\"></TD></TR>\r");
  }
  if (BranchEmpty(text, 2)) {
    const std::size_t row1 = text.find("</TR>");
    const std::size_t root = text.find("<TR><!--10-->");
    if (row1 != std::string::npos && root != std::string::npos && row1 + 5 <= root) {
      text.erase(row1 + 5, root - row1 - 5);
    }
  }
  if (BranchEmpty(text, 3)) {
    const std::size_t root = text.find("<TR><!--10-->");
    const std::size_t rootEnd = root == std::string::npos ? root : text.find("</TR>", root);
    const std::size_t bottom = text.find("<TR><!--16-->");
    if (rootEnd != std::string::npos && bottom != std::string::npos && rootEnd + 5 <= bottom) {
      text.erase(rootEnd + 5, bottom - rootEnd - 5);
    }
  }
  Step([&] { IndexLinks(run, text); });
  PageText finished{std::move(text)};
  for (const char* marker : {"<!hc9>", "<!k10>", "<!hc10>", "<!l10>", "<!hc11>", "<!a1>",
                             "<!k12>", "<!hc12>", "<!l12>", "<!hc13>", "<!k14>", "<!hc14>",
                             "<!l14>", "<!hc15>"}) {
    finished.ReplaceFirst(marker, "");
  }
  text = std::move(finished.text);
}

using PagePruner = void (*)(Run&, std::string&, long);

// Every written page of tree 1, then of trees 2 to 4, each in page order.
void PrunePages(Run& run, PagePruner pruner) {
  for (int tree = 1; tree <= kTreeCount; ++tree) {
    const TreeLayout& layout = LayoutOf(run, tree);
    for (long page = 1; page < static_cast<long>(layout.written.size()); ++page) {
      if (layout.written[page] != 1) continue;
      run.ui.ProcessEvents();
      std::string& text = run.pages.Edit(TreePageFile(run, tree, page));
      pruner(run, text, page);
      run.pages.EndRewrite(text);
    }
  }
}

}  // namespace

void TreePrune(Run& run) {
  Guarded("TP", [&] { PrunePages(run, ClassicPruner); });
}

void CompactPrune(Run& run) {
  Guarded("CP", [&] { PrunePages(run, CompactPruner); });
}

// The Vertical pages are finished by their own pruner, which comes with the Vertical
// template.
void VerticalPrune(Run& /*run*/) {}

}  // namespace kinweave
