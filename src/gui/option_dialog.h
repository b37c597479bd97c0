#pragma once

#include <QDialog>

namespace kinweave {

// A dialog of the main window: shown without blocking the window, hidden (never
// destroyed) by its OK button or its frame, so its controls keep their state. Load runs
// the first time it is shown.
class OptionDialog : public QDialog {
  Q_OBJECT
 public:
  OptionDialog(QWidget* parent, const QString& caption);

  // Shows the dialog centred over its parent, loading it on the first showing.
  void Open();

 protected:
  virtual void Load() {}

 private:
  bool loaded_ = false;
};

}  // namespace kinweave
