#pragma once

#include <QString>

#include "gui/message_box.h"
#include "run/ui_port.h"

class QLabel;

namespace kinweave {

class ProgressPicture;

// The window's UI port: messages through the presenter, the progress bar and its
// caption, and the window's pending events once per record so it stays responsive.
class QtUi : public UiPort {
 public:
  QtUi(ProgressPicture& bar, QLabel& caption, MessagePresenter present);

  void ShowMessage(MessageKind kind, const std::string& text) override;
  void DrawProgress(int percent) override;
  void ProcessEvents() override;

 private:
  ProgressPicture& bar_;
  QLabel& caption_;
  MessagePresenter present_;
  QString readLine_;  // what the run read, shown with its final message
};

}  // namespace kinweave
