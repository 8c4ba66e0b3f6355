#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/coupon.h"
#include "provider/coupons_list_screen_provider.h"
#include "provider/notifier_default.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

struct CouponFormDeps {
  Api* api{};
  Feedback* feedback{};
  // "Today" for the date pickers; empty: the system clock.
  Clock clock{};
  // Opens the date picker on `initial` between `first` and `last`; a chosen
  // day goes to `onPick`, a cancel calls nothing.
  std::function<void(QDate initial, QDate first, QDate last, std::function<void(QDate)> onPick)>
      pickDate{};
};

// The coupon form's state: the code (A–Z, 0–9, "_" and "-"), the benefit by
// type, the conditions and limits, the preview line and the save (POST for
// a new coupon, PUT with the id in the path, where a cleared optional field
// goes as null).
class CouponRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(CouponRegisterWidgetProvider)

 public:
  CouponRegisterWidgetProvider(CouponFormDeps deps, std::optional<Coupon> coupon,
                               CouponOnSave onSave, QObject* parent = nullptr);

  const std::optional<Coupon>& coupon() const { return coupon_; }
  // An existing coupon (id 1 or more) is being changed.
  bool isEditing() const { return coupon_ && coupon_->id >= 1; }

  CouponBenefitTypeEnum benefitType() const { return benefitType_; }
  void setBenefitType(CouponBenefitTypeEnum type) { setAndNotify(benefitType_, type); }
  bool firstPurchaseOnly() const { return firstPurchaseOnly_; }
  void setFirstPurchaseOnly(bool value) { setAndNotify(firstPurchaseOnly_, value); }
  bool isActive() const { return isActive_; }
  void setIsActive(bool value) { setAndNotify(isActive_, value); }
  // Local times.
  const std::optional<QDateTime>& startsAt() const { return startsAt_; }
  const std::optional<QDateTime>& endsAt() const { return endsAt_; }
  void setStartsAt(std::optional<QDateTime> value) { setAndNotify(startsAt_, std::move(value)); }
  void setEndsAt(std::optional<QDateTime> value) { setAndNotify(endsAt_, std::move(value)); }
  void pickStartDate();
  void pickEndDate();

  const std::optional<QString>& codeError() const { return codeError_; }
  const std::optional<QString>& valueError() const { return valueError_; }
  const std::optional<QString>& minOrderError() const { return minOrderError_; }
  // Under the end date: an end before the start.
  const std::optional<QString>& dateError() const { return dateError_; }
  void setValueError(std::optional<QString> value) { setAndNotify(valueError_, std::move(value)); }

  TextEditingController& codeController() { return code_; }
  TextEditingController& percentController() { return percent_; }
  TextEditingController& fixedController() { return fixed_; }
  TextEditingController& capController() { return cap_; }
  TextEditingController& minOrderController() { return minOrder_; }
  TextEditingController& usageLimitController() { return usageLimit_; }
  TextEditingController& usageLimitPerClientController() { return usageLimitPerClient_; }
  FocusNode& codeFocus() { return codeFocus_; }
  FocusNode& valueFocus() { return valueFocus_; }
  FocusNode& minOrderFocus() { return minOrderFocus_; }

  // The customer's view of the coupon; empty (hidden) without a code.
  QString previewText() const;
  // The warning over an edited coupon already used; empty otherwise.
  QString bannerText() const;
  // A date as the fields show it: "dd/MM/yyyy".
  static QString dateText(const std::optional<QDateTime>& value);

  // A money text as a number; none when empty or not a number.
  static std::optional<double> currencyOrNull(const QString& text);
  // The percent text as a number (one "," or "." as the separator); none
  // when it is not one.
  static std::optional<double> percentOrNull(const QString& text);
  // A percentage as read: 15 for 15.0, 12.5 as "12,5" in Portuguese.
  static QString percentText(double value);
  // A percentage as the field opens with it, read back with a point: 15
  // for 15.0, 12.5 as "12.5" in any language.
  static QString percentFieldText(double value);

  [[nodiscard]] QCoro::Task<void> save();

 private:
  void initFields();
  void errorToast(const QString& text);
  // Stops a save: the message stays, the focus moves, the flag goes.
  void stopSave(FocusNode* focus);

  CouponFormDeps deps_;
  std::optional<Coupon> coupon_;
  CouponOnSave onSave_;
  CouponBenefitTypeEnum benefitType_{CouponBenefitTypeEnum::percent};
  bool firstPurchaseOnly_{false};
  bool isActive_{true};
  std::optional<QDateTime> startsAt_;
  std::optional<QDateTime> endsAt_;
  std::optional<QString> codeError_;
  std::optional<QString> valueError_;
  std::optional<QString> minOrderError_;
  std::optional<QString> dateError_;
  TextEditingController code_;
  TextEditingController percent_;
  TextEditingController fixed_;
  TextEditingController cap_;
  TextEditingController minOrder_;
  TextEditingController usageLimit_;
  TextEditingController usageLimitPerClient_;
  FocusNode codeFocus_;
  FocusNode valueFocus_;
  FocusNode minOrderFocus_;
};

}  // namespace zunaro
