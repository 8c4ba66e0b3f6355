#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "widgets/charts/bar_chart.h"
#include "widgets/charts/mini_trend_chart.h"

namespace zunaro {

class MonthData;
class OnlineMenuEvolution;

// The parts of the online-menu insights and evolution screens.

// A figure of the insights: its icon on a rounded square of its colour at
// 15 %, the label below, the value below that (larger, bold, one line cut
// with an ellipsis).
class OnlineMenuStatCard : public QWidget {
  Q_OBJECT
 public:
  OnlineMenuStatCard(QString label, QString value, QIcon icon, QColor color,
                     QWidget* parent = nullptr);
  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  QString value_;
  QIcon icon_;
  QColor color_;
};

// One origin of the views: its label key's text, its count and colour.
struct OnlineMenuBreakdownSegment {
  QString label;
  qint64 count{};
  QColor color;
};

// The views by origin: the title, a bar of 10 pixels with rounded ends split
// among the origins whose count is above 0 in proportion to their counts,
// and one legend row per origin (also of 0) with its count and its share of
// the total views.
class OnlineMenuViewsBreakdown : public QWidget {
  Q_OBJECT
 public:
  OnlineMenuViewsBreakdown(std::vector<OnlineMenuBreakdownSegment> segments, qint64 totalViews,
                           QWidget* parent = nullptr);
  // The bar's parts, one per origin with a count above 0, left to right.
  std::vector<QRectF> barParts() const;
  QRectF barRect() const;
  // Each legend row's label and its right-hand text ("1.234  25%").
  QStringList legendTexts() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString countText(const OnlineMenuBreakdownSegment& segment) const;

  std::vector<OnlineMenuBreakdownSegment> segments_;
  qint64 totalViews_;
};

// An orange notice with the information icon and one line of text.
class OnlineMenuNotice : public QWidget {
  Q_OBJECT
 public:
  explicit OnlineMenuNotice(QString text, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// The legend of a stacked chart: a 12-pixel square (corners 3) in each
// item's colour and its label, left to right, wrapping; items 10 pixels
// apart, lines 4 apart. Its minimum height is its height at its width, so
// its chart is never squeezed to make room for it.
class OnlineMenuLegend : public QWidget {
  Q_OBJECT
 public:
  struct Item {
    QString label;
    QColor color;
  };
  explicit OnlineMenuLegend(QList<Item> items, QWidget* parent = nullptr);
  const QList<Item>& items() const { return items_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Each item's box at a width.
  QList<QRectF> layoutAt(int width) const;
  QList<Item> items_;
};

// A trend card: the title (one line, ellipsis), the headline below it
// (larger, bold) and the chart filling the rest.
class OnlineMenuTrendCard : public QWidget {
  Q_OBJECT
 public:
  OnlineMenuTrendCard(QString title, QString headline, MiniTrendChart::Look look,
                      std::vector<double> values, QStringList labels, QWidget* parent = nullptr);
  const QString& title() const { return title_; }
  const QString& headline() const { return headline_; }
  MiniTrendChart* chart() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString title_;
  QString headline_;
  MiniTrendChart* chart_{};
};

// A chart area of a report card: the chart, or in its place a centred text
// of 16 pixels as high as the chart (nothing to draw).
class OnlineMenuChartArea : public QWidget {
  Q_OBJECT
 public:
  OnlineMenuChartArea(BarChart::Look look, QString emptyText, QWidget* parent = nullptr);
  BarChart* chart() const { return chart_; }
  QWidget* emptyLabel() const { return empty_; }
  // Shows the bars, or the text when `showEmpty`.
  void setBars(std::vector<BarChartGroup> groups, double top, double step, bool showEmpty);
  bool showsEmpty() const;

 private:
  BarChart* chart_{};
  QWidget* empty_{};
};

// The bar charts' look of these screens: the value-axis rule in a band of
// 40 pixels on the left, bar labels in a band of 40 below (3 below the
// axis), dashed grey grid at `gridOpacity`, tooltips at most 120 wide.
BarChart::Look onlineMenuBarLook(int height, double barWidth, double radius, double gridOpacity,
                                 int bottomLabelSize);

// The evolution's month under a bar or a trend position: its "MMM" in the
// locale, or its label when it has no date.
QString onlineMenuMonthLabel(const MonthData& month, const QLocale& locale);

// The colour of an order type or view origin ("delivery", "withdrawal",
// "local", "menu", "table"): the same in Insights and Evolution, five
// distinct hues of the charts' one palette.
QColor onlineMenuTypeColour(const char* key);

// The evolution's stacked charts: orders by type (delivery, take-away, at
// the restaurant in #2196F3, #FF9800, #9E9E9E) or views by origin (menu
// link, delivery link, table QR in #26A69A, #FF9800, #9C27B0).
enum class OnlineMenuStack { OrdersByType, ViewsByOrigin };
// One bar per month of its values above 0 stacked in that order, the top
// at the largest sum plus 15 % rounded up, the text in place of the chart
// when that sum is 0.
void fillOnlineMenuStack(OnlineMenuChartArea* area, const OnlineMenuEvolution& report,
                         OnlineMenuStack stack, const QLocale& locale);
// The six trend cards of the evolution, headed by the latest month (the
// report has at least one month).
QList<QWidget*> onlineMenuTrendCards(const OnlineMenuEvolution& report, const QLocale& locale);

}  // namespace zunaro
