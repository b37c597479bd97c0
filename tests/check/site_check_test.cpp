// The site check on small hand-made site folders.
#include "app/front_end.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/search_script.h"
#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::TempFolder;
using testing::WriteFile;

// Wraps a body in a minimal HTML page ending in CRLF, so each case differs only in its body.
std::string Page(const std::string& body) {
  return "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>" + body + "</BODY></HTML>\r\n";
}

TEST(SiteCheck, ReportsOneLineForEachProblem) {
  TempFolder site;
  WriteFile(site / "a.gif", "GIF89a");
  // The anchor head1 and the id written with a character reference are the targets the index's
  // links must resolve to.
  WriteFile(site / "gp0.htm", Page("<A NAME=\"head1\"></A><P ID=\"M&#252;ller\">x</P>"));
  WriteFile(site / "kwvindex.htm",
            Page("<A HREF=\"gp0.htm#head1\">ok</A> <A HREF=\" gp0.htm#M%C3%BCller \">ok</A>"
                 "<A HREF=\"gp5.htm#head2\">gone</A> <A HREF=\"gp0.htm#head3\">no anchor</A>"
                 "<IMG SRC=\"a.gif\" ALT=\"\"><IMG SRC=\"pt.gif\" ALT=\"\">"
                 "<TD BACKGROUND=\"bg.jpg\">"
                 "<A HREF=\"http://example.org/\">away</A><A HREF=\"mailto:x@example.org\">m</A>"
                 "<!-- husbname stays in a comment --> chilhref3 "
                 "<A HREF=\"#top\">top</A><IMG SRC=\"x\" onerror=\"alert(1)\">"
                 "</BODY><BODY></BODY>"));
  // A body whose picture gave way to a colour keeps an empty BACKGROUND; a cell may not.
  WriteFile(site / "np1.htm",
            "<HTML><BODY BACKGROUND=\"\" BGCOLOR=\"#E6E0DB\"><TABLE><TR><TD BACKGROUND=\"\">x"
            "</TD></TR></TABLE></BODY></HTML>");
  const SiteCheckReport report = CheckGeneratedSite(site.path());
  // Three pages: the GIF is not counted as one.
  EXPECT_EQ(report.pagesChecked, 3u);
  // Problems come grouped by kind (script, placeholder, body tags, links, images) and not in the
  // order they appear on the page; the outside links, the mailto, the "#top" link and the
  // placeholder inside a comment are not reported.
  const std::vector<std::string> expected = {
      "kwvindex.htm: markup that runs script: <IMG SRC=\"x\" onerror=\"alert(1)\">",
      "kwvindex.htm: leftover placeholder \"chilhref3\"",
      "kwvindex.htm: more than one <BODY>",
      "kwvindex.htm: more than one </BODY>",
      "kwvindex.htm: link to missing page \"gp5.htm\"",
      "kwvindex.htm: link to missing anchor \"gp0.htm#head3\"",
      "kwvindex.htm: missing image \"pt.gif\"",
      "kwvindex.htm: missing image \"bg.jpg\"",
      "kwvindex.htm: missing image \"x\"",
      "np1.htm: empty image address",
  };
  EXPECT_EQ(report.problems, expected);
  EXPECT_EQ(report.Summary(), "Checked 3 pages: 10 problems found.");
}

