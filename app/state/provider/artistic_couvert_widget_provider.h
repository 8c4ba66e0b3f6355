#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"
#include "provider/order_dialog_deps.h"

namespace zunaro {

// The state of the cover charge sheet: the value per person (money) and the
// number of people charged (0 to 99), each with its error. A save hands the
// order of the reply to the opener.
class ArtisticCouvertWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnUpdate = std::function<void(Order order)>;

  static constexpr int kPeopleMaxLength = 2;
  static constexpr int kValueMaxLength = 15;

  ArtisticCouvertWidgetProvider(OnUpdate onUpdate, Order order, OrderDialogDeps deps,
                                QObject* parent = nullptr);

  const Order& order() const { return order_; }
  TextEditingController& value() { return value_; }
  TextEditingController& people() { return people_; }
  FocusNode& valueFocus() { return valueFocus_; }
  FocusNode& peopleFocus() { return peopleFocus_; }
  const QString& valueError() const { return valueError_; }
  const QString& peopleError() const { return peopleError_; }

  // The order's value (or the company's default) and its people count.
  void init();
  // Validates and saves; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> save();

  // The people count of a text: digits with an optional sign ("" is 0);
  // none for anything else ("2.5", "1e3", "dois").
  static std::optional<qint64> parsePeople(const QString& text);

 private:
  void stop(QString* error, const char* key, FocusNode& focus);

  OnUpdate onUpdate_;
  Order order_;
  OrderDialogDeps deps_;
  TextEditingController value_;
  TextEditingController people_;
  FocusNode valueFocus_;
  FocusNode peopleFocus_;
  QString valueError_;
  QString peopleError_;
};

}  // namespace zunaro
