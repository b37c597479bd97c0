#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The offscreen platform cannot raise a window; it says so every time a dialog opens.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains("does not support raise()")) return;
  qt_message_output(type, context, text);
}

}  // namespace

// The window tests need a QApplication; they run headless unless a platform is named.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietHandler);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
