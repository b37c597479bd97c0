// The main window: file choice, start-up, RUN to each of its ends, and EXIT.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "app/front_end.h"
#include "app/run_driver.h"
#include "gui/file_panel.h"
#include "gui/message_box.h"
#include "gui/progress_picture.h"
#include "gui_fixture.h"

namespace kinweave::testing {
namespace {
namespace fs = std::filesystem;

// Three individuals, one family and one note record, the counts the final message must report.
// John's 1900 birth comes before the 1920 limit the run test types and Ann's 1930 birth comes
// after it, so the privacy checks look for one year and not the other.
const std::string kFamily = Gedcom(
    "0 HEAD\n"
    "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1900\n1 FAMS @F1@\n"
    "1 NOTE @N1@\n"
    "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 BIRT\n2 DATE 1930\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
    "0 @N1@ NOTE Kept the farm.\n"
    "0 TRLR");

bool Exists(const fs::path& file) {
  return fs::exists(file);
}

// Counts only regular files at the top level and not subfolders. directory_iterator throws on a
// missing folder, so a zero result also shows that the folder is still there.
std::size_t FilesIn(const fs::path& dir) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

// Joins every top-level .htm page. Directory order is unspecified, so callers only search the
// result with find.
std::string AllPages(const fs::path& site) {
  std::string text;
  for (const auto& entry : fs::directory_iterator(site)) {
    if (entry.path().extension() == ".htm") text += ReadFile(entry.path());
  }
  return text;
}

TEST(FileSelectedText, GroupsThousandsAndWritesNoDigitForAnEmptyFile) {
  // For 0 nothing follows "Size = ". Commas go every three digits from the right, and 12345678901
  // needs more than 32 bits, so the size type must be wide.
  const std::pair<std::uintmax_t, const char*> cases[] = {
      {0, " a.ged,  Size = "},
      {999, " a.ged,  Size = 999"},
      {1000, " a.ged,  Size = 1,000"},
      {1234567, " a.ged,  Size = 1,234,567"},
      {12345678901, " a.ged,  Size = 12,345,678,901"}};
  for (const auto& [bytes, shown] : cases) {
    EXPECT_EQ(FileSelectedText("a.ged", bytes), QString(shown)) << bytes;
  }
}

TEST_F(WindowTest, ClickingAFileShowsItsSizeAndChangingFolderForgetsIt) {
  const fs::path file = gedcomFolder / "family.ged";
  WriteFile(file, "");
  // Setting the size without writing data gives a file of exactly 1,234,567 bytes for the size
  // text.
  fs::resize_file(file, 1234567);
  WriteFile(gedcomFolder / "notes.txt", "not a GEDCOM file");
  WriteFile(gedcomFolder / "family.gdz", "");
  fs::create_directory(gedcomFolder / "older");
  Start();
  ChooseFile(file);
  EXPECT_EQ(Text("FileSelected"), " family.ged,  Size = 1,234,567");
  // notes.txt and the "older" folder are left out, leaving family.ged and family.gdz.
  EXPECT_EQ(Find<QListWidget>("filList")->count(), 2) << "only *.ged and *.gdz files are listed";
  EXPECT_EQ(form->CaptureSettings().FileSelected, "family.ged");
  EXPECT_EQ(form->CaptureSettings().GedcomFolder, gedcomFolder.path());

  auto* folders = Find<QTreeWidget>("dirList");
  const QList<QTreeWidgetItem*> older =
      folders->findItems("older", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(older.size(), 1);
  // Emitting itemActivated opens the folder the way a double click or Enter would.
  emit folders->itemActivated(older.front(), 0);
  EXPECT_EQ(Text("FileSelected"), "");
  EXPECT_EQ(form->CaptureSettings().FileSelected, "") << "a run after this has no file";
  EXPECT_EQ(form->CaptureSettings().GedcomFolder, gedcomFolder / "older");
}

TEST_F(WindowTest, AnUnreadableDriveSendsTheDriveListBack) {
  Start();
  const fs::path file = WriteGedcom(kFamily);
  ChooseFile(file);
  auto* panel = form->findChild<FilePanel*>();
  auto* drives = Find<QComboBox>("drvList");
  // The second drive names a path that does not exist, so choosing it must fail.
  panel->SetDrives({"/", QString::fromStdString((folder / "no-such-drive").string())});
  ASSERT_EQ(drives->currentIndex(), 0);
  // Down arrow moves the combo box to the unreadable entry. The window must put it back on entry 0
  // and keep the folder and the chosen file.
  QTest::keyClick(drives, Qt::Key_Down);
  EXPECT_EQ(drives->currentIndex(), 0);
  EXPECT_EQ(panel->Folder().toStdString(), gedcomFolder.path().string());
  EXPECT_NE(Text("FileSelected"), "") << "nothing changed, so the file stays chosen";
}

TEST_F(WindowTest, StartUpInstallsSupportFilesAndRestoresTheStoredSettings) {
  // Fields are separated by carriage returns. The first three fill the name boxes, and the second
  // group of three (Ann, empty, Lee) ends up at index 2 of the root name arrays.
  WriteFile(folder / "rootindiv.txt", "John\rAlbert\rSmith(1867)\rAnn\r\rLee\r\r\r\r\r\r\r\r\n");
  Start();
  EXPECT_TRUE(Exists(folder / "kinwvr27.kwd"));
  EXPECT_FALSE(Exists(folder / "kinwvr27.kwc")) << "the first-run copies became the templates";
  EXPECT_EQ(Text("FirstNameText"), "John");
  EXPECT_EQ(Text("MiddleNameText"), "Albert");
  EXPECT_EQ(Text("LastNameText"), "Smith(1867)");
  const RunSettings s = form->CaptureSettings();
  EXPECT_EQ(s.RootFirstName[2], "Ann");
  EXPECT_EQ(s.RootLastName[2], "Lee");
  EXPECT_FALSE(s.Classic || s.Compact || s.Vertical) << "no dialog was confirmed";
  EXPECT_FALSE(s.CheckPrivacy || s.PhotoLinksEnable || s.CheckDescTree);
}

// A program folder that has support files but lost its templates and rootindiv.txt.
TEST_F(WindowTest, StartUpLaysOutMissingSupportFilesAndLeavesTheNameBoxesEmptyWithoutRootNames) {
  // These bytes differ from any laid-out copy, so reading them back shows that start-up did not
  // overwrite a file that was already there.
  WriteFile(folder / "kinwvr10.kwd", "GIF89a");
  Start();
  EXPECT_TRUE(Exists(folder / "kinwvr27.kwd")) << "a missing support file is laid out again";
  EXPECT_EQ(ReadFile(folder / "kinwvr10.kwd"), "GIF89a") << "a file that is there is kept";
  for (const char* box : {"FirstNameText", "MiddleNameText", "LastNameText"}) {
    EXPECT_EQ(Text(box), "") << box;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowTest, StartUpFailsWithAMessageWhenTheProgramFolderCannotBeWritten) {
  // A regular file where the program folder should be makes writing support files fail. The window
  // is built here directly because Start asserts that StartUp succeeds.
  const fs::path notAFolder = folder / "file";
  WriteFile(notAFolder, "x");
  KinweaveForm window(notAFolder, [this](MessageKind kind, const QString& text, const QString&) {
    messages.push_back({kind, text, {}, false, false});
  });
  EXPECT_FALSE(window.StartUp());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Abort);
  EXPECT_TRUE(messages[0].text.startsWith("KinWeave cannot write its support files in "));
}

TEST_F(WindowTest, RunWritesTheSiteShowsTheFinalMessageAndEndsTheProgram) {
  Start();
  ChooseFile(WriteGedcom(kFamily));
  Type("FirstNameText", "John");
  // An empty middle name shows up as an empty field when rootindiv.txt is written back.
  Type("MiddleNameText", "");
  Type("LastNameText", "Smith");
  Click("CheckNote");
  Click("CheckSearch");
  Click("TreeRootOptions");
  Click("Classic", Dialog("TreeRoot"));
  Click("TreeRootOk", Dialog("TreeRoot"));
  Click("FGDescTree");
  Click("GedcomStatsCheck", Dialog("FamilyGroup"));
  Click("FamilyGroupOK", Dialog("FamilyGroup"));
  WriteFile(folder / "john.jpg", "a picture");
  Click("PhotoOption");
  QTest::keyClicks(Find<QPlainTextEdit>("PhotoLinksText"), "John /Smith/ = john.jpg");
  // Return ends the photo line, so the list holds one complete entry.
  QTest::keyClick(Find<QPlainTextEdit>("PhotoLinksText"), Qt::Key_Return);
  Click("PhotoLinksEnable", Dialog("PhotoOptions"));
  Click("PhotoOK", Dialog("PhotoOptions"));
  Click("PrivacyOptions");
  Click("CheckPrivacy", Dialog("Privacy"));
  Type("TextBirthYear", "1920", Dialog("Privacy"));
  Click("OptionLiving", Dialog("Privacy"));
  Click("CommandPrivacyOK", Dialog("Privacy"));
  // A zero-delay timer fires only when the event loop runs. The run happens inside the click, so
  // timerHandled being set by the final message shows that the window processed events during the
  // run.
  QTimer::singleShot(0, [this] { timerHandled = true; });
  Click("cmdRun");

  ASSERT_FALSE(messages.empty());
  const ShownMessage& last = messages.back();
  EXPECT_EQ(last.kind, MessageKind::Final);
  EXPECT_TRUE(last.text.startsWith("GEDCOM conversion flags = 0\n\rPlease go to  "))
      << last.text.toStdString();
  EXPECT_EQ(last.detail, "Read 3 individuals, 1 family and 1 note record from family.ged.");
  EXPECT_FALSE(last.runEnabled) << "RUN is disabled while the run is under way";
  EXPECT_TRUE(last.timerHandled) << "the window handles its events during the run";
  EXPECT_EQ(endedWith, 0);
  // A successful run ends the program with status 0 and hides the window.
  EXPECT_FALSE(form->isVisible());

  const fs::path site = folder / "kwvout";
  EXPECT_TRUE(Exists(site / "kwvindex.htm"));
  EXPECT_TRUE(Exists(site / "al.gif")) << "the Classic style chosen in its dialog";
  const std::string sitePages = AllPages(site);
  EXPECT_NE(sitePages.find(" Living"), std::string::npos) << "privacy chosen in its dialog";
  EXPECT_EQ(sitePages.find("1930"), std::string::npos) << "Ann's birth year is private";
  EXPECT_NE(sitePages.find("1900"), std::string::npos);
  EXPECT_TRUE(Exists(site / "np1.htm")) << "the notes chosen in the window";
  EXPECT_TRUE(Exists(site / "gedstats.htm")) << "the statistics chosen in their dialog";
  EXPECT_TRUE(Exists(site / "kwvsearch.htm")) << "the search page chosen in the window";
  EXPECT_TRUE(Exists(site / "john.htm")) << "the photo list typed in its dialog";
  EXPECT_TRUE(Exists(site / "john.jpg"));
  const SiteCheckReport report = CheckGeneratedSite(site);
  EXPECT_TRUE(report.Clean()) << (report.problems.empty() ? "" : report.problems[0]);
  // The typed root names are stored back with the middle name empty, and every later field is
  // empty too.
  EXPECT_EQ(ReadFile(folder / "rootindiv.txt"), "John\r\rSmith\r\r\r\r\r\r\r\r\r\r\r\n");
  EXPECT_EQ(Find<QLabel>("Picture2")->text(), "100% complete.");
  EXPECT_EQ(Find<ProgressPicture>("Picture1")->Percent(), 100);
  EXPECT_EQ(fs::path(form->SiteFrontPage().toStdString()), site / "kwvindex.htm")
      << "the summary's button opens the front page the run wrote";
}

// The summary's button sits beside OK and leads to the front page as a file URL (clicking
// it would start the system's browser, which a test does not do).
TEST(OpenSiteButton, SitsBesideOkAndTargetsTheFrontPage) {
  // No WindowTest is needed here; the box is built directly and its button is checked without
  // clicking.
  QMessageBox box(QMessageBox::Information, "KinWeave", "done", QMessageBox::Ok);
  const QString page = "/tmp/my family/kwvout/kwvindex.html";
  QPushButton* open = AddOpenSiteButton(box, page);
  EXPECT_EQ(box.buttons().size(), 2);
  EXPECT_EQ(box.buttonRole(open), QMessageBox::ActionRole);
  EXPECT_EQ(open->text(), "Open the site");
  // The target is kept as a property, so the test can read it without starting a browser.
  const QUrl target = open->property("target").toUrl();
  EXPECT_TRUE(target.isLocalFile());
  EXPECT_EQ(target.toLocalFile(), page);
}

// Dialog captions are laid out with leading blanks; the window titles are shown without.
TEST_F(WindowTest, DialogTitlesStartWithoutBlanks) {
  Start();
  for (QDialog* dialog : form->findChildren<QDialog*>()) {
    EXPECT_FALSE(dialog->windowTitle().startsWith(' ')) << dialog->windowTitle().toStdString();
  }
  // Guards against the loop passing only because no dialogs were found.
  EXPECT_FALSE(form->findChildren<QDialog*>().isEmpty());
}

TEST_F(WindowTest, RunWithoutAFileStopsBeforeTouchingTheOutputFolder) {
  Start();
  Click("cmdRun");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Stop);
  // With no file chosen the run stops at once: no output folder is made, RUN stays enabled and the
  // program does not end.
  EXPECT_EQ(messages[0].text, kNoFileMessage);
  EXPECT_FALSE(Exists(folder / "kwvout"));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Find<QWidget>("cmdRun")->isEnabled());
  EXPECT_EQ(endedWith, -1);
}

TEST_F(WindowTest, RootNotFoundKeepsTheWindowOpenAndExitDeletesWhatTheRunWrote) {
  Start();
  ChooseFile(WriteGedcom(kFamily));
  Type("FirstNameText", "Nobody");
  // The last name carries a year in parentheses, and the expected message is built from last,
  // first and middle names in that order.
  Type("LastNameText", "Here(1801)");
  Click("CheckNote");  // the note record pages are written before the root is looked for
  Click("cmdRun");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Stop);
  EXPECT_EQ(messages[0].text.toStdString(), RootNotFoundMessage("Here(1801)", "Nobody", ""));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Find<QWidget>("cmdRun")->isEnabled());
  EXPECT_TRUE(Find<QWidget>("TreeRootOptions")->isEnabled());
  // The note pages were written before the root lookup failed, so the output folder holds files at
  // this point.
  EXPECT_GT(FilesIn(folder / "kwvout"), 0u);

  Click("cmdExit");
  EXPECT_EQ(endedWith, 0);
  // EXIT empties the folder but leaves it in place, since FilesIn would throw on a missing folder.
  EXPECT_EQ(FilesIn(folder / "kwvout"), 0u);
}

