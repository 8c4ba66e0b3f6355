#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "models/payment_method.h"
#include "provider/payment_method_list_screen_provider.h"
#include "widgets/kit/record_list_screen.h"

class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;

namespace zunaro {

class AppScope;
class EmptyPage;
class Feedback;

// One payment method in the list: an optional check box, the cash or card
// symbol, the name with its cash chip, the surcharge chip and, for users
// who manage registrations, the options menu.
class PaymentMethodCardList : public QFrame {
  Q_OBJECT

 public:
  PaymentMethodCardList(const PaymentMethod& method, bool multiSelect, bool canManage,
                        QWidget* parent = nullptr);

  const PaymentMethod& method() const { return method_; }
  QCheckBox* checkBox() const { return check_; }
  // Null when the surcharge is 0.
  QLabel* increaseChip() const { return increase_; }
  // Null without the permission.
  QToolButton* menuButton() const { return menuButton_; }
  QMenu* menu() const { return menu_; }
  // "+2.5%" for 2.5, "+3.0%" for 3.
  static QString increaseText(double increase);

 Q_SIGNALS:
  void tapped();
  void checked(bool value);
  // "update" or "delete".
  void menuChosen(const QString& action);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PaymentMethod method_;
  QCheckBox* check_{};
  QLabel* increase_{};
  QToolButton* menuButton_{};
  QMenu* menu_{};
};

// The route "/paymentMethod/list": the company's payment methods, added and
// edited in the form's bottom sheet and deleted after a confirmation.
class PaymentMethodListScreen
    : public RecordListScreen<PaymentMethodListScreenProvider, PaymentMethodCardList> {
  Q_OBJECT

 public:
  PaymentMethodListScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over; `country` is the company's (the form
  // shows the online-payment switch by it).
  PaymentMethodListScreen(PaymentMethodListScreenProvider* provider, Feedback* feedback,
                          QString country, ToolbarDeps toolbar, QWidget* parent = nullptr);

  EmptyPage* emptyPage() const { return empty_; }

 private:
  QWidget* makeRow(int index);
  void openForm(const std::optional<PaymentMethod>& method, std::optional<int> index,
                std::function<void(const PaymentMethod&, std::optional<int>)> onSave);

  Feedback* feedback_{};
  QString country_;
  EmptyPage* empty_{};
};

}  // namespace zunaro
