#pragma once

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace zunaro {

struct CardSkeletonOptions {
  int lines{3};
  int barsPerLine{1};
  double innerPadding{8};
  double radius{14};
};

// A placeholder card: rows of grey bars, vertically centred. Draws no
// animation and takes no input.
class CardSkeleton : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kBarHeight = 10;
  static constexpr double kGap = 8;
  static constexpr double kBarRadius = 4;

  explicit CardSkeleton(CardSkeletonOptions options, QWidget* parent = nullptr);

  const CardSkeletonOptions& options() const { return options_; }

  // The bars of a card drawn in `card`, row by row.
  static QList<QRectF> barRects(const QRectF& card, const CardSkeletonOptions& options);
  // Paints one card (surface, light shadow, bars).
  static void paintCard(QPainter& painter, const QRectF& card, const CardSkeletonOptions& options);
  // One card of `size` painted once into a picture at `devicePixelRatio`
  // and kept: the card stands `kTileMargin` in from its top left corner,
  // with its shadow inside the picture. A grid of equal cards draws this
  // picture for each instead of filling their rounded shapes anew.
  static constexpr int kTileMargin = 2;
  static QPixmap cardTile(const QSizeF& size, const CardSkeletonOptions& options,
                          qreal devicePixelRatio);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CardSkeletonOptions options_;
};

}  // namespace zunaro