TEST(SiteCheck, FindsScriptHoweverItIsSpelled) {
  // Script is found through character references, tabs and spaces inside the scheme, CSS url,
  // content that changes meaning inside noscript or svg, srcdoc and a data address in a frame;
  // escaped text, tags inside TITLE, comments, "on" in attribute text, a data image and style
  // outside svg are not script.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"<script>alert(1)</script>", true},
      {"<SCRIPT SRC=\"a.gif\"></SCRIPT>", true},
      {"<img/src=\"a.gif\"/onerror=alert(1)>", true},
      {"<A HREF=\"javascript:alert(1)\">x</A>", true},
      {"<A HREF=\"jav&#x61;script&colon;alert(1)\">x</A>", true},
      {"<A HREF=\"java&Tab;script:alert(1)\">x</A>", true},
      {"<A HREF=\" java\tscript:alert(1)\">x</A>", true},
      {"<A HREF='JavaScript:x'>x</A>", true},
      {"<DIV STYLE=\"background:url(javascript:x)\">x</DIV>", true},
      {"&lt;script&gt;alert(1)&lt;/script&gt;", false},
      {"<TITLE><img src=x onerror=alert(1)></TITLE>", false},
      {"<!-- <script>x</script> -->", false},
      {"<A HREF=\"gp0.htm\" TITLE=\"one=two online\">x</A>", false},
      {"<noscript><p title=\"</noscript><img src=a.gif onerror=alert(1)>\"></noscript>", true},
      {"<svg><style><img src=a.gif onerror=alert(2)></style></svg>", true},
      {"<iframe srcdoc=\"&lt;b&gt;x\"></iframe>", true},
      {"<iframe src=\"data:text/html,x\"></iframe>", true},
      {"<IMG SRC=\"data:image/png;base64,AAAA\" ALT=\"\">", false},
      {"<style><img src=a.gif onerror=alert(3)></style>", false},
  };
  for (const auto& [body, runsScript] : cases) {
    // A fresh site folder for each case, so one case's problems never show in another.
    TempFolder site;
    WriteFile(site / "a.gif", "GIF89a");
    WriteFile(site / "gp0.htm", Page(body));
    const SiteCheckReport report = CheckGeneratedSite(site.path());
    bool found = false;
    for (const std::string& problem : report.problems) {
      found |= problem.find("markup that runs script") != std::string::npos;
    }
    EXPECT_EQ(found, runsScript) << body;
  }
}

// The search page's two SCRIPT elements, the program's own script and a data file of its
// form pass; every other script, a changed script and any other data are reported.
TEST(SiteCheck, AcceptsOnlyTheSearchPagesOwnScripts) {
  const std::string data = "<SCRIPT SRC=\"kwvsearchdata.js\"></SCRIPT>";
  const std::string script = "<SCRIPT SRC=\"kwvsearch.js\"></SCRIPT>";
  // A data file of the accepted form: one assignment to kwvSearchData of JSON-like literals ending
  // in CRLF.
  const std::string goodData = "var kwvSearchData=[\".htm\",[\"\"],[\"A \\u003cb>\",1867,0]];\r\n";
  struct Case {
    std::string page, body, scriptFile, dataFile, problem;
  };
  // The exact bytes of the program's search script; any other contents for kwvsearch.js are
  // reported as changed.
  const std::string own = SearchScriptFile();
  const std::vector<Case> cases = {
      {"kwvsearch.htm", data + script, own, goodData, ""},
      {"kwvsearch.html", data + script, own, "var kwvSearchData={\"a\":[true,null,-1.5e3]};", ""},
      {"kwvsearch.htm", data + script, own + "alert(1);\r\n", goodData,
       "kwvsearch.js: changed: not the program's own search script"},
      {"kwvsearch.htm", data + script, own, "var kwvSearchData=[1];alert(1);",
       "kwvsearchdata.js: not a search data file"},
      {"kwvsearch.htm", data + script, own, "var kwvSearchData=[\"</script>\"];",
       "kwvsearchdata.js: not a search data file"},
      {"kwvsearch.htm", data + script, own, "var kwvSearchData=[\"\xE2\x80\xA8\"];",
       "kwvsearchdata.js: not a search data file"},
      {"kwvsearch.htm", data + script, "", goodData, "kwvsearch.js: missing or cannot be read"},
      {"kwvsearch.htm", data + script + script, own, goodData, "kwvsearch.htm: markup that runs"},
      {"kwvsearch.htm", "<SCRIPT SRC=\"kwvsearch.js\">alert(1)</SCRIPT>", own, goodData,
       "kwvsearch.htm: markup that runs"},
      {"kwvsearch.htm", "<SCRIPT SRC=\"kwvsearch.js\" onload=\"x()\"></SCRIPT>", own, goodData,
       "kwvsearch.htm: markup that runs"},
      {"kwvsearch.htm", "<SCRIPT SRC=\"other.js\"></SCRIPT>", own, goodData,
       "kwvsearch.htm: markup that runs"},
      {"gp0.htm", script, own, goodData, "gp0.htm: markup that runs"},
  };
  for (const Case& c : cases) {
    TempFolder site;
    WriteFile(site / c.page, Page(c.body));
    if (!c.scriptFile.empty()) WriteFile(site / std::string(kSearchScriptName), c.scriptFile);
    WriteFile(site / std::string(kSearchDataName), c.dataFile);
    // other.js holds the program's own script, so the other.js case shows the SCRIPT element is
    // judged by its address and not by what the file holds.
    WriteFile(site / "other.js", own);
    const SiteCheckReport report = CheckGeneratedSite(site.path());
    if (c.problem.empty()) {
      EXPECT_TRUE(report.Clean()) << c.body << ": " << report.problems[0];
      continue;
    }
    ASSERT_EQ(report.problems.size(), 1u) << c.body << " " << c.dataFile;
    // rfind at position 0 returning 0 means the only problem starts with the expected text.
    EXPECT_EQ(report.problems[0].rfind(c.problem, 0), 0u) << report.problems[0];
  }
}

