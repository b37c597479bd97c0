/*
 * Draws a progress bar as a sunken, white-backed frame 20 pixels high; SetPercent stores a
 * percentage and schedules a repaint, and paintEvent fills the inner area from the left in
 * proportion to it.
 */
#include "gui/progress_picture.h"

#include <QPainter>
#include <algorithm>

namespace kinweave {

ProgressPicture::ProgressPicture(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setFixedHeight(20);
}

void ProgressPicture::SetPercent(int percent) {
  // Out-of-range input is pinned, so 150 draws as 100 and -5 as 0.
  percent_ = std::clamp(percent, 0, 100);
  update();
}

void ProgressPicture::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const QRect inside = contentsRect();
  // Integer share of the inner width: 37% of 200 pixels gives 74, and at 0 nothing is painted.
  const int filled = percent_ * inside.width() / 100;
  if (filled <= 0) return;
  QPainter painter(this);
  painter.fillRect(QRect(inside.left(), inside.top(), filled, inside.height()),
                   QColor(0, 0, 128));  // dark blue, the first colour of the 16-colour palette
}

}  // namespace kinweave
