#pragma once

#include "gui/message_box.h"
#include "gui/option_dialog.h"
#include "run/run_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kinweave {

class HelpDialog;

// Privacy: who counts as living and what replaces their data, stored by OK; ENTER adds a
// person to the list of living individuals at once (50 at most).
class PrivacyDialog : public OptionDialog {
  Q_OBJECT
 public:
  PrivacyDialog(QWidget* parent, RunSettings& settings, HelpDialog& description,
                MessagePresenter present);

 protected:
  void Load() override;

 private:
  QWidget* MakeOptions();
  QWidget* MakeNameList();
  void CommandEnter();
  void CommandPrivacyOK();
  void ShowCount();

  RunSettings& settings_;
  MessagePresenter present_;
  QCheckBox* enable_;
  QLineEdit* birthYear_;
  QRadioButton* private_;
  QRadioButton* living_;
  QRadioButton* blank_;
  QCheckBox* initials_;
  QLineEdit* first_;
  QLineEdit* middle_;
  QLineEdit* surname_;
  QLabel* count_;
};

}  // namespace kinweave
