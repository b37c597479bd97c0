/*
 * The dialogs share one way of showing: the first Open runs the subclass's Load and sizes the
 * dialog to fit it, and every Open centres the dialog over its parent and brings it to the front.
 */
#include "gui/option_dialog.h"

namespace kinweave {

OptionDialog::OptionDialog(QWidget* parent, const QString& caption) : QDialog(parent) {
  setWindowTitle(caption.trimmed());  // the captions are written with leading blanks
  setModal(false);
}

void OptionDialog::Open() {
  if (!loaded_) {
    Load();
    loaded_ = true;
    adjustSize();
  }
  if (QWidget* over = parentWidget()) {
    const QRect frame = over->frameGeometry();
    move(frame.center() - rect().center());
  }
  show();
  raise();
  activateWindow();
}

}  // namespace kinweave
