/*
 * Turns a run message into a modal box whose icon follows the message kind, and can add a button
 * that opens the site's front page in the browser.
 */
#include "gui/message_box.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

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
  // Reached only for a value outside the listed kinds.
  return QMessageBox::NoIcon;
}

}  // namespace

QPushButton* AddOpenSiteButton(QMessageBox& box, const QString& frontPage) {
  QPushButton* open = box.addButton(QStringLiteral("Open the site"), QMessageBox::ActionRole);
  open->setObjectName("OpenSite");
  const QUrl target = QUrl::fromLocalFile(frontPage);
  // The URL is kept on the button as well, so it can be read back without clicking.
  open->setProperty("target", target);
  QObject::connect(open, &QPushButton::clicked, [target] { QDesktopServices::openUrl(target); });
  return open;
}

void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text, const QString& detail,
                    const QString& frontPage) {
  // The run's messages break their lines with LF CR; the box shows one break for the pair.
  const QString shown = QString(text).replace("\n\r", "\n");
  QMessageBox box(IconFor(kind), QStringLiteral("KinWeave"), shown, QMessageBox::Ok, parent);
  if (!detail.isEmpty()) box.setInformativeText(detail);
  if (!frontPage.isEmpty()) AddOpenSiteButton(box, frontPage);
  // exec blocks until the user closes the box.
  box.exec();
}

}  // namespace kinweave
