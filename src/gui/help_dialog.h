#pragma once

#include <QStringList>

#include "gui/option_dialog.h"

namespace kinweave {

// A window of fixed explanations with an OK button that hides it.
class HelpDialog : public OptionDialog {
  Q_OBJECT
 public:
  // Each paragraph becomes one label.
  HelpDialog(QWidget* parent, const QString& caption, const QStringList& paragraphs);
};

}  // namespace kinweave
