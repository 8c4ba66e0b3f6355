#pragma once

#include "widgets/kit/kit_icon.h"

#include <QAbstractButton>
#include <QColor>

namespace zunaro {

// A symbol in a circular tap area with a soft hover and press highlight.
class KitSymbolButton : public QAbstractButton {
  Q_OBJECT

 public:
  // `iconSize` is the symbol's side; `padding` the space on every side.
  KitSymbolButton(KitIcon icon, int iconSize, int padding, const QColor& color,
                  QWidget* parent = nullptr);

  KitIcon kitIcon() const { return icon_; }
  void setColor(const QColor& color);
  const QColor& color() const { return color_; }
  void setOpacity(double opacity);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  KitIcon icon_;
  int iconSize_;
  int padding_;
  QColor color_;
  double opacity_{1.0};
  bool hovered_{};
};

}  // namespace zunaro
