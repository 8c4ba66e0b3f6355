#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QString>

#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"

class QWidget;

namespace zunaro {

// The kit icon `name` drawn in `colour` read when painting (and taken from
// the tinted-pixmap cache, so a repaint tints nothing anew): for buttons and
// menus that keep a QIcon.
QIcon kitBrandIcon(const QString& name, KitThemeColor colour);
// The kit's drawn symbol `icon` in the same way.
QIcon kitBrandIcon(KitIcon icon, KitThemeColor colour);

// A label showing the kit icon `name` at size × size in a theme colour read
// when it paints, placed by the label's alignment within its contents.
class KitBrandIconLabel : public QLabel {
 public:
  KitBrandIconLabel(const QString& name, double size, KitThemeColor colour, QWidget* parent);

  void setIconName(const QString& name);
  void setThemeColor(KitThemeColor colour);
  QString iconName() const { return name_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  double size_;
  KitThemeColor colour_;
};

// A label showing the kit's SVG icon `name` at size × size in `tint`, for
// rows and headers that show an icon beside their text.
QLabel* kitIconLabel(const QString& name, double size, const QColor& tint, QWidget* parent);
// The same in a colour of the brand, read when it paints.
QLabel* kitIconLabel(const QString& name, double size, KitThemeColor colour, QWidget* parent);

// A plain-text label in the kit's font of `size` and `weight`, in `color`.
QLabel* kitTextLabel(const QString& text, double size, int weight, const QColor& color,
                     QWidget* parent);

}  // namespace zunaro
