/*
 * Shows a list of paragraphs as one word-wrapped, selectable label 500 pixels wide. An OK button
 * hides the window.
 */
#include "gui/help_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinweave {

HelpDialog::HelpDialog(QWidget* parent, const QString& caption, const QStringList& paragraphs)
    : OptionDialog(parent, caption) {
  auto* layout = new QVBoxLayout(this);
  // The window takes the size of its contents and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  QString html;
  // Escaping shows "<" and "&" in a paragraph literally instead of as markup.
  for (const QString& paragraph : paragraphs) html += "<p>" + paragraph.toHtmlEscaped() + "</p>";
  auto* text = new QLabel(html, this);
  text->setTextFormat(Qt::RichText);
  text->setWordWrap(true);
  text->setFixedWidth(500);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("OK");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::hide);
  layout->addWidget(buttons);
}

}  // namespace kinweave
