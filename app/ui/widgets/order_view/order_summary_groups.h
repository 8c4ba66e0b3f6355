#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace zunaro {

class OrderItem;

// One entry of a receipt-style summary: the lines that share a name, a unit
// value and an option set, merged.
struct OrderSummaryEntry {
  QString name;  // the name of the first line of the entry
  double quantity{};
  double quantityPaid{};
  double total{};  // OrderItem::totalItem summed, add-ons included
};

// The lines merged by name, unit value and options (in any order, with
// their quantities), sorted stably by orderSummarySortKey of the names: equal
// keys keep the order of their first lines. Add-ons, flavours, observations
// and kitchen state do not split an entry.
QList<OrderSummaryEntry> groupOrderSummary(const std::vector<OrderItem>& lines);
// The merge key of a line: name, "|", unit value, "|", its option
// signatures ("<option_id>:<amount>") sorted and joined with ",".
QString orderSummaryLineKey(const OrderItem& line);
// The name lower-cased without diacritics.
QString orderSummarySortKey(const QString& name);

}  // namespace zunaro
