#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <filesystem>

#include "gui/kinweave_form.h"

// kinweave-gui [--program-dir DIR]: the program folder is DIR, or the working directory.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KinWeave");
  QApplication::setQuitOnLastWindowClosed(false);  // the window says when the program ends

  std::filesystem::path programFolder = std::filesystem::current_path();
  const QStringList args = QApplication::arguments();  // Qt has taken its own options
  if (args.size() == 3 && args[1] == "--program-dir") {
    programFolder = std::filesystem::absolute(args[2].toStdString()).lexically_normal();
    std::error_code ignored;  // a folder that cannot be made fails in StartUp with a message
    std::filesystem::create_directories(programFolder, ignored);
  } else if (args.size() != 1) {
    std::fputs("Usage: kinweave-gui [--program-dir DIR]\n", stderr);
    return 2;
  }

  kinweave::KinweaveForm form(programFolder);
  QObject::connect(&form, &kinweave::KinweaveForm::ProgramEnded, &app, &QApplication::exit);
  form.move(form.screen()->availableGeometry().center() - form.rect().center());
  form.show();
  if (!form.StartUp()) return 1;
  return QApplication::exec();
}
