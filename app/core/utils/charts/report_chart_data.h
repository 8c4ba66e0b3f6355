#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

#include "models/report_payments_per_method.h"
#include "utils/json.h"

namespace zunaro {

// Pure rules of the chart reports: the rows read from a reply with their
// colours, the ring's sections and texts, and the flattened product lines.
class ReportChartData {
 public:
  // One row per map element of `data` (a list), read with Row::fromMap;
  // element i takes colour i of the palette, so a skipped non-map element
  // keeps the colours of the rows after it in place. Not a list: no rows.
  template <class Row>
  static std::vector<Row> colouredRows(const Json& data, const QList<QColor>& palette) {
    std::vector<Row> rows;
    const JsonArray* list = data.if_array();
    if (list == nullptr) return rows;
    rows.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& element = (*list)[i];
      if (!element.is_object()) continue;
      Row row = Row::fromMap(element);
      if (static_cast<qsizetype>(i) < palette.size())
        row.color = palette[static_cast<qsizetype>(i)];
      rows.push_back(std::move(row));
    }
    return rows;
  }

  // The methods of a payments reply with the sum of their values (values
  // that are not finite numbers count 0 in the sum).
  struct PaymentsAnswer {
    std::vector<ReportPaymentsPerMethod> items;
    double total{};
  };
  static PaymentsAnswer paymentsAnswer(const Json& data, const QList<QColor>& palette);

  // A ring section of the payments report.
  struct PieSection {
    double value{};
    QColor color;
    QString text;
    // Below 5 % the text is a badge outside the ring (exactly 5 % is not).
    bool badge{};
  };
  // Stores each method's percentage of `total` and answers one section per
  // method. A total that is not above 0 gives every method 0 % and no
  // sections.
  static std::vector<PieSection> pieData(std::vector<ReportPaymentsPerMethod>& items, double total);
  // "12,50%" on the ring, "12.50%" in the legend and the printout.
  static QString ringPercent(double percentage);
  static QString legendPercent(double percentage);

  // A product line of the products-per-payment-method report.
  struct FlatRow {
    QString productName;
    QString methodName;
    QColor methodColor;
    double qty{};
    double value{};
  };
  // The key a method's colour is kept under: its id and name joined by "|".
  static QString methodKey(const PaymentMethodProductsGroup& group);
  // One colour per group from `palette` (group i takes colour i modulo its
  // size); groups with the same id and name share the last one given.
  static QHash<QString, QColor> methodColours(const PaymentMethodProductsReport& report,
                                              const QList<QColor>& palette);
  // Every line of every group, sorted by value, largest first; lines of equal
  // value keep the reply's order. A group without a colour takes `fallback`,
  // one without a name `unnamed`.
  static std::vector<FlatRow> flatten(const PaymentMethodProductsReport& report,
                                      const QHash<QString, QColor>& colours, const QColor& fallback,
                                      const QString& unnamed);
  // A quantity as the report writes it: whole numbers without decimals,
  // others rounded to two decimals with trailing zeros dropped (2.5 → "2.5",
  // 1.333 → "1.33", 2.001 → "2").
  static QString formatQty(double quantity);
};

}  // namespace zunaro
