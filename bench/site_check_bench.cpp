// Times the site check on a synthetic site the size of a 30,000-individual tree: 3,000
// five-family block files, 27 letter pages with one entry per individual and 2,000 tree
// pages, every entry linking to a group section and a tree page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/front_end.h"

namespace {
namespace fs = std::filesystem;

// Two individuals per family. All tree links share 2,000 pages.
constexpr int kIndividuals = 30000;
constexpr int kFamilies = 15000;
constexpr int kTreePages = 2000;

// Families sit in blocks of five: the file takes the block's first number and the anchor takes the
// place within the block. For example, family 13 is gp10.htm#head3.
std::string GroupLink(int family) {
  return "gp" + std::to_string(family - family % 5) + ".htm#head" + std::to_string(family % 5);
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string Frame(const std::string& title, const std::string& body) {
  return "<HTML LANG=\"en\"><HEAD><TITLE>" + title +
         "</TITLE><STYLE>body{font-family:Georgia,serif}</STYLE></HEAD>\r\n<BODY "
         "BACKGROUND=\"bg.jpg\">\r\n" +
         body + "<!-- footer --></BODY></HTML>\r\n";
}

void WriteGroupBlocks(const fs::path& site) {
  // Blocks run up to kFamilies itself, so family 15000, the largest number any link produces, has
  // its file gp15000.htm. That makes 3,001 files in all.
  for (int block = 0; block <= kFamilies; block += 5) {
    std::string body;
    for (int family = block; family < block + 5; ++family) {
      body += "<A NAME=\"head" + std::to_string(family % 5) + "\"></A><H2>Husband <B>John " +
              "Smith</B> <A HREF=\"tp" + std::to_string(family % kTreePages + 1) +
              ".htm\"><IMG SRC=\"gt.gif\" ALT=\"Tree\"></A></H2>\r\n<P>Born 12 Mar 1850, " +
              "Springfield, Illinois<BR>Parents: <A HREF=\"" + GroupLink(family / 2 + 1) +
              "\">William Smith</A></P>\r\n<TABLE>";
      // Four children per family, each linking to a family in 1..kFamilies.
      for (int child = 1; child <= 4; ++child) {
        body += "<TR><TD><A HREF=\"" + GroupLink((family * 3 + child) % kFamilies + 1) +
                "\">Child " + std::to_string(child) + " Smith</A></TD><TD>1875</TD>" +
                "<TD>Boston, Massachusetts</TD><!--c" + std::to_string(child) + "--></TR>\r\n";
      }
      body += "</TABLE><HR>\r\n";
    }
    Write(site / ("gp" + std::to_string(block) + ".htm"), Frame("Families", body));
  }
}

void WriteLetterPages(const fs::path& site) {
  // There are 27 pages, a to z and 9. Page l holds persons l, l+27 and so on, so each individual
  // is on exactly one page, about 1,111 per page.
  const std::string letters = "abcdefghijklmnopqrstuvwxyz9";
  for (std::size_t l = 0; l < letters.size(); ++l) {
    std::string body = "<PRE>";
    for (int person = static_cast<int>(l); person < kIndividuals;
         person += static_cast<int>(letters.size())) {
      body += "<A NAME=\"S" + std::to_string(person) + "\"></A><B>SMITH</B>, John William " +
              "(1850-1920) <A HREF=\"" + GroupLink(person / 2 + 1) + "\">family</A> <A HREF=\"tp" +
              std::to_string(person % kTreePages + 1) + ".htm\">tree</A>\n";
    }
    Write(site / (std::string("ip") + letters[l] + ".htm"), Frame("Index", body + "</PRE>"));
  }
}

void WriteTreePages(const fs::path& site) {
  for (int page = 1; page <= kTreePages; ++page) {
    std::string body = "<TABLE>";
    // Fifteen cells per page. Each links a group section and the next tree page, and page 2000
    // wraps to tp1.
    for (int cell = 1; cell <= 15; ++cell) {
      body += "<TR><TD BACKGROUND=\"ct1.gif\"><A HREF=\"" +
              GroupLink((page * 15 + cell) % kFamilies + 1) + "\"><B>John Smith</B></A><BR>" +
              "b. 1850 d. 1920</TD><TD><A HREF=\"tp" + std::to_string(page % kTreePages + 1) +
              ".htm\"><IMG SRC=\"a4.gif\" ALT=\"Parents\"></A></TD></TR>\r\n";
    }
    Write(site / ("tp" + std::to_string(page) + ".htm"), Frame("Tree", body + "</TABLE>"));
  }
}

struct SyntheticSite {
  SyntheticSite() {
    folder = fs::temp_directory_path() / "kinweave-bench-site";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Every image the pages refer to exists, so no reference points at a missing file.
    for (const char* image : {"bg.jpg", "gt.gif", "ct1.gif", "a4.gif"}) Write(folder / image, "x");
    WriteGroupBlocks(folder);
    WriteLetterPages(folder);
    WriteTreePages(folder);
  }
  fs::path folder;
};

void BM_CheckSite30000(benchmark::State& state) {
  // Static, so the site is written once, on the first call, and only the check is timed.
  static const SyntheticSite site;
  for (auto _ : state) {
    const kinweave::SiteCheckReport report = kinweave::CheckGeneratedSite(site.folder);
    // The first problem found becomes the error message.
    if (!report.Clean()) state.SkipWithError(report.problems.front().c_str());
    benchmark::DoNotOptimize(report.pagesChecked);
  }
}
BENCHMARK(BM_CheckSite30000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
