#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace zunaro {

// The body of a paper receipt: a filled shape whose top and bottom edges are
// zig-zag tears (teeth 8 deep, about 14 wide, stretched to fill the width
// exactly), over a soft drop shadow. Used by the order view's receipt-style
// summaries, which lay their texts on top.
class ReceiptPainter {
 public:
  // What a width under one tooth (14) gets: one tooth as wide as the
  // receipt (the item summary), or nothing at all (the summary tab's card).
  enum class Narrow { oneTooth, paintNothing };

  static constexpr double kToothDepth = 8;
  static constexpr double kToothWidth = 14;
  static constexpr int kMaxTeeth = 1000;
  static constexpr double kElevation = 4;

  explicit ReceiptPainter(QColor color, Narrow narrow = Narrow::oneTooth);

  const QColor& color() const { return color_; }
  // The outline for the size; empty when nothing is painted.
  static QPainterPath outline(const QSizeF& size, Narrow narrow);
  // Shadow, then the outline filled with the colour. The path and its shadow
  // are kept and made again only when the size changes.
  void paint(QPainter& painter, const QSizeF& size);
  // A painter replacing `previous` repaints only for another colour.
  bool shouldRepaint(const ReceiptPainter& previous) const { return previous.color_ != color_; }
  // How many times the path and shadow were made (tests).
  int cacheBuilds() const { return builds_; }

 private:
  void rebuild(const QSizeF& size);

  QColor color_;
  Narrow narrow_;
  QSizeF cachedSize_{-1, -1};
  QPainterPath path_;
  QPainterPath topEdge_;
  QPainterPath bottomEdge_;
  QImage shadow_;
  QRectF shadowRect_;  // where the shadow goes, around the outline
  int builds_{0};
};

// A dashed horizontal rule between a receipt's sections: 1 wide along the
// top, dashes 5 long with gaps of 4; a dash started before the right end is
// drawn whole.
class DashedLinePainter {
 public:
  static constexpr double kDash = 5;
  static constexpr double kGap = 4;

  explicit DashedLinePainter(QColor color) : color_(std::move(color)) {}

  const QColor& color() const { return color_; }
  static QList<QLineF> dashes(double width);
  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const DashedLinePainter& previous) const { return previous.color_ != color_; }

 private:
  QColor color_;
};

}  // namespace zunaro
