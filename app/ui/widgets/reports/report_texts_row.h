#pragma once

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
