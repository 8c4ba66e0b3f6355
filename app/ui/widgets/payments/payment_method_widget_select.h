#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/payment_method.h"
#include "provider/payment_method_widget_select_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

class QCheckBox;
class QLabel;

namespace zunaro {

class ButtonApp;
class KitDialog;
class PickerBody;

// One row of the picker: in multiple choice a tick box first, the name with
// the surcharge at the right, and a "dinheiro_fisico" badge for cash. A tap
// ticks in multiple choice and chooses in single choice.
class PaymentMethodCardListSelect : public QWidget {
  Q_OBJECT

 public:
  PaymentMethodCardListSelect(const PaymentMethod& method, int index, bool multiple,
                              std::function<void(const PaymentMethod&)> onChoose,
                              std::function<void(bool, int)> onTick, QWidget* parent = nullptr);

  QCheckBox* checkBox() const { return check_; }
  QLabel* increaseLabel() const { return increase_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  PaymentMethod method_;
  int index_{};
  bool multiple_{};
  std::function<void(const PaymentMethod&)> onChoose_;
  std::function<void(bool, int)> onTick_;
  QCheckBox* check_{};
  QLabel* increase_{};
};

// The payment method picker: a 700-high page with its title bar, the rows
// (skeleton, error, empty page as the holder's state says) and, in multiple
// choice, "selecionar".
class PaymentMethodWidgetSelect : public HolderView<QWidget, PaymentMethodWidgetSelectProvider> {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit PaymentMethodWidgetSelect(PaymentMethodWidgetSelectProvider* provider,
                                     QWidget* parent = nullptr);

  QList<PaymentMethodCardListSelect*> rows() const;

  // The picker in a dialog (object name "paymentMethodPicker") that a tap
  // outside does not close; the close button closes it without a choice.
  static KitDialog* open(QWidget* context, PaymentMethodWidgetSelectProvider* provider);
  // Single choice over the opener's Api and feedback: the first choice goes
  // to onPick, then the dialog closes.
  static void pick(QWidget* context, Api& api, Feedback* feedback,
                   std::function<void(const QList<PaymentMethod>&)> onPick,
                   QList<PaymentMethodTypeEnum> hiddenTypes = {});

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();

  PickerBody* body_{};
  ButtonApp* select_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
