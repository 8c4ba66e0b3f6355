#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "pages/reports/report_page.h"
#include "provider/reports/series_report_provider.h"
#include "widgets/charts/bar_chart.h"

class QVBoxLayout;

namespace zunaro {

class LegendRow;
class ReportCardPair;

// The result of a bar-chart report (sales by hour, by weekday): the chart
// card and the legend card, side by side from `besideFrom` pixels of screen
// width (the width before the column's 1200 cap), else the chart above the
// legend, 20 apart. A derived screen hands over the bars and the legend rows
// of its holder; they are rebuilt only when the holder's rows change.
class BarChartReportScreen : public ReportPage {
  Q_OBJECT

 public:
  BarChart* chart() const { return chart_; }
  const QList<LegendRow*>& legendRows() const { return legend_; }
  ReportCardPair* cards() const { return cards_; }
  int besideFrom() const { return besideFrom_; }

 protected:
  struct ChartSetup {
    BarChart::Look look{};
    int besideFrom{};
    QString legendHelpTitle{};
    QString legendHelpText{};
  };
  BarChartReportScreen(QString title, ToolbarDeps toolbar, ChartSetup setup,
                       QWidget* parent = nullptr);

  virtual quint64 rowsGeneration() const = 0;
  virtual std::vector<BarChartGroup> chartGroups() const = 0;
  virtual double chartTop() const = 0;
  virtual QList<LegendRow*> makeLegendRows(QWidget* parent) const = 0;

  void refreshContent() override;

 private:
  BarChart* chart_{};
  QWidget* legendBox_{};
  QVBoxLayout* legendLayout_{};
  QList<LegendRow*> legend_;
  ReportCardPair* cards_{};
  int besideFrom_{};
  ShownGeneration shownResult_;
};

// A bar-chart report over its series holder `Holder` (the page takes it as
// it is made): the holder's items are its rows, their largest value the
// chart's top. The screen still makes the bars and the legend rows of its
// own row type.
template <typename Row, class Holder>
class SeriesBarChartReport : public BarChartReportScreen {
 public:
  Holder& provider() const { return *provider_; }

 protected:
  SeriesBarChartReport(QString title, ToolbarDeps toolbar, ChartSetup setup, Holder* holder,
                       QWidget* parent)
      : BarChartReportScreen(std::move(title), toolbar, std::move(setup), parent),
        provider_(holder),
        series_(holder) {}

  const std::vector<Row>& rows() const { return series_->items(); }
  // One legend row of `LegendCard` (a LegendRow made from a row) a row.
  template <typename LegendCard>
  QList<LegendRow*> legendRowsOf(QWidget* parent) const {
    QList<LegendRow*> legend;
    for (const Row& row : rows()) legend << new LegendCard(row, parent);
    return legend;
  }

  bool hasContent() const override { return !series_->items().empty(); }
  quint64 rowsGeneration() const override { return series_->itemsGeneration(); }
  double chartTop() const override { return series_->maxY(); }

  Holder* const provider_;

 private:
  SeriesReportProvider<Row>* series_;
};

}  // namespace zunaro
