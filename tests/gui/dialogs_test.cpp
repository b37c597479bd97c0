// The option dialogs: what each stores, and when.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <map>

#include "gui_fixture.h"

namespace kinweave::testing {
namespace {
namespace fs = std::filesystem;

// Finds the button by object name anywhere inside the dialog.
bool Checked(QWidget* dialog, const char* name) {
  return dialog->findChild<QAbstractButton*>(name)->isChecked();
}

// Closing a dialog by Escape hides it without storing anything.
void Escape(QWidget* dialog) {
  QTest::keyClick(dialog, Qt::Key_Escape);
  // Escape must hide the dialog.
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(WindowTest, EveryOptionButtonShowsItsDialogAndOkHidesIt) {
  Start();
  // Pairs of an opening button on the main window and the object name of the dialog it shows.
  const std::pair<const char*, const char*> buttons[] = {
      {"BannerHomeOptions", "BannerHome"}, {"BackGroundChoices", "BackgroundOptions"},
      {"RootNameHelp", "RootEntryHelp"},   {"TreeRootOptions", "TreeRoot"},
      {"FGDescTree", "FamilyGroup"},       {"PhotoOption", "PhotoOptions"},
      {"PrivacyOptions", "Privacy"}};
  // These four dialogs close with their own named button; every other one uses a button named OK.
  const std::map<std::string, const char*> okButtons = {{"TreeRoot", "TreeRootOk"},
                                                        {"FamilyGroup", "FamilyGroupOK"},
                                                        {"PhotoOptions", "PhotoOK"},
                                                        {"Privacy", "CommandPrivacyOK"}};
  for (const auto& [button, name] : buttons) {
    Click(button);
    QWidget* dialog = Dialog(name);
    EXPECT_TRUE(dialog->isVisible()) << name;
    const auto ok = okButtons.find(name);
    // The close button is looked up inside that dialog, since several dialogs have a button named
    // OK.
    Click(ok == okButtons.end() ? "OK" : ok->second, dialog);
    EXPECT_FALSE(dialog->isVisible()) << name;
  }
  struct HelpButton {
    const char* opener;
    const char* dialog;
    const char* button;
    const char* help;
  };
  // Each help button sits inside an options dialog and opens its own help dialog, which closes
  // with its OK.
  const HelpButton helps[] = {
      {"TreeRootOptions", "TreeRoot", "CommandRootEntryHelp", "RootEntryHelp"},
      {"PhotoOption", "PhotoOptions", "PhotoNameHelp", "PhotoEntryHelp"},
      {"PrivacyOptions", "Privacy", "CommandDescription", "PrivacyDescription"}};
  for (const HelpButton& h : helps) {
    Click(h.opener);
    Click(h.button, Dialog(h.dialog));
    EXPECT_TRUE(Dialog(h.help)->isVisible()) << h.help;
    Click("OK", Dialog(h.help));
    EXPECT_FALSE(Dialog(h.help)->isVisible()) << h.help;
  }
}

TEST_F(WindowTest, TreeBackgroundBoxesUncheckEachOtherAndSetTheBackgroundAtOnce) {
  Start();
  Click("TreeRootOptions");
  QWidget* dialog = Dialog("TreeRoot");
  EXPECT_TRUE(Checked(dialog, "Compact"));
  EXPECT_TRUE(Checked(dialog, "LargeTree"));
  // The background choice is stored as soon as the dialog loads, before any OK.
  EXPECT_TRUE(form->CaptureSettings().LargeTree) << "loading the dialog chose tbg.jpg";

  // Reads the five background choices back from the form in a fixed order.
  auto chosen = [this] {
    const RunSettings s = form->CaptureSettings();
    return std::vector<bool>{s.LargeTree, s.Tree1, s.Tree2, s.Tree3, s.Tree4};
  };
  // Checking one background unchecks the four others in the dialog and stores the choice at once,
  // without OK.
  Click("Tree2", dialog);
  EXPECT_EQ(chosen(), (std::vector<bool>{false, false, true, false, false}));
  for (const char* other : {"LargeTree", "Tree1", "Tree3", "Tree4"})
    EXPECT_FALSE(Checked(dialog, other));
  Click("LargeTree", dialog);
  EXPECT_EQ(chosen(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(Checked(dialog, "Tree2"));
  Click("LargeTree", dialog);  // unchecking changes nothing else
  EXPECT_FALSE(Checked(dialog, "LargeTree"));
  // Only checking a box sets the background; the stored choice stays LargeTree.
  EXPECT_EQ(chosen(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(WindowTest, TreeRootStoresStyleAndRootsOnlyOnOkAndKeepsItsStateWhenReopened) {
  // rootindiv.txt is read at Start and holds the stored roots; here they put Ann Lee in the tree 2
  // boxes.
  WriteFile(folder / "rootindiv.txt", "\r\r\rAnn\r\rLee\r\r\r\r\r\r\r\r\n");
  Start();
  Click("TreeRootOptions");
  QWidget* dialog = Dialog("TreeRoot");
  EXPECT_EQ(Text("Tree2FirstName"), "Ann") << "the stored root is shown";
  Click("Vertical", dialog);
  Type("Tree3FirstName", "Bob", dialog);
  // The style and the new root are not stored when the dialog is closed with Escape.
  Escape(dialog);
  RunSettings s = form->CaptureSettings();
  EXPECT_FALSE(s.Vertical);
  EXPECT_EQ(s.RootFirstName[3], "");

  Click("TreeRootOptions");
  // The same dialog object is shown again, so the vertical style and the typed Bob are still
  // there.
  EXPECT_TRUE(Checked(dialog, "Vertical")) << "the dialog loads once and keeps its choices";
  EXPECT_EQ(Text("Tree3FirstName"), "Bob");
  // Clear empties the root boxes of trees 2 to 4 on screen only.
  Click("Root234Clear", dialog);
  EXPECT_EQ(Text("Tree2FirstName"), "");
  EXPECT_EQ(Text("Tree2LastName"), "");
  EXPECT_EQ(form->CaptureSettings().RootFirstName[2], "Ann") << "Clear stores nothing";
  Type("Tree4LastName", "Smith(1867)", dialog);
  // OK stores the style and every root box, including the cleared tree 2 root.
  Click("TreeRootOk", dialog);
  s = form->CaptureSettings();
  EXPECT_TRUE(s.Vertical);
  EXPECT_FALSE(s.Compact || s.Classic);
  EXPECT_EQ(s.RootFirstName[2], "");
  EXPECT_EQ(s.RootLastName[4], "Smith(1867)");
}

TEST_F(WindowTest, FamilyGroupStoresItsBoxesOnOkAndTheMapsAsTheyAreClicked) {
  Start();
  Click("FGDescTree");
  QWidget* dialog = Dialog("FamilyGroup");
  // Five boxes are checked. The map boxes are stored as each click happens, while the other three
  // wait for OK.
  for (const char* box : {"CheckDescTree", "GedcomStatsCheck", "NoAgeStats", "MapUSA", "MapEuro"})
    Click(box, dialog);
  Click("MapUSA", dialog);  // checked, then unchecked again
  Escape(dialog);
  RunSettings s = form->CaptureSettings();
  // Escape kept none of the three option boxes, but the map clicks stay stored: MapUSA is off
  // after its second click and MapEuro is on.
  EXPECT_FALSE(s.CheckDescTree || s.GedcomStatsCheck || s.NoAgeStats);
  EXPECT_FALSE(s.MapUSA);
  EXPECT_TRUE(s.MapEuro);

  Click("FGDescTree");
  // OK stores the three boxes that are still checked on the reopened dialog.
  Click("FamilyGroupOK", dialog);
  s = form->CaptureSettings();
  EXPECT_TRUE(s.CheckDescTree && s.GedcomStatsCheck && s.NoAgeStats);
}

TEST_F(WindowTest, PhotoOptionsStoreTheListAndSwitchesOnOkAndSaveAndRecallTheList) {
  Start();
  Click("PhotoOption");
  QWidget* dialog = Dialog("PhotoOptions");
  auto* list = Find<QPlainTextEdit>("PhotoLinksText", dialog);
  QTest::keyClicks(list, "John /Smith/ = john.jpg");
  QTest::keyClick(list, Qt::Key_Return);
  // The Return key makes two lines in the list.
  QTest::keyClicks(list, "Ann /Lee/ = $ann.jpg");
  Click("PhotoLinksEnable", dialog);
  Click("CompactThumb", dialog);
  Escape(dialog);
  RunSettings s = form->CaptureSettings();
  // Nothing from the photo dialog is stored after Escape.
  EXPECT_EQ(s.PhotoLinksText, "");
  EXPECT_FALSE(s.PhotoLinksEnable || s.CompactThumb);

  Click("PhotoOption");
  Click("PhotoOK", dialog);
  s = form->CaptureSettings();
  // On OK the lines are stored joined by CRLF, with no line end after the last one.
  EXPECT_EQ(s.PhotoLinksText, "John /Smith/ = john.jpg\r\nAnn /Lee/ = $ann.jpg");
  EXPECT_TRUE(s.PhotoLinksEnable && s.CompactThumb);
  EXPECT_FALSE(s.PhotoVertical || s.MediaPhotos);

  Click("PhotoOption");
  // PhotoLinksEnable is unchecked here, yet choosing MediaPhotos leaves links enabled after OK.
  Click("PhotoLinksEnable", dialog);
  Click("MediaPhotos", dialog);
  Click("PhotoOK", dialog);
  s = form->CaptureSettings();
  EXPECT_TRUE(s.MediaPhotos && s.PhotoLinksEnable) << "media photos are linked";

  Click("PhotoOption");
  Click("PhotoLinksSave", dialog);
  // Save writes each line followed by CRLF into the program folder.
  EXPECT_EQ(ReadFile(folder / "Kwvphoto.txt"),
            "John /Smith/ = john.jpg\r\nAnn /Lee/ = $ann.jpg\r\n");
  Click("PhotoLinksClear", dialog);
  EXPECT_EQ(list->toPlainText(), "");
  Click("PhotoLinksRecall", dialog);
  // Recall shows the saved lines joined by LF, with one after the last.
  EXPECT_EQ(list->toPlainText(), "John /Smith/ = john.jpg\nAnn /Lee/ = $ann.jpg\n");
  // Saving and recalling successfully raise no message.
  EXPECT_TRUE(messages.empty());

  fs::remove(folder / "Kwvphoto.txt");
  Click("PhotoLinksRecall", dialog);
  EXPECT_EQ(list->toPlainText(), "John /Smith/ = john.jpg\nAnn /Lee/ = $ann.jpg\n")
      << "a list that cannot be recalled leaves the text alone";
  // A folder with the file's name makes the write fail.
  fs::create_directory(folder / "Kwvphoto.txt");  // cannot be written now
  Click("PhotoLinksSave", dialog);
  // A failed save gives exactly one Notice, with the reason from the file system.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Notice);
  EXPECT_TRUE(messages[0].text.startsWith("The photo links could not be saved: Cannot write "));
  EXPECT_TRUE(messages[0].text.contains("Kwvphoto.txt: Is a directory"))
      << messages[0].text.toStdString();
}

TEST_F(WindowTest, PrivacyStoresItsOptionsOnOkAndTakesFiftyNames) {
  Start();
  Click("PrivacyOptions");
  QWidget* dialog = Dialog("Privacy");
  Click("CheckPrivacy", dialog);
  Type("TextBirthYear", "1920", dialog);
  Click("OptionLiving", dialog);
  Click("CheckInitials", dialog);
  // Each ENTER adds one name at once, without OK, until the list holds 50.
  for (int i = 1; i <= 50; ++i) {
    Type("TextFirstName", "John", dialog);
    Type("TextSurname", QString("Smith%1").arg(i), dialog);
    Click("CommandEnter", dialog);
  }
  EXPECT_EQ(Text("TextFirstName"), "") << "ENTER empties the boxes";
  Type("TextFirstName", "Fifty", dialog);
  Type("TextSurname", "One", dialog);
  Click("CommandEnter", dialog);
  // The 51st name is refused with one message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "The list of living individuals is full: it holds 50 names.");
  EXPECT_EQ(Text("TextFirstName"), "Fifty") << "a refused name stays in its box";
  Escape(dialog);

  RunSettings s = form->CaptureSettings();
  ASSERT_EQ(s.PrivacyNames.size(), 50u) << "names are kept as they are entered";
  // Each entry is stored as the first name, two commas and the surname.
  EXPECT_EQ(s.PrivacyNames[0], "John,,Smith1");
  EXPECT_EQ(s.PrivacyNames[49], "John,,Smith50");
  // The boxes and the birth year wait for OK and are lost on Escape, unlike the list.
  EXPECT_FALSE(s.CheckPrivacy || s.OptionLiving || s.CheckInitials);
  EXPECT_EQ(s.TextBirthYear, "");

  Click("PrivacyOptions");
  Click("CommandPrivacyOK", dialog);
  s = form->CaptureSettings();
  EXPECT_TRUE(s.CheckPrivacy && s.OptionLiving && s.CheckInitials);
  EXPECT_FALSE(s.OptionPrivate || s.OptionBlank);
  EXPECT_EQ(s.TextBirthYear, "1920");
  // Reopening the dialog and pressing OK keeps all 50 entries.
  EXPECT_EQ(s.PrivacyNames.size(), 50u) << "showing the dialog again does not empty the list";
}

TEST_F(WindowTest, PrivacyRefusesANameWithACommaAndStartsWithPrivateChosen) {
  Start();
  Click("PrivacyOptions");
  QWidget* dialog = Dialog("Privacy");
  // Private is the chosen option at first, and every other control here starts unchecked.
  EXPECT_TRUE(Checked(dialog, "OptionPrivate"));
  for (const char* control :
       {"CheckPrivacy", "OptionLiving", "OptionBlank", "CheckInitials", "CheckPrivacyReport"})
    EXPECT_FALSE(Checked(dialog, control)) << control;
  Type("TextFirstName", "John, Jr.", dialog);
  Click("CommandEnter", dialog);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "A name cannot contain a comma.");
  // The refused name is not added to the list.
  EXPECT_TRUE(form->CaptureSettings().PrivacyNames.empty());
}

// The list shows the entries as the run takes them; Remove takes out the chosen one; the
// report box sends the report to the program folder.
TEST_F(WindowTest, PrivacyListsItsEntriesRemovesTheChosenOneAndAsksForTheReport) {
  Start();
  Click("PrivacyOptions");
  QWidget* dialog = Dialog("Privacy");
  for (const char* surname : {"Smith", "Jones"}) {
    Type("TextFirstName", "Ann", dialog);
    Type("TextSurname", surname, dialog);
    Click("CommandEnter", dialog);
  }
  auto* list = Find<QListWidget>("PrivacyNameList", dialog);
  // The list shows the entries in the stored form, in the order they were entered.
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "Ann,,Jones");
  // Remove with no chosen row removes nothing.
  Click("CommandRemove", dialog);  // nothing chosen: nothing removed
  EXPECT_EQ(form->CaptureSettings().PrivacyNames.size(), 2u);
  list->setCurrentRow(0);
  Click("CommandRemove", dialog);
  EXPECT_EQ(form->CaptureSettings().PrivacyNames, std::vector<std::string>{"Ann,,Jones"});
  ASSERT_EQ(list->count(), 1);
  // The count label follows the list after a removal.
  EXPECT_EQ(Find<QLabel>("NameCount", dialog)->text(), "1 of 50 entered");

  Click("CheckPrivacyReport", dialog);
  Click("CommandPrivacyOK", dialog);
  // With the report box checked, OK stores privacy-report.txt in the program folder as the report
  // file.
  EXPECT_EQ(form->CaptureSettings().PrivacyReportFile, folder / "privacy-report.txt");
}

}  // namespace
}  // namespace kinweave::testing
