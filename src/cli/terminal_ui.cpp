/*
 * Writes the run's messages and progress to the terminal. Any message first ends an open progress
 * line so it starts on its own line, and the destructor does the same on exit.
 */
#include "cli/terminal_ui.h"

#include <string>

namespace kinweave {
namespace {

constexpr int kBarWidth = 40;

}  // namespace

TerminalUi::~TerminalUi() {
  EndProgressLine();
}

void TerminalUi::EndProgressLine() {
  if (!progressShown_) return;
  std::fputc('\n', stderr);
  progressShown_ = false;
  lastPercent_ = -1;
}

void TerminalUi::ShowMessage(MessageKind kind, const std::string& text) {
  EndProgressLine();
  if (kind == MessageKind::Read || kind == MessageKind::Final) {
    if (!quiet_) std::printf("%s\n", text.c_str());
    return;
  }
  std::fprintf(stderr, "kinweave: %s\n", text.c_str());
}

void TerminalUi::DrawProgress(int percent) {
  if (!progressBar_ || percent == lastPercent_) return;
  lastPercent_ = percent;
  // For example, 37 percent gives 37*40/100 = 14 '#' characters, padded with 26 '.' characters.
  const int filled = percent * kBarWidth / 100;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(stderr, "\r[%s] %d%% complete.", bar.c_str(), percent);
  std::fflush(stderr);
  progressShown_ = true;
}

}  // namespace kinweave
