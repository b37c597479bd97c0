/*
 * Passes a run's messages and progress to the window: percentages go to the bar and its caption,
 * and messages go to the presenter.
 */
#include "gui/qt_ui.h"

#include <QCoreApplication>
#include <QLabel>
#include <utility>

#include "gui/progress_picture.h"

namespace kinweave {

QtUi::QtUi(ProgressPicture& bar, QLabel& caption, MessagePresenter present)
    : bar_(bar), caption_(caption), present_(std::move(present)) {}

void QtUi::ShowMessage(MessageKind kind, const std::string& text) {
  const QString message = QString::fromStdString(text);
  if (kind == MessageKind::Read) {  // comes just before the final message, in one box with it
    readLine_ = message;
    return;
  }
  // A Final message takes the held read line and empties it, so that line is shown only once;
  // other kinds go with an empty line.
  present_(kind, message, kind == MessageKind::Final ? std::exchange(readLine_, {}) : QString());
}

void QtUi::DrawProgress(int percent) {
  bar_.SetPercent(percent);
  caption_.setText(QString::number(percent) + QStringLiteral("% complete."));
}

void QtUi::ProcessEvents() {
  QCoreApplication::processEvents();
}

}  // namespace kinweave
