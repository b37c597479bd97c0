#include "gui/message_box.h"

#include <QMessageBox>

namespace kinweave {
namespace {

QMessageBox::Icon IconFor(MessageKind kind) {
  switch (kind) {
    case MessageKind::Read:
    case MessageKind::Final:
      return QMessageBox::Information;
    case MessageKind::Stop:
    case MessageKind::Notice:
      return QMessageBox::Warning;
    case MessageKind::Abort:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text, const QString& detail) {
  // The run's messages break their lines with LF CR; the box shows one break for the pair.
  const QString shown = QString(text).replace("\n\r", "\n");
  QMessageBox box(IconFor(kind), QStringLiteral("KinWeave"), shown, QMessageBox::Ok, parent);
  if (!detail.isEmpty()) box.setInformativeText(detail);
  box.exec();
}

}  // namespace kinweave
