#pragma once

#include <QColor>
#include <QList>

#include <QCoroTask>

#include <vector>

#include "models/category.h"
#include "provider/reports/report_chart_palette.h"
#include "provider/reports/report_provider.h"
#include "utils/charts/bar_chart_geometry.h"
#include "utils/charts/report_chart_data.h"

namespace zunaro {

// A bar-chart report answered in one reply: `data` is the list of its bars.
// getReport checks the period (the toast, nothing sent), sends the filter's
// keys alone and, on a success, reads every map element of `data` with
// Row::fromMap and gives each row the colour of its category (the hour,
// the weekday), the same in every search. A success whose `data` is no
// list empties the chart.
template <typename Row>
class SeriesReportProvider : public OneShotReportProvider {
 public:
  // A chart is one reply: no paging.
  SeriesReportProvider(Api& api, Feedback* feedback, ReportCall call, QColor fallbackBase,
                       ReportChartPalette palette, QObject* parent = nullptr)
      : OneShotReportProvider(api, feedback, {.perPage = ReportPolicy::kNoPaging}, call, parent),
        fallbackBase_(fallbackBase),
        palette_(std::move(palette)) {}

  SeriesReportProvider(const SeriesReportProvider&) = delete;
  SeriesReportProvider& operator=(const SeriesReportProvider&) = delete;

  const std::vector<Row>& items() const { return items_; }
  // Changes whenever a reply replaces the rows.
  quint64 itemsGeneration() const { return itemsGeneration_; }
  // The top of the value axis: the largest count plus 5.
  double maxY() const {
    std::vector<double> counts;
    counts.reserve(items_.size());
    for (const Row& row : items_) counts.push_back(static_cast<double>(row.totalSales));
    return charts::BarChartGeometry::axisTop(counts, 5);
  }

 private:
  void clearResult() override {
    items_.clear();
    ++itemsGeneration_;
  }
  void apply(const Json& reply) override {
    const JsonObject* envelope = reply.if_object();
    const Json* data = envelope ? envelope->if_contains("data") : nullptr;
    QList<QColor> palette;
    if (data && data->is_array()) {
      palette = palette_.coloursFor(ReportChartData::categoriesOf<Row>(*data),
                                    ReportChartData::familyOf(Row{}), fallbackBase_);
    }
    items_ = data ? ReportChartData::colouredRows<Row>(*data, palette) : std::vector<Row>{};
    ++itemsGeneration_;
    markSearched();
    notifyListeners();
  }

  QColor fallbackBase_;
  ReportChartPalette palette_;
  std::vector<Row> items_;
  quint64 itemsGeneration_{0};
};

}  // namespace zunaro