// A list entry that names nobody stops the run with its message; the window stays open with
// the privacy dialog showing the entry, and once it is removed the run writes the site and
// the privacy report, whose last line the window shows.
TEST_F(WindowTest, AnEntryThatNamesNobodyKeepsTheWindowOpenForItsRemoval) {
  Start();
  ChooseFile(WriteGedcom(kFamily));
  Type("FirstNameText", "none");
  Click("PrivacyOptions");
  QWidget* dialog = Dialog("Privacy");
  Click("CheckPrivacy", dialog);
  Type("TextBirthYear", "1920", dialog);
  // Ann Smith is in kFamily and Ann Smyth is not, so the second entry (row 1) is the one that
  // matches nobody.
  for (const char* surname : {"Smith", "Smyth"}) {
    Type("TextFirstName", "Ann", dialog);
    Type("TextSurname", surname, dialog);
    Click("CommandEnter", dialog);
  }
  Click("CheckPrivacyReport", dialog);
  Click("CommandPrivacyOK", dialog);
  Click("cmdRun");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Abort);
  EXPECT_TRUE(messages[0].text.contains("\"Ann,,Smyth\" matches nobody"))
      << messages[0].text.toStdString();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(endedWith, -1);
  EXPECT_TRUE(dialog->isVisible());
  // The dialog reopens with the entry that matches nobody selected, so Remove acts on that entry.
  EXPECT_EQ(Find<QListWidget>("PrivacyNameList", dialog)->currentRow(), 1);
  Click("CommandRemove", dialog);
  Click("CommandPrivacyOK", dialog);

  Click("cmdRun");
  EXPECT_EQ(endedWith, 0);
  const std::string report = ReadFile(folder / "privacy-report.txt");
  EXPECT_NE(report.find("Ann Smith: on the list of living individuals"), std::string::npos)
      << report;
  bool shown = false;
  // All messages are searched because the privacy notice need not be the last one shown.
  for (const ShownMessage& message : messages) {
    shown |= message.kind == MessageKind::Notice && message.text.contains("No private data found");
  }
  EXPECT_TRUE(shown);
}

