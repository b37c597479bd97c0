#pragma once

#include <filesystem>

#include "gui/message_box.h"
#include "gui/option_dialog.h"
#include "run/run_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kinweave {

class HelpDialog;

// Privacy: who counts as living and what replaces their data, stored by OK; ENTER adds a
// person to the list of living individuals at once (50 at most), Remove takes the chosen
// entry out of it. The privacy report goes to privacy-report.txt in the program folder.
class PrivacyDialog : public OptionDialog {
  Q_OBJECT
 public:
  PrivacyDialog(QWidget* parent, RunSettings& settings, std::filesystem::path programFolder,
                HelpDialog& description, MessagePresenter present);

  // Shows the dialog with the entry of the list chosen (after a run that it stopped).
  void ShowEntry(int entry);

 protected:
  void Load() override;

 private:
  QWidget* MakeOptions();
  QWidget* MakeNameList();
  void CommandEnter();
  void CommandRemove();
  void CommandPrivacyOK();
  void ShowCount();

  RunSettings& settings_;
  std::filesystem::path programFolder_;
  MessagePresenter present_;
  QCheckBox* enable_;
  QLineEdit* birthYear_;
  QRadioButton* private_;
  QRadioButton* living_;
  QRadioButton* blank_;
  QCheckBox* initials_;
  QCheckBox* report_;
  QLineEdit* first_;
  QLineEdit* middle_;
  QLineEdit* surname_;
  QLabel* count_;
  QListWidget* entries_;
};

}  // namespace kinweave
