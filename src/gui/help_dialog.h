#pragma once

#include <QStringList>

#include "gui/option_dialog.h"

namespace kinweave {

// A window of fixed explanations with an OK button that hides it.
class HelpDialog : public OptionDialog {
  Q_OBJECT
 public:
  // The paragraphs are shown one below the other, as plain text.
  HelpDialog(QWidget* parent, const QString& caption, const QStringList& paragraphs);
};

}  // namespace kinweave
