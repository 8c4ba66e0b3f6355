/*
 * Gives chart categories lasting colours and turns payment replies into totals, ring sections and
 * sorted product lines. paymentsAnswer yields the rows and the total that pieData takes;
 * methodColours builds the map that flatten reads, both through methodKey. The only state that
 * changes between calls is the table of families inside CategoryPalette::colours, so its results
 * depend on which keys were asked for earlier in the run.
 */
#include "utils/charts/report_chart_data.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

#include "utils/app_colors.h"
#include "utils/number_text.h"

namespace zunaro {

const QList<QColor>& CategoryPalette::hues() {
  // preferredHue returns an index into this list, so reordering it or changing its length changes
  // the colours categories get.
  static const QList<QColor> list = {
      QColor::fromRgb(0x1F77B4),  // blue
      QColor::fromRgb(0xFF7F0E),  // orange
      QColor::fromRgb(0x2CA02C),  // green
      QColor::fromRgb(0xD62728),  // red
      QColor::fromRgb(0x7E57C2),  // purple
      QColor::fromRgb(0x8C564B),  // brown
      QColor::fromRgb(0xE377C2),  // pink
      QColor::fromRgb(0x5F6B73),  // slate
      QColor::fromRgb(0xBCBD22),  // olive
      QColor::fromRgb(0x17BECF),  // cyan
      QColor::fromRgb(0x0B2E59),  // navy
      QColor::fromRgb(0xFFD92F),  // yellow
  };
  return list;
}

int CategoryPalette::preferredHue(const QString& key) {
  // FNV-1a over the UTF-8 bytes.
  quint32 hash = 2166136261u;
  for (const char byte : key.trimmed().toCaseFolded().toUtf8()) {
    // char may be signed; without the cast a byte above 127 would be sign-extended and the hash
    // would differ between platforms.
    hash ^= static_cast<quint8>(byte);
    hash *= 16777619u;
  }
  return static_cast<int>(hash % static_cast<quint32>(hues().size()));
}

QList<QColor> CategoryPalette::colours(const QStringList& keys, const QString& family) {
  struct Family {
    // Maps a folded key to its index in hues(). Entries are never removed, which is what keeps a
    // category's colour.
    QHash<QString, int> hueOf;
    // The hues taken in the current round; unlike hueOf it is emptied once all are used.
    QList<int> given;
  };
  static QHash<QString, Family> families;
  Family& known = families[family];
  const QList<QColor>& all = hues();
  const auto size = static_cast<int>(all.size());
  QStringList fresh;
  for (const QString& key : keys) {
    const QString folded = key.trimmed().toCaseFolded();
    // Checking fresh as well keeps a key repeated in one call from using up two hues.
    if (!known.hueOf.contains(folded) && !fresh.contains(folded)) fresh << folded;
  }
  // Collisions are settled first come, first served, so sorting makes the outcome independent of
  // the order of the keys.
  std::sort(fresh.begin(), fresh.end());
  for (const QString& key : fresh) {
    // Every hue given out: the next round starts over.
    if (known.given.size() >= size) known.given.clear();
    // A taken hue moves on to the next free index and wraps round: 11 is followed by 0. The loop
    // ends because the clearing above leaves at least one hue free.
    int hue = preferredHue(key);
    while (known.given.contains(hue)) hue = (hue + 1) % size;
    known.given << hue;
    known.hueOf.insert(key, hue);
  }
  QList<QColor> out;
  out.reserve(keys.size());
  // By now each key has an entry, so the lookup finds its hue; repeated keys get the same colour.
  for (const QString& key : keys) out << all.at(known.hueOf.value(key.trimmed().toCaseFolded()));
  return out;
}

double CategoryPalette::contrast(const QColor& a, const QColor& b) {
  return AppColors::contrastRatio(a, b);
}

QColor CategoryPalette::labelOn(const QColor& fill) {
  static const QColor dark = QColor::fromRgb(0x1B1B1B);
  static const QColor light = Qt::white;
  // A tie goes to the dark colour.
  return contrast(fill, dark) >= contrast(fill, light) ? dark : light;
}

ReportChartData::PaymentsAnswer ReportChartData::paymentsAnswer(const Json& data,
                                                                const QList<QColor>& palette) {
  PaymentsAnswer answer;
  answer.items = colouredRows<ReportPaymentsPerMethod>(data, palette);
  for (const ReportPaymentsPerMethod& item : answer.items) {
    if (std::isfinite(item.totalValue)) answer.total += item.totalValue;
  }
  // Finite values can still add up to infinity. The total then becomes 0, for which pieData makes
  // no sections.
  if (!std::isfinite(answer.total)) answer.total = 0;
  return answer;
}

std::vector<ReportChartData::PieSection> ReportChartData::pieData(
    std::vector<ReportPaymentsPerMethod>& items, double total) {
  std::vector<PieSection> sections;
  const bool usable = std::isfinite(total) && total > 0;
  if (usable) sections.reserve(items.size());
  for (ReportPaymentsPerMethod& item : items) {
    // 30 of a total of 240 gives 12.5. A value that is not finite gets 0 but still has its
    // section, so section i belongs to item i.
    const double percentage =
        usable && std::isfinite(item.totalValue) ? item.totalValue * 100 / total : 0.0;
    // This writes into the caller's rows, and does so before the skip below, so an unusable total
    // resets old percentages to 0.
    item.percentage = percentage;
    if (!usable) continue;
    // The badge test uses the unrounded percentage: 4.999 is still a badge, whatever its text
    // rounds to.
    sections.push_back({item.totalValue, item.color, ringPercent(percentage), percentage < 5});
  }
  return sections;
}

QString ReportChartData::ringPercent(double percentage) {
  return legendPercent(percentage);
}

QString ReportChartData::legendPercent(double percentage) {
  return NumberText::fixedPercent(percentage, 2);
}

QString ReportChartData::methodKey(const PaymentMethodProductsGroup& group) {
  // A missing id is spelled out, so "null|Cash" and "7|Cash" are different keys.
  const QString id =
      group.paymentMethodId ? QString::number(*group.paymentMethodId) : QStringLiteral("null");
  return id + QLatin1Char('|') + group.paymentMethodName;
}

QHash<QString, QColor> ReportChartData::methodColours(const PaymentMethodProductsReport& report,
                                                      const QList<QColor>& palette) {
  QHash<QString, QColor> colours;
  // An empty palette would make the modulo below divide by 0. With no entries in the map, flatten
  // uses its fallback colour.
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
    // The key is built from the group's raw name, before `unnamed` replaces an empty one;
    // otherwise it would not match the key from methodColours.
    const QColor colour = colours.value(methodKey(group), fallback);
    const QString name = group.paymentMethodName.isEmpty() ? unnamed : group.paymentMethodName;
    for (const PaymentMethodProductEntry& line : group.products) {
      rows.push_back({line.productName, name, colour, line.quantity, line.totalValue});
    }
  }
  // NaN compares false both ways and would break the ordering: it sorts as 0.
  const auto key = [](double value) { return std::isnan(value) ? 0.0 : value; };
  // Swapping the operands' order would put the smallest value first. The sort must be stable,
  // since lines of equal value are told apart by nothing else.
  std::stable_sort(rows.begin(), rows.end(), [&key](const FlatRow& a, const FlatRow& b) {
    return key(a.value) > key(b.value);
  });
  return rows;
}

QString ReportChartData::formatQty(double quantity) {
  return NumberText::decimal(quantity, 2);
}

}  // namespace zunaro
