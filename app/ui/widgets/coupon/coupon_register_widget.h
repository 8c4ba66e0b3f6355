#pragma once

#include <QDate>

#include <functional>

#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class CouponRegisterWidgetProvider;
class InputApp;
class InputClicable;
class KitDialog;
class SwitchApp;

// The coupon form: the used-coupon banner, the code, the benefit tiles and
// fields by type, the conditions (validity, minimum order, first purchase),
// the limits, the active switch and the customer's preview, over
// "cancelar" and "salvar".
class CouponRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  CouponRegisterWidget(CouponRegisterWidgetProvider* provider, QWidget* parent = nullptr);

  CouponRegisterWidgetProvider& provider() const { return *provider_; }
  QLabel* banner() const { return banner_; }
  InputApp* codeField() const { return code_; }
  InputApp* percentField() const { return percent_; }
  InputApp* capField() const { return cap_; }
  InputApp* fixedField() const { return fixed_; }
  InputApp* minOrderField() const { return minOrder_; }
  InputApp* usageLimitField() const { return usageLimit_; }
  InputApp* usageLimitPerClientField() const { return perClient_; }
  // 0 percent, 1 fixed, 2 free shipping.
  QPushButton* tile(int type) const { return tiles_[type]; }
  InputClicable* startField() const { return start_; }
  InputClicable* endField() const { return end_; }
  QLabel* dateError() const { return dateError_; }
  SwitchApp* firstPurchaseSwitch() const { return firstPurchase_; }
  SwitchApp* activeSwitch() const { return active_; }
  QWidget* previewBox() const { return preview_; }
  QLabel* previewLabel() const { return previewText_; }
  QLabel* freeShippingNote() const { return note_; }

  // The form in a dialog (object name "couponRegister", at most 780 wide,
  // the form 620 high) that a tap outside does not close; "cancelar"
  // closes it.
  static KitDialog* open(QWidget* context, CouponRegisterWidgetProvider* provider);
  // The calendar between `first` and `last` on `initial`; "confirmar" hands
  // the day to `onPick`.
  static KitDialog* openDatePicker(QWidget* context, QDate initial, QDate first, QDate last,
                                   std::function<void(QDate)> onPick);

 Q_SIGNALS:
  void cancelRequested();

 private:
  void refresh();
  void refreshDates();
  QWidget* buildMinOrderBox();

  CouponRegisterWidgetProvider* provider_{};
  QLabel* banner_{};
  InputApp* code_{};
  InputApp* percent_{};
  InputApp* cap_{};
  InputApp* fixed_{};
  InputApp* minOrder_{};
  InputApp* usageLimit_{};
  InputApp* perClient_{};
  QPushButton* tiles_[3]{};
  QStackedWidget* benefit_{};
  QLabel* note_{};
  QWidget* minOrderBox_{};
  QVBoxLayout* fixedMinSlot_{};
  QVBoxLayout* conditionsMinSlot_{};
  QWidget* startHost_{};
  QWidget* endHost_{};
  InputClicable* start_{};
  InputClicable* end_{};
  QString startShown_;
  QString endShown_;
  bool datesBuilt_{false};
  QLabel* dateError_{};
  SwitchApp* firstPurchase_{};
  SwitchApp* active_{};
  QWidget* preview_{};
  QLabel* previewText_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
