#include "check/site_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "check/html_scanner.h"
#include "check/search_files.h"
#include "run/ascii_case.h"
#include "run/char_refs.h"
#include "run/utf8.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

// A local address found on a page, as a browser would follow it.
struct Link {
  enum class Kind { Page, Image };
  Kind kind;
  std::string url;
};

// Everything the check needs to keep of a page once it has been read.
struct PageFacts {
  std::unordered_set<std::string> anchors;
  std::vector<Link> links;
  std::vector<std::string> problems;
  std::vector<std::string> searchScripts;  // what the search page's own SCRIPT elements load
};

// The files of the site folder, as paths relative to it with "/" separators.
struct SiteFiles {
  std::string walkError;  // why the walk through the folder stopped early, if it did
  std::unordered_set<std::string> files;
  std::unordered_set<std::string> folders;
  std::unordered_set<std::string> outside;  // symbolic links that lead out of the folder
  std::vector<std::string> pages;
};

bool IsPageName(const fs::path& file) {
  const std::string ext = LowerAscii(file.extension().string());
  return ext == ".htm" || ext == ".html";
}

// Control characters of page text shown as "?" so a report cannot steer the terminal.
std::string Printable(std::string_view text, std::size_t limit = 100) {
  std::string shown;
  for (const char c : text.substr(0, limit)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += (byte < 0x20 || byte == 0x7F) ? '?' : c;
  }
  if (text.size() > limit) shown += "...";
  return shown;
}

bool Inside(const fs::path& canonicalRoot, const fs::path& canonicalTarget) {
  const auto [rootEnd, targetAt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(),
                                                 canonicalTarget.begin(), canonicalTarget.end());
  return rootEnd == canonicalRoot.end();
}

SiteFiles ListSite(const fs::path& root) {
  SiteFiles site;
  std::error_code error;
  const fs::path canonicalRoot = fs::canonical(root, error);
  fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
    const fs::directory_entry& entry = *walk;
    const std::string name = entry.path().lexically_relative(root).generic_string();
    std::error_code statusError;
    fs::file_status status = entry.symlink_status(statusError);
    if (fs::is_symlink(status)) {
      const fs::path target = fs::weakly_canonical(entry.path(), statusError);
      if (statusError || !Inside(canonicalRoot, target)) {
        site.outside.insert(name);
        continue;
      }
      status = fs::status(target, statusError);
    }
    if (fs::is_directory(status)) {
      site.folders.insert(name);
    } else if (fs::is_regular_file(status)) {
      site.files.insert(name);
      if (IsPageName(entry.path())) site.pages.push_back(name);
    }
  }
  if (error) site.walkError = error.message();
  std::sort(site.pages.begin(), site.pages.end());
  return site;
}

// The address a browser follows for an attribute value: outer blanks and control
// characters dropped, tabs and line breaks removed.
std::string BrowserUrl(std::string_view value) {
  std::size_t from = 0, to = value.size();
  while (from < to && static_cast<unsigned char>(value[from]) <= 0x20) ++from;
  while (to > from && static_cast<unsigned char>(value[to - 1]) <= 0x20) --to;
  std::string url;
  for (const char c : value.substr(from, to - from)) {
    if (c != '\t' && c != '\n' && c != '\r') url += c;
  }
  return url;
}

