#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/order_line_session.h"
#include "provider/quick_sale_screen_provider.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;
class InputApp;
class InputClicable;
class KitDialog;
class KitIconButton;
class RetroactiveDatePickerField;
class SwitchApp;
class TextEditingController;

// The quick sale's "cobrar" sheet: the total with the method's surcharge,
// the payment method, the client (prepaid balance or credit), the
// description, the close date and "confirmar_venda". It shows the screen's
// holder and calls it; it keeps nothing of its own but the description's
// text, which it hands on as it is typed.
class QuickSalePaymentSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 620;

  // `session`: the close date field's permission, preference and clock.
  QuickSalePaymentSheet(QuickSaleScreenProvider* provider, OrderLineSession session,
                        QWidget* parent = nullptr);

  // The sheet in a dialog (object name "quickSalePaymentSheet") that a tap
  // outside does not close.
  static KitDialog* open(QWidget* context, QuickSaleScreenProvider* provider,
                         OrderLineSession session);

  // Parts, for tests; null when not shown.
  KitIconButton* closeButton() const { return close_; }
  QLabel* subtotalValue() const { return subtotal_; }
  QLabel* rateLabel() const { return rateLabel_; }
  QLabel* rateValue() const { return rateValue_; }
  QLabel* totalValue() const { return total_; }
  InputClicable* methodField() const { return method_; }
  QWidget* prepaidStrip() const { return prepaid_; }
  QLabel* prepaidBalance() const { return prepaidBalance_; }
  SwitchApp* noTaxSwitch() const { return noTax_; }
  InputClicable* clientField() const { return client_; }
  SwitchApp* creditSwitch() const { return credit_; }
  InputApp* descriptionField() const { return description_; }
  RetroactiveDatePickerField* closeDateField() const { return closeDate_; }
  ButtonApp* confirmButton() const { return confirm_; }

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();
  QWidget* buildSummary();
  QWidget* buildPayment();
  QWidget* buildClient();
  // Puts `made` where `section` stood.
  void replaceSection(QWidget*& section, QWidget* made);

  QPointer<QuickSaleScreenProvider> provider_;
  OrderLineSession session_;
  QVBoxLayout* column_{};
  KitIconButton* close_{};
  QWidget* summary_{};
  QWidget* payment_{};
  QWidget* clientSection_{};
  QLabel* subtotal_{};
  QLabel* rateLabel_{};
  QLabel* rateValue_{};
  QLabel* total_{};
  InputClicable* method_{};
  QWidget* prepaid_{};
  QLabel* prepaidBalance_{};
  SwitchApp* noTax_{};
  InputClicable* client_{};
  SwitchApp* credit_{};
  TextEditingController* descriptionText_{};
  InputApp* description_{};
  RetroactiveDatePickerField* closeDate_{};
  ButtonApp* confirm_{};
};

}  // namespace zunaro
