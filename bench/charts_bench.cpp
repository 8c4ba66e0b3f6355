// The report charts: a reply of 24 hours read into coloured rows and painted
// as bars, a reply of 30 payment methods read into a ring and painted, the
// hover hit tests of both, and 5,000 product lines in 20 payment-method
// groups read, flattened, sorted and their first screen painted. Then the
// three report screens against the in-process stand-in on loopback: a tap
// on "buscar" to the report's first painted frame, the request, the reply
// and its decoding included.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_client.h"
#include "bench_support.h"
#include "main/app_scope.h"
#include "pages/reports/payment_method_products/report_payment_method_products_screen.h"
#include "pages/reports/payment_per_method/report_payment_per_method_screen.h"
#include "pages/reports/sales_by_hour/report_sales_by_hour_screen.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_report_routes.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/app_colors.h"
#include "utils/charts/report_chart_data.h"
#include "utils/logging/error_logger.h"
#include "widgets/charts/bar_chart.h"
#include "widgets/charts/ring_chart.h"
#include "widgets/kit/button_app.h"
#include "widgets/reports/payment_method_product_lines.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Gives the reply text of 24 hours, with the hour as a quoted string and total_sales as a bare
// number.
std::string hoursReply() {
  std::string text = "[";
  for (int hour = 0; hour < 24; ++hour) {
    if (hour > 0) text += ",";
    // `*` and `%` bind before `+`, so the total is 3 + ((hour * 7) % 40) and stays between 3 and
    // 42: hour 6 gives 42 % 40 + 3 = 5, hour 17 gives 119 % 40 + 3 = 42.
    text += R"({"hour":")" + std::to_string(hour) + R"(","total_sales":)" +
            std::to_string(3 + hour * 7 % 40) + "}";
  }
  return text + "]";
}

// Gives the reply text of 30 payment methods. total_value is sent as text with two decimals, so
// reading it back includes turning a string into a number.
std::string methodsReply() {
  std::string text = "[";
  for (int i = 0; i < 30; ++i) {
    if (i > 0) text += ",";
    // For i = 14 the value is 10 + 518 % 500 = 28, sent as "28.50" with a total_payments of 15.
    text += R"({"name":"Forma )" + std::to_string(i) + R"(","total_payments":)" +
            std::to_string(i + 1) + R"(,"total_value":")" + std::to_string(10 + i * 37 % 500) +
            ".50\"}";
  }
  return text + "]";
}

// Gives 20 groups of 250 lines, 5,000 in all. The closing total is a fixed figure and is not the
// sum of the lines.
std::string productsReply() {
  std::string text = R"({"data":[)";
  for (int g = 0; g < 20; ++g) {
    if (g > 0) text += ",";
    // Ids count from 1 and names from 0, so id 1 goes with "Forma 0".
    text += R"({"payment_method_id":)" + std::to_string(g + 1) +
            R"(,"payment_method_name":"Forma )" + std::to_string(g) + R"(","products":[)";
    for (int p = 0; p < 250; ++p) {
      if (p > 0) text += ",";
      // g * 250 + p gives each line a number of its own from 0 to 4999. The multipliers scatter
      // the values within a group: for g = 0 the first four are 0.25, 4729.25, 9458.25 and
      // 4187.25, so the lines don't arrive in order of value.
      text += R"({"product_name":"Produto )" + std::to_string(g * 250 + p) + R"(","quantity":)" +
              std::to_string(1 + p % 7) + R"(.5,"total_value":)" +
              std::to_string((g * 7919 + p * 104729) % 10000) + ".25}";
    }
    text += "]}";
  }
  return text + R"(],"totals":{"total_value":12345.5}})";
}

// Draws the widget straight into the image, without waiting for a paint event. The painter ends
// when the function returns, so the image is finished by the time the caller reads it.
void paint(QWidget& widget, QImage& target) {
  QPainter painter(&target);
  widget.render(&painter);
}

