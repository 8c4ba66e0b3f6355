#include "utils/charts/report_chart_data.h"

#include <algorithm>
#include <cmath>

namespace zunaro {

ReportChartData::PaymentsAnswer ReportChartData::paymentsAnswer(const Json& data,
                                                                const QList<QColor>& palette) {
  PaymentsAnswer answer;
  answer.items = colouredRows<ReportPaymentsPerMethod>(data, palette);
  for (const ReportPaymentsPerMethod& item : answer.items) {
    if (std::isfinite(item.totalValue)) answer.total += item.totalValue;
  }
  if (!std::isfinite(answer.total)) answer.total = 0;
  return answer;
}

std::vector<ReportChartData::PieSection> ReportChartData::pieData(
    std::vector<ReportPaymentsPerMethod>& items, double total) {
  std::vector<PieSection> sections;
  const bool usable = std::isfinite(total) && total > 0;
  if (usable) sections.reserve(items.size());
  for (ReportPaymentsPerMethod& item : items) {
    const double percentage =
        usable && std::isfinite(item.totalValue) ? item.totalValue * 100 / total : 0.0;
    item.percentage = percentage;
    if (!usable) continue;
    sections.push_back({item.totalValue, item.color, ringPercent(percentage), percentage < 5});
  }
  return sections;
}

QString ReportChartData::ringPercent(double percentage) {
  return legendPercent(percentage).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ReportChartData::legendPercent(double percentage) {
  if (!std::isfinite(percentage)) percentage = 0;
  return QString::number(percentage, 'f', 2) + QLatin1Char('%');
}

QString ReportChartData::methodKey(const PaymentMethodProductsGroup& group) {
  const QString id =
      group.paymentMethodId ? QString::number(*group.paymentMethodId) : QStringLiteral("null");
  return id + QLatin1Char('|') + group.paymentMethodName;
}

QHash<QString, QColor> ReportChartData::methodColours(const PaymentMethodProductsReport& report,
                                                      const QList<QColor>& palette) {
  QHash<QString, QColor> colours;
  if (palette.isEmpty()) return colours;
  for (std::size_t i = 0; i < report.groups.size(); ++i) {
    colours.insert(methodKey(report.groups[i]),
                   palette[static_cast<qsizetype>(i % static_cast<std::size_t>(palette.size()))]);
  }
  return colours;
}

std::vector<ReportChartData::FlatRow> ReportChartData::flatten(
    const PaymentMethodProductsReport& report, const QHash<QString, QColor>& colours,
    const QColor& fallback, const QString& unnamed) {
  std::size_t count = 0;
  for (const PaymentMethodProductsGroup& group : report.groups) count += group.products.size();
  std::vector<FlatRow> rows;
  rows.reserve(count);
  for (const PaymentMethodProductsGroup& group : report.groups) {
    const QColor colour = colours.value(methodKey(group), fallback);
    const QString name = group.paymentMethodName.isEmpty() ? unnamed : group.paymentMethodName;
    for (const PaymentMethodProductEntry& line : group.products) {
      rows.push_back({line.productName, name, colour, line.quantity, line.totalValue});
    }
  }
  // NaN compares false both ways and would break the ordering: it sorts as 0.
  const auto key = [](double value) { return std::isnan(value) ? 0.0 : value; };
  std::stable_sort(rows.begin(), rows.end(), [&key](const FlatRow& a, const FlatRow& b) {
    return key(a.value) > key(b.value);
  });
  return rows;
}

QString ReportChartData::formatQty(double quantity) {
  if (!std::isfinite(quantity)) return QStringLiteral("0");
  if (quantity == std::trunc(quantity)) return QString::number(quantity, 'f', 0);
  QString text = QString::number(quantity, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  return text;
}

}  // namespace zunaro
