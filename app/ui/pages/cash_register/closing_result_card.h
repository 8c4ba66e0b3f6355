#pragma once

#include <QFrame>

#include "models/cash_register.h"

namespace zunaro {

// The verdict of a closed shift: matched, surplus or shortage, with the
// counted and expected cash and the difference, in the result's colour.
class ClosingResultCard : public QFrame {
  Q_OBJECT

 public:
  explicit ClosingResultCard(const CashRegister& shift, QWidget* parent = nullptr);
};

}  // namespace zunaro
