#pragma once

#include <QWidget>

#include "models/cash_register_summary.h"

namespace zunaro {

// The figures of one shift: the sales total with the order count and
// average ticket, the money that came in and went out, card and online
// costs, the margin after product costs, fees and discounts, and the sales
// per payment method. It only reads the summary it is given.
class CashRegisterSummaryCard : public QWidget {
  Q_OBJECT

 public:
  explicit CashRegisterSummaryCard(const CashRegisterSummary& summary, QWidget* parent = nullptr);
};

}  // namespace zunaro
