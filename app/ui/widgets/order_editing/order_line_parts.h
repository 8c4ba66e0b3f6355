#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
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

// A font of the kit with its metrics, and the widths of the texts measured
// in it. An order's lines share most of their texts (section titles, prices,
// add-on names), and shaping a text costs far more than looking its width
// up, so the widths are kept across cards.
class MeasuredFont {
 public:
  MeasuredFont(QFont font, double size);

  const QFont& font() const { return font_; }
  const QFontMetricsF& metrics() const { return metrics_; }
  const QFontMetrics& wholeMetrics() const { return whole_; }
  // The height of a line of text in it: at least the size.
  double lineBox() const { return lineBox_; }
  // metrics().horizontalAdvance(text) and wholeMetrics().horizontalAdvance(text).
  double advance(const QString& text);
  int wholeAdvance(const QString& text);

 private:
  QFont font_;
  QFontMetricsF metrics_;
  QFontMetrics whole_;
  double lineBox_;
  QHash<QString, double> widths_;
  QHash<QString, int> wholeWidths_;
};

// KitPainting::font(size, weight), with `letterSpacing` absolute spacing
// when not 0, kept for the process while the application's font stays the
// same. The reference holds until the application's font changes.
MeasuredFont& measuredFont(double size, int weight, double letterSpacing = 0);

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
