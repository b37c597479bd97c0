#include "gui/help_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinweave {

HelpDialog::HelpDialog(QWidget* parent, const QString& caption, const QStringList& paragraphs)
    : OptionDialog(parent, caption) {
  auto* layout = new QVBoxLayout(this);
  for (const QString& paragraph : paragraphs) {
    auto* label = new QLabel(paragraph, this);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("OK");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::hide);
  layout->addWidget(buttons);
  setMinimumWidth(480);
}

}  // namespace kinweave
