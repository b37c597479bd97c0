#pragma once

#include <QFrame>

namespace kinweave {

// The progress bar: a box filled in dark blue from the left up to the percentage.
class ProgressPicture : public QFrame {
  Q_OBJECT
 public:
  explicit ProgressPicture(QWidget* parent = nullptr);
  void SetPercent(int percent);
  int Percent() const { return percent_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int percent_ = 0;
};

}  // namespace kinweave