void BM_HourlyBarsAppliedAndPainted(benchmark::State& state) {
  // Declared before the chart, so it is destroyed after it.
  zunaro::AppScope scope;
  const std::string reply = hoursReply();
  // Each pass paints right after setGroups with no turn of the event loop between, so an animation
  // would have no time to advance; hence the length of 0.
  zunaro::BarChart chart({.height = 400, .barWidth = 10, .animationMs = 0});
  chart.resize(1160, 400);
  QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Parsing is inside the loop and counts in the time. The result is dereferenced unchecked, so
    // hoursReply must stay valid JSON.
    const zunaro::Json data = *zunaro::parseReplyJson(reply);
    const auto rows = zunaro::ReportChartData::colouredRows<zunaro::ReportSalesByHour>(
        data, zunaro::AppColors::generateHarmoniousColors(24, QColor::fromRgba(0xFF01D595)));
    std::vector<zunaro::BarChartGroup> groups;
    std::vector<double> values;
    for (const auto& row : rows) {
      values.push_back(static_cast<double>(row.totalSales));
      // One group per hour holding a single bar, with its label and its total as text: hour 6
      // becomes a bar of 5 labelled "6H" and "5".
      groups.push_back({{{static_cast<double>(row.totalSales), row.color}},
                        row.hour + QStringLiteral("H"),
                        QString::number(row.totalSales)});
    }
    // The axis is worked out from `values`, gathered beside the groups, so moving the groups away
    // in the same call doesn't disturb it.
    chart.setGroups(std::move(groups), zunaro::charts::BarChartGeometry::axisTop(values, 5));
    paint(chart, target);
    // Keeps the compiler from treating the painted pixels as unused; constBits reads them without
    // detaching the image.
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_HourlyBarsAppliedAndPainted)->Unit(benchmark::kMillisecond);

