#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <vector>

#include "gui/message_box.h"
#include "run/run_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kinweave {

class FamilyGroupDialog;
class FilePanel;
class HelpDialog;
class PhotoDialog;
class PrivacyDialog;
class ProgressPicture;
class QtUi;
class TreeRootDialog;

// KinweaveForm, the main window: the GEDCOM file, the free-text options, the buttons that
// open the option dialogs, RUN and EXIT, and the progress bar. RUN builds RunSettings from
// the window and the dialogs and calls the run driver.
class KinweaveForm : public QWidget {
  Q_OBJECT
 public:
  // Messages go to present; without one they are shown in message boxes.
  explicit KinweaveForm(std::filesystem::path programFolder, MessagePresenter present = {});
  ~KinweaveForm() override;

  // Lays out the support files on the first start, restores the banner, e-mail, home page
  // and background boxes from the templates and the root names from rootindiv.txt. False,
  // after a message, when the program folder cannot hold the support files.
  bool StartUp();

  // The settings a run would take now.
  RunSettings CaptureSettings() const;
  // The front page of the site the running (or last) run writes; the finished run's
  // summary offers to open it.
  QString SiteFrontPage() const;

 signals:
  // The program is over: after a finished or aborted run, or EXIT.
  void ProgramEnded(int exitStatus);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* MakeFileSection();
  QWidget* MakeLinkSection();
  QWidget* MakeBackgroundSection();
  QWidget* MakeRootSection();
  QWidget* MakeOutputSection();
  QWidget* MakeRunSection();
  QPushButton* MakeButton(const char* name, const QString& caption);
  QLineEdit* MakeBox(const char* name);
  void MakeDialogs();
  void ConnectButtons();
  void ShowStartSettings(const RunSettings& restored);
  void FileClicked(const QString& folder, const QString& fileName);
  void ClearAllFields();
  void cmdRun_Click();
  void SetRunning(bool running);

  std::filesystem::path programFolder_;
  MessagePresenter present_;
  RunSettings settings_;  // what the dialogs stored, and the stored roots of trees 2..4
  QString chosenFile_;
  bool running_ = false;
  QString frontPage_;  // the front page of the site the running (or last) run writes
  bool outputHoldsStoppedRun_ = false;  // the last run stopped with the root not found
  int exitStatus_ = 0;

  FilePanel* files_;
  QLineEdit* fileSelected_;
  QLineEdit* banner_;
  QLineEdit* email_;
  QLineEdit* homePage_;
  QLineEdit* indexBackground_;
  QLineEdit* groupBackground_;
  QLineEdit* treeBackground_;
  QLineEdit* firstName_;
  QLineEdit* middleName_;
  QLineEdit* lastName_;
  QCheckBox* notes_;
  QCheckBox* sources_;
  QCheckBox* htmlExt_;
  QCheckBox* search_;
  QPushButton* run_;
  QPushButton* exit_;
  ProgressPicture* bar_;
  QLabel* progressText_;
  std::vector<QPushButton*> windowButtons_;  // disabled during a run
  std::unique_ptr<QtUi> ui_;

  HelpDialog* bannerHome_;
  HelpDialog* backgroundOptions_;
  HelpDialog* rootEntryHelp_;
  HelpDialog* photoEntryHelp_;
  HelpDialog* privacyDescription_;
  TreeRootDialog* treeRoot_;
  FamilyGroupDialog* familyGroup_;
  PhotoDialog* photoOptions_;
  PrivacyDialog* privacy_;
};

}  // namespace kinweave
