#pragma once

#include <QWidget>

#include "models/cash_register.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {

class ButtonApp;

// The route "/cash-flow/register/close/result": the closed shift's verdict
// in a big icon and its result card; every way out only closes it.
class CashRegisterCloseResultScreen : public QWidget {
  Q_OBJECT

 public:
  CashRegisterCloseResultScreen(CashRegister shift, ToolbarDeps toolbar, QWidget* parent = nullptr);

  ButtonApp* homeButton() const { return home_; }
  QWidget* bigIcon() const { return icon_; }

 private:
  ButtonApp* home_{};
  QWidget* icon_{};
};

}  // namespace zunaro
