#pragma once

#include <filesystem>

#include "gui/message_box.h"
#include "gui/option_dialog.h"
#include "run/run_settings.h"

class QCheckBox;
class QPlainTextEdit;

namespace kinweave {

class HelpDialog;

// PhotoOptions: the photo link list and its three switches, stored by OK; the list can be
// saved to and recalled from Kwvphoto.txt in the program folder.
class PhotoDialog : public OptionDialog {
  Q_OBJECT
 public:
  PhotoDialog(QWidget* parent, RunSettings& settings, std::filesystem::path programFolder,
              HelpDialog& photoEntryHelp, MessagePresenter present);

 private:
  QWidget* MakeButtons(HelpDialog& photoEntryHelp);
  // The list as typed, with its lines ended by CR LF as Kwvphoto.txt keeps them.
  std::string ListText() const;
  void PhotoLinksSave();
  void PhotoLinksRecall();
  void PhotoOK();

  RunSettings& settings_;
  std::filesystem::path programFolder_;
  MessagePresenter present_;
  QPlainTextEdit* list_;
  QCheckBox* enable_;
  QCheckBox* vertical_;
  QCheckBox* thumbs_;
  QCheckBox* media_;
};

}  // namespace kinweave
