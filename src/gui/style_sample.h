#pragma once

#include <QFrame>

class QPainter;

namespace kinweave {

enum class TreeStyle { Classic, Compact, Vertical };

// A small drawing of how a tree page of the style is laid out: the root and three
// generations of ancestors with their connectors.
class StyleSample : public QFrame {
  Q_OBJECT
 public:
  StyleSample(TreeStyle style, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {150, 110}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawClassic(QPainter& painter, const QRectF& area) const;
  void DrawCompact(QPainter& painter, const QRectF& area) const;
  void DrawVertical(QPainter& painter, const QRectF& area) const;

  TreeStyle style_;
};

}  // namespace kinweave
