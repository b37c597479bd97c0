/*
 * Builds the frame's search link, which is empty when the run makes no search page, and puts it in
 * place of every "--search--" marker in a template.
 */
#include "pages/site_links.h"

#include "pages/page_text.h"
#include "run/run.h"
#include "run/search_script.h"

namespace kinweave {

std::string SearchLink(const Run& run) {
  if (!run.settings.CheckSearch) return {};
  return " &middot; <A HREF=\"" + std::string(kSearchPageBase) + run.PageExtension +
         "\">Search</A>";
}

void FillSearchLink(const Run& run, std::string& text) {
  ReplaceEvery(text, "--search--", SearchLink(run));
}

}  // namespace kinweave
