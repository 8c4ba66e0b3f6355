#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace zunaro {

class ButtonApp;
class InputApp;
class OrderPaymentsWidgetProvider;
class RetroactiveDatePickerField;
class SwitchApp;

// The payment dialog's left side: the payment being entered (method, value,
// the increase, the prepaid balance, the lines paid by item, observations)
// and the closing options (credit sale, table cleaning, close date). It
// shows what the holder says and hands every change to it. The payment's
// and the closing's buttons are made here; the dialog places them in its
// bottom bar and sets them up.
class OrderPaymentForm {
 public:
  // Builds the side's card in `parent`; the holder outlives the card.
  OrderPaymentForm(OrderPaymentsWidgetProvider* provider, QWidget* parent);

  QWidget* card() const { return card_; }
  // Brings the side up to date with the holder.
  void refresh();

  ButtonApp* payByItemButton() const { return payByItem_; }
  QWidget* methodField() const { return methodField_; }
  QLabel* methodText() const { return methodText_; }
  InputApp* valueInput() const { return value_; }
  InputApp* observationsInput() const { return observations_; }
  QWidget* prepaidBox() const { return prepaid_; }
  QWidget* taxBox() const { return taxBox_; }
  QLabel* taxFigure() const { return taxFigure_; }
  SwitchApp* noTaxSwitch() const { return noTax_; }
  QLabel* withIncreaseLine() const { return withIncrease_; }
  QWidget* selectedItemsBox() const { return selectedItems_; }
  SwitchApp* creditSwitch() const { return credit_; }
  SwitchApp* cleaningSwitch() const { return cleaning_; }
  RetroactiveDatePickerField* closeDateField() const { return closeDate_; }
  // "Close the order" and "insert" side by side, shown outside credit mode.
  QWidget* twoButtons() const { return twoButtons_; }
  ButtonApp* closeOrderButton() const { return closeOrder_; }
  ButtonApp* insertButton() const { return insert_; }
  ButtonApp* creditButton() const { return creditClose_; }

 private:
  void rebuildSelectedItems();

  QPointer<OrderPaymentsWidgetProvider> provider_;
  QWidget* card_{};
  ButtonApp* payByItem_{};
  QWidget* partA_{};
  QWidget* methodField_{};
  QLabel* methodText_{};
  QWidget* prepaid_{};
  QLabel* prepaidFigure_{};
  InputApp* value_{};
  QWidget* taxBox_{};
  QLabel* taxFigure_{};
  QWidget* noTaxRow_{};
  SwitchApp* noTax_{};
  QLabel* withIncrease_{};
  QWidget* selectedItems_{};
  QVBoxLayout* selectedRows_{};
  InputApp* observations_{};
  QWidget* creditRow_{};
  SwitchApp* credit_{};
  QWidget* cleaningRow_{};
  SwitchApp* cleaning_{};
  RetroactiveDatePickerField* closeDate_{};
  QWidget* twoButtons_{};
  ButtonApp* closeOrder_{};
  ButtonApp* insert_{};
  ButtonApp* creditClose_{};
  QString itemsShown_;
};

}  // namespace zunaro
