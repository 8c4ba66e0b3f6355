#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "provider/order_money_dialog_provider.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The state of the cover charge sheet: the value per person (money) and the
// number of people charged (0 to 99), each with its error. A save hands the
// order of the reply to the opener.
class ArtisticCouvertWidgetProvider : public OrderMoneyDialogProvider {
  Q_OBJECT

 public:
  static constexpr int kPeopleMaxLength = 2;
  static constexpr int kValueMaxLength = 15;

  ArtisticCouvertWidgetProvider(OnConfirm onUpdate, Order order, OrderDialogDeps deps,
                                QObject* parent = nullptr);

  FormTextField<>& value() { return value_; }
  FormTextField<>& people() { return people_; }

  // The order's value (or the company's default) and its people count.
  void init();
  // Validates and saves; ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> save();

  // The people count of a text: digits with an optional sign ("" is 0);
  // none for anything else ("2.5", "1e3", "dois").
  static std::optional<qint64> parsePeople(const QString& text);

 private:
  FormTextField<> value_;
  FormTextField<> people_;
};

}  // namespace zunaro
