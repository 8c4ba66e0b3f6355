#pragma once

#include "widgets/kit/kit_painting.h"

#include <QIcon>
#include <QWidget>

namespace zunaro {

// A caption and an icon in one row, both in one colour: the content of
// compact buttons. Without a caption only the icon shows (and no gap).
class KitIconText : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString text{};
    KitTextStyle style{};
    QIcon icon{};
    double iconSize{24};
    double gap{5};
    // The icon before the caption instead of after it.
    bool iconFirst{false};
    // Caption and icon at the two ends of the available width.
    bool spread{false};
    int paddingLeft{0};
    int paddingRight{0};
  };

  explicit KitIconText(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Paints a row into `area` (centred unless spread); used by ButtonApp too.
  static void paintRow(QPainter& painter, const QRectF& area, const Options& options,
                       qreal devicePixelRatio);
  static QSizeF rowSize(const Options& options);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
};

}  // namespace zunaro
