#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "models/payment_method.h"
#include "provider/payment_method_list_screen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

class QMenu;

namespace zunaro {

class AppScope;
class EmptyPage;
class Feedback;

// One payment method in the list, painted: the tick of the multiple
// picker, the cash or card symbol, the name with its cash chip, the
// surcharge chip and, for users who manage registrations, the options
// button, whose menu is made on its first use. With the tick a tap on the
// card (or Enter on it) flips it; Tab reaches the card and then the
// options.
class PaymentMethodCardList : public PaintedRow {
  Q_OBJECT

 public:
  PaymentMethodCardList(const PaymentMethod& method, bool multiSelect, bool canManage,
                        QWidget* parent = nullptr);

  const PaymentMethod& method() const { return method_; }
  // The tick of the multiple picker: whether there is one and whether it
  // is ticked.
  bool hasCheck() const { return multiSelect_; }
  bool isChecked() const { return checked_; }
  // Whether the "dinheiro_fisico" chip shows under the name.
  bool showsCashChip() const { return method_.isCash; }
  // The surcharge chip's text; empty when the surcharge is 0.
  QString increaseChipText() const;
  // False without the permission: no options button.
  bool hasMenu() const { return canManage_; }
  // Where the options button is drawn; empty without the permission.
  QRect menuButtonRect() const;
  // The options menu ("update", "delete"), made on first use; null without
  // the permission.
  QMenu* menu();
  // "+2.5%" for 2.5, "+3.0%" for 3.
  static QString increaseText(double increase);

  // The card with the tick, then the options.
  QList<Target> targets() const override;

 Q_SIGNALS:
  void checked(bool value);
  // "update" or "delete".
  void menuChosen(const QString& action);

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString rowToolTip() const override { return method_.name; }
  double focusRadius(int target) const override;

 private:
  void onActivated(int target);

  PaymentMethod method_;
  bool multiSelect_{false};
  bool checked_{false};
  bool canManage_{false};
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
                PaymentMethodRegisterWidgetProvider::OnSave onSave);

  Feedback* feedback_{};
  QString country_;
  EmptyPage* empty_{};
};

}  // namespace zunaro