void BM_RingOf30AppliedAndPainted(benchmark::State& state) {
  zunaro::AppScope scope;
  const std::string reply = methodsReply();
  zunaro::RingChart chart({.animationMs = 0});
  chart.resize(575, 500);
  QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const zunaro::Json data = *zunaro::parseReplyJson(reply);
    // 30 colours for the 30 methods of methodsReply; the two counts have to change together.
    auto answer = zunaro::ReportChartData::paymentsAnswer(
        data, zunaro::AppColors::generateHarmoniousColors(30, QColor::fromRgba(0xFF01D595)));
    std::vector<zunaro::RingChartSection> sections;
    for (const auto& section : zunaro::ReportChartData::pieData(answer.items, answer.total)) {
      sections.push_back({section.value, section.color, section.text, section.badge});
    }
    chart.setSections(std::move(sections));
    paint(chart, target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RingOf30AppliedAndPainted)->Unit(benchmark::kMillisecond);

// Times the lookup alone: the frame and the totals are made once, before the loop.
void BM_BarHoverHitTest(benchmark::State& state) {
  const zunaro::charts::BarChartFrame frame{QRectF(0, 12, 1116, 360), 24, 50, 10};
  std::vector<double> totals(24);
  for (int i = 0; i < 24; ++i) totals[static_cast<size_t>(i)] = i * 2;
  double x = 0;
  for (auto _ : state) {
    // Sweeps across the bars in steps of 7, from 0 up to 1120, and starts again at 0. That last
    // position lies just beyond the frame's width of 1116, so a miss to the right is tried as
    // well.
    x = x > 1116 ? 0 : x + 7;
    benchmark::DoNotOptimize(zunaro::charts::BarChartGeometry::barAt(frame, totals, {x, 300}));
  }
}
BENCHMARK(BM_BarHoverHitTest)->Unit(benchmark::kNanosecond);

void BM_RingHoverHitTest(benchmark::State& state) {
  std::vector<double> values(30);
  for (int i = 0; i < 30; ++i) values[static_cast<size_t>(i)] = 10 + i;
  // The slices are worked out once, so the loop times only the point on the ring and the search
  // for its section.
  const auto slices = zunaro::charts::RingChartGeometry::slices(values);
  const zunaro::charts::RingShape shape{QPointF(287, 250), 100, 100};
  double degrees = 0;
  for (auto _ : state) {
    // Goes round in steps of 3.7 degrees; the 98th step reaches about 362.6, past the full turn,
    // and the next pass starts again at 0.
    degrees = degrees > 360 ? 0 : degrees + 3.7;
    const QPointF at = zunaro::charts::RingChartGeometry::pointAt(shape.centre, 150, degrees);
    benchmark::DoNotOptimize(zunaro::charts::RingChartGeometry::sectionAt(shape, slices, at));
  }
}
BENCHMARK(BM_RingHoverHitTest)->Unit(benchmark::kNanosecond);

// The loop covers the whole way from reply text to finished rows, with no widget involved; only
// building the text is left out.
void BM_ProductLinesFlattenedAndSorted(benchmark::State& state) {
  const std::string reply = productsReply();
  for (auto _ : state) {
    const zunaro::Json data = *zunaro::parseReplyJson(reply);
    const auto report = zunaro::PaymentMethodProductsReport::fromMap(data);
    const auto colours = zunaro::ReportChartData::methodColours(
        report, zunaro::AppColors::generateHarmoniousColors(20, QColor::fromRgba(0xFF1E487B)));
    const auto rows = zunaro::ReportChartData::flatten(report, colours, Qt::blue, QString());
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ProductLinesFlattenedAndSorted)->Unit(benchmark::kMillisecond);

// The 5,000 lines read, flattened and sorted, handed to the report's list in
// its scroll area of 1,000 pixels, and the first screen painted.
void BM_ProductLinesFirstScreenPainted(benchmark::State& state) {
  zunaro::AppScope scope;
  const std::string reply = productsReply();
  QScrollArea area;
  // Lets the area fit the list to its viewport instead of leaving it at a size of its own.
  area.setWidgetResizable(true);
  area.resize(1160, 1000);
  QImage target(area.size(), QImage::Format_ARGB32_Premultiplied);
  size_t shown = 0;
  for (auto _ : state) {
    const zunaro::Json data = *zunaro::parseReplyJson(reply);
    const auto report = zunaro::PaymentMethodProductsReport::fromMap(data);
    const auto colours = zunaro::ReportChartData::methodColours(
        report, zunaro::AppColors::generateHarmoniousColors(20, QColor::fromRgba(0xFF1E487B)));
    auto rows = zunaro::ReportChartData::flatten(report, colours, Qt::blue, QString());
    // Made without a parent because setWidget hands it to the scroll area. Deleting the previous
    // list therefore falls inside the timed loop from the second pass on.
    auto* lines = new zunaro::PaymentMethodProductLines;
    lines->setRows(std::move(rows));
    shown = lines->rows().size();
    area.setWidget(lines);  // the list before it goes
    paint(area, target);
    benchmark::DoNotOptimize(target.constBits());
  }
  // Reported beside the time, so a reply that was read short shows up in the output.
  state.counters["lines"] = double(shown);
}
BENCHMARK(BM_ProductLinesFirstScreenPainted)->Unit(benchmark::kMillisecond);

// --- Over the network -------------------------------------------------------

standin::StandinServer* g_server = nullptr;
// These pointers borrow locals of main, which sets them before the benchmarks run. The network
// benchmarks use them without a null check.
zunaro::Api* g_api = nullptr;
bench::SilentFeedback* g_feedback = nullptr;

// Counts the paint events of the widget it watches.
class ChartsPaintCounter : public QObject {
 public:
  int paints{0};

 protected:
  // Returning false lets the event go on to the widget, so watching it doesn't stop it from
  // painting.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A tap on the screen's search button to the first frame that paints
// `painted` with the new answer: the request to the stand-in, its reply,
// the decoding, the content rebuilt and painted.
void searchToPaintedFrame(benchmark::State& state, zunaro::ReportPage& screen,
                          const std::function<QWidget*()>& painted) {
  screen.resize(1280, 1000);
  screen.show();
  // Gets the events of the first showing out of the way before the clock starts.
  QCoreApplication::processEvents();
  for (auto _ : state) {
    screen.searchButton()->click();
    // From the second pass on, the content of the previous search is already shown, so isLoading
    // is what tells the new answer from the old one. This relies on the click switching it on
    // before the first check.
    if (!bench::spinUntil([&] {
          return !screen.searchButton()->options().isLoading &&
                 screen.shown() == zunaro::ReportPage::Shown::Content;
        })) {
      state.SkipWithError("no answer from the stand-in");
      return;
    }
    // Looked up again on each pass, since the new answer may have replaced the widget; `painted`
    // must not return null here.
    QWidget* target = painted();
    ChartsPaintCounter counter;
    target->installEventFilter(&counter);
    // The content may already have painted during the wait above, before the counter was there, so
    // another paint is asked for.
    target->update();
    bench::spinUntil([&] { return counter.paints > 0; });
    target->removeEventFilter(&counter);
  }
}

void BM_HoursOverNetworkToPaintedChart(benchmark::State& state) {
  QJsonArray series;
  for (int hour = 0; hour < 24; ++hour) {
    series.append(QJsonObject{{QStringLiteral("hour"), QString::number(hour)},
                              {QStringLiteral("total_sales"), 3 + hour * 7 % 40}});
  }
  // The answer is seeded before the screen exists, so its first search already finds these rows,
  // the same figures as in hoursReply.
  g_server->findChild<standin::StandinReports*>()->setSeed(
      QStringLiteral("reports/sales-by-hour"), QJsonObject{{QStringLiteral("series"), series}});
  zunaro::ReportSalesByHourScreen screen(*g_api, g_feedback, zunaro::ToolbarDeps{},
                                         zunaro::OpenCategoryPicker{}, {});
  searchToPaintedFrame(state, screen, [&] { return screen.findChild<zunaro::BarChart*>(); });
}
BENCHMARK(BM_HoursOverNetworkToPaintedChart)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PaymentsOf30OverNetworkToPaintedRing(benchmark::State& state) {
  QJsonArray rows;
  for (int i = 0; i < 30; ++i) {
    // total_value is a number here, where methodsReply sends text: i = 14 gives 28.5.
    rows.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Forma %1").arg(i)},
                            {QStringLiteral("total_payments"), i + 1},
                            {QStringLiteral("total_value"), 10 + i * 37 % 500 + 0.5}});
  }
  g_server->findChild<standin::StandinReports*>()->setSeed(
      QStringLiteral("reports/payment-method"), QJsonObject{{QStringLiteral("rows"), rows}});
  zunaro::ReportPaymentPerMethodScreen screen(*g_api, g_feedback, nullptr, zunaro::ToolbarDeps{},
                                              std::function<zunaro::ClientListDeps()>{},
                                              zunaro::PrinterPickerDeps{});
  searchToPaintedFrame(state, screen, [&] { return screen.findChild<zunaro::RingChart*>(); });
}
BENCHMARK(BM_PaymentsOf30OverNetworkToPaintedRing)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ProductLinesOverNetworkToFirstScreen(benchmark::State& state) {
  const QByteArray reply = QByteArray::fromStdString(productsReply());
  // The parsed text goes under a further "data" key, so the seed reads {"data": {"data": [...],
  // "totals": {...}}}.
  g_server->findChild<standin::StandinReports*>()->setSeed(
      QStringLiteral("reports/payment-method-products"),
      QJsonObject{{QStringLiteral("data"), QJsonDocument::fromJson(reply).object()}});
  zunaro::ReportPaymentMethodProductsScreen screen(*g_api, g_feedback, zunaro::ToolbarDeps{},
                                                   zunaro::OpenCategoryPicker{}, {});
  searchToPaintedFrame(state, screen, [&] { return screen.resultList(); });
  state.counters["lines"] = double(screen.resultList()->rows().size());
}
// A fixed count keeps the library from choosing how many round trips to make.
BENCHMARK(BM_ProductLinesOverNetworkToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, which picks its platform plugin when constructed. It replaces
  // a value set outside.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Declared before the server and the client, so the directory is removed only after both are
  // gone.
  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "charts_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_server = &server;
  bench::SignedInClient client(server, dir.path());
  zunaro::Api& api = client.api();
  bench::SilentFeedback feedback;
  g_api = &api;
  g_feedback = &feedback;

  // Runs while the server, client and feedback behind the global pointers are still alive on this
  // stack.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
