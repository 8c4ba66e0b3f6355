/*
 * Merges order lines that read the same on a summary into entries with summed quantities and
 * totals. Each line is turned into a text key; a hash maps the key to a group, which collects the
 * amounts. The groups are then sorted by a simplified form of their names and copied into the
 * result without their sort keys.
 */
#include "widgets/order_view/order_summary_groups.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include "models/order_item.h"

namespace zunaro {
namespace {

// Stands for an option without an id in a signature.
const QString kNoOptionId = QStringLiteral("-");

// A group while the lines are merged; dropped once the entries are made.
struct SummaryGroup {
  QString name;
  // Worked out once per group, so that the comparisons while sorting need not normalise names
  // again.
  QString sortKey;
  double quantity{};
  double quantityPaid{};
  double total{};
};

}  // namespace

// For example "Açaí" becomes "acai". Letters without a decomposition, such as "ø", keep their
// shape.
QString orderSummarySortKey(const QString& name) {
  // Decompose, drop the combining marks, lower-case.
  const QString decomposed = name.normalized(QString::NormalizationForm_D);
  QString key;
  key.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    const QChar::Category category = c.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing) {
      continue;
    }
    key += c;
  }
  return key.toLower();
}

QString orderSummaryLineKey(const OrderItem& line) {
  QStringList signatures;
  signatures.reserve(qsizetype(line.options.size()));
  for (const OrderItemOption& option : line.options) {
    signatures.append((option.optionId ? QString::number(*option.optionId) : kNoOptionId) +
                      QLatin1Char(':') + QString::number(option.amount));
  }
  // Sorting makes the order of the options irrelevant: 7 taken twice and 3 taken once give
  // "3:1,7:2" either way. The order is textual, which is enough as it only has to be the same for
  // equal sets.
  signatures.sort();
  // Equal numbers give equal texts (10 and 10.0 both read "10").
  return line.name + QLatin1Char('|') + QString::number(line.value, 'g', 17) + QLatin1Char('|') +
         signatures.join(QLatin1Char(','));
}

QList<OrderSummaryEntry> groupOrderSummary(const std::vector<OrderItem>& lines) {
  // Holds indexes into groups rather than pointers, because appending may move the elements.
  QHash<QString, qsizetype> positions;
  positions.reserve(qsizetype(lines.size()));
  QList<SummaryGroup> groups;  // in the order of their first lines
  for (const OrderItem& line : lines) {
    const QString key = orderSummaryLineKey(line);
    auto found = positions.constFind(key);
    qsizetype at;
    if (found == positions.constEnd()) {
      at = groups.size();
      positions.insert(key, at);
      groups.append(SummaryGroup{line.name, orderSummarySortKey(line.name), 0, 0, 0});
    } else {
      at = *found;
    }
    SummaryGroup& group = groups[at];
    group.quantity += line.amount;
    group.quantityPaid += line.amountPaid;
    group.total += line.totalItem();
  }
  std::stable_sort(groups.begin(), groups.end(), [](const SummaryGroup& a, const SummaryGroup& b) {
    return a.sortKey < b.sortKey;
  });
  QList<OrderSummaryEntry> entries;
  entries.reserve(groups.size());
  for (const SummaryGroup& group : groups) {
    entries.append({group.name, group.quantity, group.quantityPaid, group.total});
  }
  return entries;
}

}  // namespace zunaro
