#pragma once

#include <cstdio>

#include "run/ui_port.h"

namespace kinweave {

// The command line's UI port: what was read and the final message on stdout (neither with
// --quiet), stops and aborts on stderr,
// and a progress bar on stderr when it is a terminal.
class TerminalUi : public UiPort {
 public:
  TerminalUi(bool quiet, bool progressBar) : quiet_(quiet), progressBar_(progressBar && !quiet) {}
  ~TerminalUi() override;

  void ShowMessage(MessageKind kind, const std::string& text) override;
  void DrawProgress(int percent) override;
  void ProcessEvents() override {}

 private:
  void EndProgressLine();

  bool quiet_;
  bool progressBar_;
  bool progressShown_ = false;
  int lastPercent_ = -1;
};

}  // namespace kinweave
