#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "gui/kinweave_form.h"
#include "test_support.h"

// Lets test failures show QString values as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace kinweave::testing {

struct ShownMessage {
  MessageKind kind;
  QString text;
  QString detail;
  bool runEnabled;    // whether RUN could be clicked while the message was up
  bool timerHandled;  // whether the window had handled the test's timer by then
};

// A main window over a fresh program folder, with its messages recorded instead of shown.
class WindowTest : public ::testing::Test {
 protected:
  // Makes the window and runs its start-up; write program folder files before.
  void Start();

  template <typename T>
  T* Find(const char* name, QObject* in = nullptr) {
    T* found = (in ? in : form.get())->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QWidget* Dialog(const char* name) { return Find<QWidget>(name); }

  void Click(const char* name, QObject* in = nullptr);
  void Type(const char* name, const QString& text, QObject* in = nullptr);
  QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
  // Shows folder in the folder list and clicks the file in the file list.
  void ChooseFile(const std::filesystem::path& file);
  // A GEDCOM file in a folder of its own.
  std::filesystem::path WriteGedcom(const std::string& text);

  TempFolder folder;
  TempFolder gedcomFolder;
  std::unique_ptr<KinweaveForm> form;
  std::vector<ShownMessage> messages;
  int endedWith = -1;         // the exit status of ProgramEnded; -1 while the program goes on
  bool timerHandled = false;  // set by a timer a test starts
};

}  // namespace kinweave::testing
