/*
 * Helpers for WindowTest that drive the main window with real mouse and key events. Start builds
 * the form over the program folder and hands it a message sink that records each message together
 * with RUN's enabled state and the timerHandled flag at that moment. Start also connects
 * ProgramEnded to endedWith. Click, Type and ChooseFile find widgets by object name through Find
 * and all go through form, so Start must run before any of them.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "gui/file_panel.h"

namespace kinweave::testing {

void WindowTest::Start() {
  form = std::make_unique<KinweaveForm>(
      folder.path(), [this](MessageKind kind, const QString& text, const QString& detail) {
        // The run button is looked up as each message arrives, so runEnabled shows RUN's state
        // while that message is up, not after the run.
        const QWidget* run = form->findChild<QWidget*>("cmdRun");
        messages.push_back({kind, text, detail, run->isEnabled(), timerHandled});
      });
  QObject::connect(form.get(), &KinweaveForm::ProgramEnded,
                   [this](int status) { endedWith = status; });
  ASSERT_TRUE(form->StartUp());
  form->show();
}

void WindowTest::Click(const char* name, QObject* in) {
  auto* button = Find<QAbstractButton>(name, in);
  ASSERT_TRUE(button->isVisible()) << name << " is not on the screen";
  // A check box or option button reacts to its box and caption, not to the empty space
  // beside them, so it is clicked near its left end.
  const bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  const QPoint at = boxed ? QPoint(8, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void WindowTest::Type(const char* name, const QString& text, QObject* in) {
  auto* box = Find<QLineEdit>(name, in);
  // Clearing first makes the typed text replace the box's contents instead of adding to them.
  box->clear();
  QTest::keyClicks(box, text);
}

void WindowTest::ChooseFile(const std::filesystem::path& file) {
  form->findChild<FilePanel*>()->SetFolder(QString::fromStdString(file.parent_path().string()));
  auto* list = Find<QListWidget>("filList");
  const QList<QListWidgetItem*> items =
      list->findItems(QString::fromStdString(file.filename().string()), Qt::MatchExactly);
  // Exactly one item must carry the file's exact name; none or several stops the helper before the
  // click.
  ASSERT_EQ(items.size(), 1);
  // Clicking the item's centre inside the viewport goes through the list's own mouse handling, as
  // a user's click would.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(items.front()).center());
}

std::filesystem::path WindowTest::WriteGedcom(const std::string& text) {
  // Each call writes the same name, so a second call in one test overwrites the first file.
  const std::filesystem::path file = gedcomFolder / "family.ged";
  WriteFile(file, text);
  return file;
}

}  // namespace kinweave::testing
