#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "models/report_payments_per_method.h"
#include "utils/json.h"

namespace zunaro {

// The one categorical palette of the charts: twelve hues far apart. A
// category keeps its hue from search to search and from report to report
// of the same kind (its family: payment methods, hours, weekdays...): the
// first time a category is seen it takes the hue a stable hash of its name
// prefers, or the next one its family has not given out yet, and keeps it
// for the rest of the run. Never its position in a reply, never a random
// draw.
class CategoryPalette {
 public:
  // The hues, each distinct from every other at a glance.
  static const QList<QColor>& hues();
  // The hue a category prefers: a stable hash of its trimmed, case-folded
  // key (the same in every run, unlike qHash).
  static int preferredHue(const QString& key);
  // One colour per key, in the keys' order; keys compare trimmed and
  // case-folded. Keys new to `family` are settled in sorted order, so the
  // order of a reply plays no part. Past hues().size() categories in a
  // family the hues repeat. Main thread only.
  static QList<QColor> colours(const QStringList& keys, const QString& family);
  // Near-black or white, whichever has the higher contrast on `fill`.
  static QColor labelOn(const QColor& fill);
  // The WCAG contrast ratio of two opaque colours (1 to 21).
  static double contrast(const QColor& a, const QColor& b);
};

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
  // The category a chart row's colour is kept under.
  static QString categoryOf(const ReportPaymentsPerMethod& row) { return row.name; }
  static QString categoryOf(const SalesByDayOfWeek& row) { return row.dayOfWeek; }
  static QString categoryOf(const ReportSalesByHour& row) { return row.hour; }
  // The family those categories keep their colours in (a row's own kind).
  static QString familyOf(const ReportPaymentsPerMethod&) { return kPaymentMethods; }
  static QString familyOf(const SalesByDayOfWeek&) { return QStringLiteral("weekday"); }
  static QString familyOf(const ReportSalesByHour&) { return QStringLiteral("hour"); }
  // Payment methods: the payments ring and the products report share it.
  static inline const QString kPaymentMethods = QStringLiteral("payment_method");
  // The category of every element of `data` (a list) in its order, "" for
  // one that is no map, so that colour i still goes to element i. Not a
  // list: none.
  template <class Row>
  static QStringList categoriesOf(const Json& data) {
    QStringList keys;
    const JsonArray* list = data.if_array();
    if (list == nullptr) return keys;
    for (const Json& element : *list) {
      keys << (element.is_object() ? categoryOf(Row::fromMap(element)) : QString());
    }
    return keys;
  }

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
