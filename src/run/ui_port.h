#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kinweave {

enum class MessageKind {
  Read,    // what a finished run read, shown just before its final message
  Final,   // the summary message of a finished run
  Stop,    // the run stopped without a site (no file, root not found)
  Abort,   // the run was aborted
  Notice,  // a setting was refused or a file was missing; the run goes on
};

// What a run needs of the window system: messages, the progress bar, and a
// chance to process pending window events once per record.
class UiPort {
 public:
  virtual ~UiPort() = default;
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  virtual void DrawProgress(int percent) = 0;
  virtual void ProcessEvents() = 0;
};

// A UI port that remembers what it was told; for tests and headless use.
class RecordingUi : public UiPort {
 public:
  void ShowMessage(MessageKind kind, const std::string& text) override {
    messages.emplace_back(kind, text);
  }
  void DrawProgress(int percent) override { progress.push_back(percent); }
  void ProcessEvents() override { ++eventCalls; }

  std::vector<std::pair<MessageKind, std::string>> messages;
  std::vector<int> progress;
  long eventCalls = 0;
};

}  // namespace kinweave