TEST(SiteCheck, SurvivesOddFoldersWithoutLeavingThem) {
  TempFolder outside;
  // A page outside the site holding a placeholder, so any reading through a link would show up as
  // a problem.
  WriteFile(outside / "secret.htm", Page("husbname"));
  TempFolder site;
  // The explicit length of 17 keeps the NUL bytes in the string.
  WriteFile(site / "binary.htm", std::string("\0\xff<\x01<A HREF=\"\xfe\0\"", 17) + "<<<>\0<!--");
  WriteFile(site / "latin1.htm", Page("<A NAME=\"M\xfcller\"></A><A HREF=\"#M\xfcller\">x</A>"));
  fs::create_directory(site / "photos");
  WriteFile(site / "photos" / "p.htm", Page("<A HREF=\"../latin1.htm\">up</A><IMG SRC=\"p.jpg\">"));
  WriteFile(site / "photos" / "p.jpg", "jpeg");
  // A file link and a folder link to the outside; neither may be followed, and the folder link
  // gets no line of its own.
  fs::create_symlink(outside / "secret.htm", site / "linked.htm");
  fs::create_directory_symlink(outside.path(), site / "away");
  WriteFile(site / "index.htm", Page("<A HREF=\"linked.htm\">x</A><A HREF=\"../x.htm\">y</A>"));
  WriteFile(site / "huge.htm", "");
  // One byte over kLargestCheckedPage; the expected line of 67108865 bytes makes that limit
  // 67108864.
  fs::resize_file(site / "huge.htm", kLargestCheckedPage + 1);

  const SiteCheckReport report = CheckGeneratedSite(site.path());
  const std::vector<std::string> expected = {
      "binary.htm: not valid UTF-8 (byte 2)",
      "binary.htm: link to missing page \"\xFE\"",  // the NUL after it is dropped as a browser does
      "huge.htm: too large to check (67108865 bytes)",
      "index.htm: link out of the site folder \"linked.htm\"",
      "index.htm: link out of the site folder \"../x.htm\"",
      "latin1.htm: not valid UTF-8 (byte 52)",  // the pages declare UTF-8
      "linked.htm: symbolic link out of the site folder, not checked",
  };
  EXPECT_EQ(report.problems, expected);
  // photos/p.htm is checked in its subfolder, and its "../latin1.htm" resolves inside the site, so
  // it gives no problem.
  EXPECT_EQ(report.pagesChecked, 5u);  // binary, huge, index, latin1, photos/p; not linked.htm
}

}  // namespace
}  // namespace kinweave
