#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace zunaro {

class KitText;

// Small pieces shared by the order line widgets.
namespace order_line {

// A text of the kit in one style.
KitText* label(const QString& text, double size, int weight, const QColor& color, QWidget* parent,
               bool wrap = false);
// Money as the lines show it; a figure that is not a number shows as 0.
QString money(double value);
// A kit icon ("print", "delete" …), read once per process: many cards
// share it instead of each parsing the same drawing again.
QIcon sharedIcon(const QString& name);
// A kit icon tinted, at size × size, cached per look.
QPixmap icon(const QString& name, double size, const QColor& color, qreal devicePixelRatio);

// A kit icon drawn at a fixed size; its name and colour can be read back.
class IconMark : public QWidget {
  Q_OBJECT
 public:
  IconMark(QString name, double size, QColor color, QWidget* parent = nullptr);

  const QString& name() const { return name_; }
  const QColor& color() const { return color_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  double size_;
  QColor color_;
};

}  // namespace order_line
}  // namespace zunaro
