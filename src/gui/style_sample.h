#pragma once

#include <QFrame>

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
  void DrawClassic(class QPainter& painter, const QRectF& area) const;
  void DrawCompact(class QPainter& painter, const QRectF& area) const;
  void DrawVertical(class QPainter& painter, const QRectF& area) const;

  TreeStyle style_;
};

}  // namespace kinweave
