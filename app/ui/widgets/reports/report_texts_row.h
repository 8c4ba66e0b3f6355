#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPainter;

namespace zunaro {

// A report row standing as a widget (a totals row under a painted list):
// it keeps the row's texts and paints them as the list paints its rows, at
// the row's fixed height.
class ReportTextsRow : public QWidget {
  Q_OBJECT

 public:
  using Paint = std::function<void(QPainter& painter, const QRect& box, const QStringList& texts)>;

  ReportTextsRow(int height, Paint paint, QWidget* parent = nullptr);

  const QStringList& texts() const { return texts_; }

  // How the report rows paint. `text` in `box` on one line, cut with an
  // ellipsis, centred in its height.
  static void drawElided(QPainter& painter, const QRect& box, Qt::Alignment align,
                         const QString& text);
  // The ground of a row: `box` less its last line, filled with `fill` when
  // valid; answers that area.
  static QRect paintGround(QPainter& painter, const QRect& box, const QColor& fill);
  // The divider under a row: its last line in the primary colour at 12 %.
  static void paintDivider(QPainter& painter, const QRect& box);

  QSize sizeHint() const override { return QSize(400, height_); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void setTexts(QStringList texts);
  void paintEvent(QPaintEvent* event) override;

 private:
  int height_;
  Paint paint_;
  QStringList texts_;
};

}  // namespace zunaro
