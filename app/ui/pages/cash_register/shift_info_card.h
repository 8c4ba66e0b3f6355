#pragma once

#include <QFrame>

#include "models/cash_register.h"

namespace zunaro {

// A shift's own data: when and by whom it was opened (and, with
// showClosing, closed), its cash fund and its notes. `badge`, when given,
// ends the title row (the open shift's mark).
class ShiftInfoCard : public QFrame {
  Q_OBJECT

 public:
  ShiftInfoCard(const CashRegister& shift, bool showClosing, QWidget* badge = nullptr,
                QWidget* parent = nullptr);
};

}  // namespace zunaro