// EXIT and closing by the frame leave alone a site that an earlier start of the program made.
TEST_F(WindowTest, ExitKeepsTheSiteOfAnEarlierStart) {
  // One test runs twice. Start replaces the earlier window, endedWith is reset, and the program
  // folder with its published site carries over.
  for (const bool byFrame : {false, true}) {
    fs::create_directories(folder / "kwvout");
    WriteFile(folder / "kwvout" / "kwvindex.htm", "published");
    endedWith = -1;
    Start();
    Click("cmdRun");  // the no-file stop does not touch the output folder either
    if (byFrame) {
      form->close();
    } else {
      Click("cmdExit");
    }
    EXPECT_EQ(endedWith, 0);
    EXPECT_EQ(ReadFile(folder / "kwvout" / "kwvindex.htm"), "published") << byFrame;
  }
}

TEST_F(WindowTest, AnAbortedRunEmptiesTheOutputFolderAndEndsWithStatusOne) {
  Start();
  // A header followed by a line that is no record makes the run abort. That ends the program with
  // status 1 and leaves the output folder empty but present.
  ChooseFile(WriteGedcom("0 HEAD\r\nno record here\r\n"));
  Click("cmdRun");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().kind, MessageKind::Abort);
  EXPECT_EQ(endedWith, 1);
  EXPECT_EQ(FilesIn(folder / "kwvout"), 0u);
}

// A whole site from a real GEDCOM file through the window.
TEST_F(WindowTest, RunsASiteFromASharedGedcomFile) {
  const fs::path shared = fs::path(KINWEAVE_SHARED_GEDCOM) / "Kennedy_Family_EasyTree.ged";
  // The shared GEDCOM folder comes from a build definition; the test is skipped when the file is
  // not there.
  if (!fs::exists(shared)) GTEST_SKIP() << "no shared GEDCOM files beside the checkout";
  Start();
  fs::copy_file(shared, gedcomFolder / "kennedy.ged");
  ChooseFile(gedcomFolder / "kennedy.ged");
  // All three root name boxes are emptied before the run.
  for (const char* name : {"FirstNameText", "MiddleNameText", "LastNameText"}) Type(name, "");
  Click("CheckNote");
  Click("CheckSour");
  Click("cmdRun");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().kind, MessageKind::Final) << messages.back().text.toStdString();
  EXPECT_EQ(endedWith, 0);
  EXPECT_TRUE(CheckGeneratedSite(folder / "kwvout").Clean());
}

}  // namespace
}  // namespace kinweave::testing