bool HasScheme(std::string_view url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (const char c : url) {
    if (c == ':') return true;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return false;
}

// A data: address other than a plain picture can hold a page with script.
bool ScriptableData(std::string_view url) {
  if (url.rfind("data:", 0) != 0) return false;
  for (const char* picture :
       {"data:image/png", "data:image/gif", "data:image/jpeg", "data:image/webp"}) {
    if (url.rfind(picture, 0) == 0) return false;
  }
  return true;
}

bool RunsScript(const HtmlTag& tag) {
  if (tag.end) return false;
  if (tag.name == "script") return true;
  for (const HtmlTag::Attribute& attribute : tag.attributes) {
    if (attribute.name.size() > 2 && attribute.name.compare(0, 2, "on") == 0) return true;
    if (attribute.name == "srcdoc") return true;  // a whole page of its own
    const std::string url = LowerAscii(BrowserUrl(attribute.value));
    if (url.find("javascript:") != std::string::npos ||
        url.find("vbscript:") != std::string::npos || ScriptableData(url)) {
      return true;
    }
  }
  return false;
}

// "%C3%BC" -> the bytes C3 BC; a "%" without two hex digits stays.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigitValue(text[i + 1]);
      const int low = HexDigitValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Reads one page and keeps its anchors, its local links and the problems seen in its
// text.
class PageReader : public HtmlVisitor {
 public:
  PageReader(PageFacts& facts, std::string_view text, bool searchPage,
             const MarkerMatcher& placeholders)
      : facts_(facts), text_(text), searchPage_(searchPage), placeholders_(placeholders) {}

  void OnTag(const HtmlTag& tag) override {
    if (tag.name == "body") ++(tag.end ? bodyEnds_ : bodyStarts_);
    if (tag.end) return;
    const bool searchScript = IsOwnSearchScript(tag);
    if (!searchScript && RunsScript(tag)) Problem("markup that runs script: " + Printable(tag.raw));
    if (const std::string* id = tag.Find("id"); id != nullptr && !id->empty()) {
      facts_.anchors.insert(*id);
    }
    if (const std::string* name = tag.Find("name"); tag.name == "a" && name != nullptr) {
      facts_.anchors.insert(*name);
    }
    AddLink(tag.Find("href"), Link::Kind::Page);
    if (!searchScript) AddLink(tag.Find("src"), Link::Kind::Image);
    // A body with a colour in place of its picture keeps an empty BACKGROUND, which a
    // browser ignores (an empty SRC would load the page again).
    const std::string* background = tag.Find("background");
    if (tag.name != "body" || background == nullptr || !BrowserUrl(*background).empty()) {
      AddLink(background, Link::Kind::Image);
    }
  }

  void OnUncommented(std::string_view text, std::size_t) override {
    for (auto match = placeholders_.Find(text); match.pos != std::string_view::npos;
         match = placeholders_.Find(text, match.pos + match.length)) {
      Problem("leftover placeholder \"" + Printable(text.substr(match.pos, match.length)) + "\"");
    }
  }

  void Finish() {
    if (bodyStarts_ > 1) Problem("more than one <BODY>");
    if (bodyEnds_ > 1) Problem("more than one </BODY>");
  }

 private:
  // One of the search page's two SCRIPT elements, each loaded once; its files are checked
  // on their own.
  bool IsOwnSearchScript(const HtmlTag& tag) {
    if (!searchPage_) return false;
    const std::size_t after =
        static_cast<std::size_t>(tag.raw.data() - text_.data()) + tag.raw.size();
    if (!IsSearchScriptElement(tag, text_.substr(after))) return false;
    const std::string& source = *tag.Find("src");
    std::vector<std::string>& loaded = facts_.searchScripts;
    if (std::find(loaded.begin(), loaded.end(), source) != loaded.end()) return false;
    loaded.push_back(source);
    return true;
  }

  void Problem(std::string text) {
    if (seen_.insert(text).second) facts_.problems.push_back(std::move(text));
  }

  void AddLink(const std::string* value, Link::Kind kind) {
    if (value == nullptr) return;
    std::string url = BrowserUrl(*value);
    if (url.empty()) {
      if (kind == Link::Kind::Image) Problem("empty image address");
      return;
    }
    std::replace(url.begin(), url.end(), '\\', '/');
    if (HasScheme(url) || url.compare(0, 2, "//") == 0) return;  // not a file of the site
    facts_.links.push_back({kind, std::move(url)});
  }

  PageFacts& facts_;
  std::string_view text_;
  bool searchPage_;
  const MarkerMatcher& placeholders_;
  std::unordered_set<std::string> seen_;
  int bodyStarts_ = 0;
  int bodyEnds_ = 0;
};

PageFacts ReadPage(const fs::path& file, bool searchPage, const MarkerMatcher& placeholders) {
  PageFacts facts;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    facts.problems.push_back("cannot be read: " + error.message());
    return facts;
  }
  if (size > kLargestCheckedPage) {
    facts.problems.push_back("too large to check (" + std::to_string(size) + " bytes)");
    return facts;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    facts.problems.push_back("cannot be read");
    return facts;
  }
  // Every page declares UTF-8, so a byte that is no UTF-8 character shows as garbage.
  if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string::npos) {
    facts.problems.push_back("not valid UTF-8 (byte " + std::to_string(bad + 1) + ")");
  }
  PageReader reader(facts, text, searchPage, placeholders);
  ScanHtml(text, reader);
  reader.Finish();
  return facts;
}

