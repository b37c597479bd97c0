/*
 * Paints a small preview of one tree style inside a sunken frame on a tan background. paintEvent
 * insets the contents by 6 pixels and hands that area to the drawing method for the stored style.
 * Each method lays out four generations, with generation g holding 2^g boxes, and draws the root's
 * box in the root colour through DrawBox.
 */
#include "gui/style_sample.h"

#include <QPainter>

namespace kinweave {
namespace {

// Line colour of every outline and connector; the next two fill ordinary boxes and the root's box.
const QColor kInk(59, 42, 20);
const QColor kBox(244, 236, 216);
const QColor kRoot(216, 230, 245);

void DrawBox(QPainter& painter, const QRectF& box, bool root) {
  painter.setBrush(root ? kRoot : kBox);
  painter.drawRect(box);
}

}  // namespace

StyleSample::StyleSample(TreeStyle style, QWidget* parent) : QFrame(parent), style_(style) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The minimum size is the fixed 150 by 110 hint.
  setMinimumSize(sizeHint());
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(230, 214, 176));  // the large-tree background
  setPalette(colours);
}

void StyleSample::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kInk, 1));
  const QRectF area = QRectF(contentsRect()).adjusted(6, 6, -6, -6);
  switch (style_) {
    case TreeStyle::Classic:
      DrawClassic(painter, area);
      break;
    case TreeStyle::Compact:
      DrawCompact(painter, area);
      break;
    case TreeStyle::Vertical:
      DrawVertical(painter, area);
      break;
  }
}

// Generations from left to right, each person centred between the two parents, joined by
// bracket lines.
void StyleSample::DrawClassic(QPainter& painter, const QRectF& area) const {
  const int generations = 4;
  const qreal column = area.width() / generations;
  const qreal boxWidth = column * 0.7;
  const qreal boxHeight = 6;
  for (int g = 0; g < generations; ++g) {
    const int people = 1 << g;
    const qreal row = area.height() / people;
    for (int k = 0; k < people; ++k) {
      // Each box sits at the middle of its share of the height: with a 96-pixel area the root is
      // at 48, and its parents are at 24 and 72.
      const qreal y = area.top() + row * (k + 0.5);
      const qreal x = area.left() + column * g;
      DrawBox(painter, QRectF(x, y - boxHeight / 2, boxWidth, boxHeight), g == 0);
      if (g + 1 == generations) continue;
      // The bracket ends lie a quarter row above and below y, which are exactly the centres of the
      // two parents one column to the right: 48 minus and plus 24 in the example.
      const qreal quarter = row / 4;
      const qreal joint = x + boxWidth + (column - boxWidth) / 2;
      painter.drawLine(QPointF(x + boxWidth, y), QPointF(joint, y));
      painter.drawLine(QPointF(joint, y - quarter), QPointF(joint, y + quarter));
      painter.drawLine(QPointF(joint, y - quarter), QPointF(x + column, y - quarter));
      painter.drawLine(QPointF(joint, y + quarter), QPointF(x + column, y + quarter));
    }
  }
}

// Small boxes packed closely: the root at the left, the parents stacked beside it, the
// older generations in narrow columns.
void StyleSample::DrawCompact(QPainter& painter, const QRectF& area) const {
  const int generations = 4;
  const qreal column = area.width() / generations;
  for (int g = 0; g < generations; ++g) {
    const int people = 1 << g;
    const qreal row = area.height() / people;
    for (int k = 0; k < people; ++k) {
      // Boxes fill their cells less a small margin, which leaves a 3-pixel gap at the left for the
      // tick drawn to each box of the older generations.
      const QRectF box(area.left() + column * g + 1, area.top() + row * k + 1, column - 4, row - 2);
      DrawBox(painter, box, g == 0);
      if (g > 0) {
        const qreal y = box.center().y();
        painter.drawLine(QPointF(box.left() - 3, y), QPointF(box.left(), y));
      }
    }
  }
}

// Generations from the bottom up: the root at the foot, the ancestors above it.
void StyleSample::DrawVertical(QPainter& painter, const QRectF& area) const {
  const int generations = 4;
  const qreal rowHeight = area.height() / generations;
  const qreal boxHeight = rowHeight * 0.55;
  for (int g = 0; g < generations; ++g) {
    const int people = 1 << g;
    const qreal cell = area.width() / people;
    // Generation 0 takes the bottom row and each later generation the row above, with the box
    // centred vertically in its row.
    const qreal y = area.bottom() - rowHeight * (g + 1) + (rowHeight - boxHeight) / 2;
    for (int k = 0; k < people; ++k) {
      const qreal width = qMin(cell * 0.8, 40.0);
      const qreal x = area.left() + cell * (k + 0.5) - width / 2;
      DrawBox(painter, QRectF(x, y, width, boxHeight), g == 0);
      if (g + 1 == generations) continue;
      const qreal centre = area.left() + cell * (k + 0.5);
      const qreal up = y - (rowHeight - boxHeight) / 2;
      painter.drawLine(QPointF(centre, y), QPointF(centre, up));
      // The bar runs from a quarter cell left of centre to a quarter cell right of it, which are
      // the centres of the two parents in the cells of the next row up.
      painter.drawLine(QPointF(centre - cell / 4, up), QPointF(centre + cell / 4, up));
    }
  }
}

}  // namespace kinweave
