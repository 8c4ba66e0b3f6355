#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/payment_method.h"
#include "provider/notifier_default.h"

namespace zunaro {

// The payment method picker's state. This is the small form the order sheet
// needs: its rows come from a source the caller gives (the demo methods by
// default); paging through the company's methods and marking several come
// with the payment screens.
class PaymentMethodWidgetSelectProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<PaymentMethod>&)>;
  using Source = std::function<QList<PaymentMethod>()>;

  PaymentMethodWidgetSelectProvider(OnSelect onSelect, QString requestAction,
                                    QList<PaymentMethodTypeEnum> hiddenTypes = {},
                                    Source source = {}, QObject* parent = nullptr);

  const QList<PaymentMethod>& methods() const { return methods_; }
  // A tap on a row: "selectItem" reports a list holding that method.
  void tap(const PaymentMethod& method);

  static QList<PaymentMethod> demoMethods();

 private:
  OnSelect onSelect_;
  QString requestAction_;
  QList<PaymentMethod> methods_;
};

class PaymentMethodWidgetSelect : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit PaymentMethodWidgetSelect(PaymentMethodWidgetSelectProvider* provider,
                                     QWidget* parent = nullptr);
  ~PaymentMethodWidgetSelect() override;

  // Opens the picker in a dialog (corner radius 14) that a tap outside does
  // not close; the first report closes it and goes to onPick.
  static void pick(QWidget* context, std::function<void(const QList<PaymentMethod>&)> onPick,
                   PaymentMethodWidgetSelectProvider::Source source = {});

 private:
  PaymentMethodWidgetSelectProvider* provider_{};
};

}  // namespace zunaro