// Checks the local links of one page against the site's files and the anchors of its
// pages.
class LinkResolver {
 public:
  LinkResolver(const SiteFiles& site, const std::unordered_map<std::string, PageFacts>& pages)
      : site_(site), pages_(pages) {}

  void Check(const std::string& page, const PageFacts& facts,
             std::vector<std::string>& problems) const {
    std::unordered_set<std::string> seen;
    for (const Link& link : facts.links) {
      std::string problem = ProblemOf(page, link);
      if (!problem.empty() && seen.insert(problem).second) problems.push_back(std::move(problem));
    }
  }

 private:
  std::string ProblemOf(const std::string& page, const Link& link) const {
    const bool image = link.kind == Link::Kind::Image;
    const std::size_t hash = link.url.find('#');
    std::string path = link.url.substr(0, hash);
    path = PercentDecode(path.substr(0, path.find('?')));
    std::string target = page;
    if (!path.empty()) {
      if (path[0] == '/') return OutOfSite(link);
      target = Resolve(page, path);
      if (target.compare(0, 2, "..") == 0 || site_.outside.count(target) != 0) {
        return OutOfSite(link);
      }
      if (!target.empty() && target.back() == '/') target.pop_back();
      if (site_.files.count(target) == 0 && site_.folders.count(target) == 0) {
        return (image ? "missing image \"" : "link to missing page \"") + Printable(target) + "\"";
      }
    }
    if (image || hash == std::string::npos) return {};
    const std::string fragment = PercentDecode(std::string_view(link.url).substr(hash + 1));
    const auto dest = pages_.find(target);
    if (fragment.empty() || EqualNoCase(fragment, "top") || dest == pages_.end() ||
        dest->second.anchors.count(fragment) != 0) {
      return {};
    }
    return "link to missing anchor \"" + Printable(target + "#" + fragment) + "\"";
  }

  // The path of a link relative to the site folder; plain names on top-level pages, the
  // usual case, need no path arithmetic.
  static std::string Resolve(const std::string& page, const std::string& path) {
    if (page.find('/') == std::string::npos && path.find('/') == std::string::npos && path != "." &&
        path != "..") {
      return path;
    }
    return (fs::path(page).parent_path() / path).lexically_normal().generic_string();
  }

  static std::string OutOfSite(const Link& link) {
    return std::string(link.kind == Link::Kind::Image ? "image" : "link") +
           " out of the site folder \"" + Printable(link.url) + "\"";
  }

  const SiteFiles& site_;
  const std::unordered_map<std::string, PageFacts>& pages_;
};

}  // namespace

std::string SiteCheckReport::Summary() const {
  const std::string found = problems.empty()
                                ? "no problems found"
                                : std::to_string(problems.size()) +
                                      (problems.size() == 1 ? " problem found" : " problems found");
  return "Checked " + std::to_string(pagesChecked) + (pagesChecked == 1 ? " page: " : " pages: ") +
         found + ".";
}

SiteCheckReport CheckSite(const fs::path& folder, const MarkerMatcher& placeholders) {
  const SiteFiles site = ListSite(folder);
  std::unordered_map<std::string, PageFacts> pages;
  pages.reserve(site.pages.size());
  for (const std::string& page : site.pages) {
    pages.emplace(page, ReadPage(folder / page, IsSearchPage(page), placeholders));
  }

  SiteCheckReport report;
  report.pagesChecked = site.pages.size();
  const LinkResolver resolver(site, pages);
  for (const std::string& page : site.pages) {
    PageFacts& facts = pages.at(page);
    resolver.Check(page, facts, facts.problems);
    for (const std::string& problem : facts.problems) {
      report.problems.push_back(Printable(page) + ": " + problem);
    }
    for (std::string& problem : CheckSearchFiles(folder, facts.searchScripts)) {
      report.problems.push_back(std::move(problem));
    }
  }
  if (!site.walkError.empty()) {
    report.problems.push_back(Printable(folder.string()) +
                              ": not every page could be listed: " + site.walkError);
  }
  std::vector<std::string> outside(site.outside.begin(), site.outside.end());
  std::sort(outside.begin(), outside.end());
  for (const std::string& link : outside) {
    if (IsPageName(link)) {
      report.problems.push_back(Printable(link) +
                                ": symbolic link out of the site folder, not checked");
    }
  }
  return report;
}

}  // namespace kinweave
