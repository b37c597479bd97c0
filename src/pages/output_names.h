#pragma once

#include <string>
#include <string_view>

namespace kinweave {

// The run's page extension: ".html" when the settings ask for it, else ".htm".
std::string PageExtensionFor(bool htmlExt);

// Names of the output pages; ext is the run's page extension (".htm" or ".html").
std::string MasterIndexPageName(std::string_view ext);              // kwvindex<ext>
std::string LetterPageName(char letter, std::string_view ext);      // ip<a..z or 9><ext>
std::string GroupPageName(long family, std::string_view ext);       // gp<f><ext>
std::string GroupBlockFileName(long family, std::string_view ext);  // gp<f - f mod 5><ext>
std::string GroupPageLink(long family, std::string_view ext);  // gp<f - f mod 5><ext>#head<f mod 5>
std::string TreePageName(int tree, long page, std::string_view ext);  // tp<p> or t<t>p<p>
std::string NotePageName(long page, std::string_view ext);            // np<n><ext>
std::string SourcePageName(long page, std::string_view ext);          // sp<n><ext>
// A photo page is named after its entry's first image: the name without its first ".jpg",
// then its first ".gif", then its first ".png" (exact case), then its first "$". A name that one of
// the pages above would have (compared without regard to case: "kwvindex", "gp0", "tp1") gets the
// prefix "photo~", which no image name and so no other photo page can hold.
std::string PhotoPageBase(std::string_view firstImage);
std::string SurnameFrequencyPageName(std::string_view ext);  // surnfreq<ext>
std::string SurnameCountPageName(std::string_view ext);      // srncount<ext>
std::string StatisticsPageName(std::string_view ext);        // gedstats<ext>
std::string UsaMapPageName(std::string_view ext);            // statsmap<ext>
std::string EuropeMapPageName(std::string_view ext);         // euromap<ext>

// kinwvr<n>.kwd and kinwvr<n>.kwc, the support files of the program folder.
std::string SupportFileName(int number);
std::string FirstRunCopyName(int number);

}  // namespace kinweave
