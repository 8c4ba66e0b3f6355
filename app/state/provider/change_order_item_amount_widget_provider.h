#pragma once

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/order_item.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"
#include "provider/order_line_session.h"

namespace zunaro {

// The state of the sheet that edits one order line before it is saved:
// description, quantity, unit value, observations and launch date. It
// validates them and hands an edited copy of the line to its opener, which
// saves it (the order view) or keeps it (the quick sale); the line it was
// given never changes.
class ChangeOrderItemAmountWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Receives the edited copy; the sheet shows loading until it completes.
  using OnChange = std::function<QCoro::Task<void>(OrderItem item)>;

  ChangeOrderItemAmountWidgetProvider(OrderItem item, OnChange onChange, OrderLineSession session,
                                      QObject* parent = nullptr);

  const OrderItem& item() const { return item_; }
  const OrderLineSession& session() const { return session_; }

  FormTextField<>& description() { return description_; }
  FormTextField<>& quantity() { return quantity_; }
  FormTextField<>& value() { return value_; }
  FormTextField<>& observations() { return observations_; }

  // The launch date: the line's own when it is back-dated, else none.
  const QDateTime& launchDate() const { return launchDate_; }
  void setLaunchDate(QDateTime date) { setAndNotify(launchDate_, std::move(date)); }

  // Fills the fields from the line (the constructor runs it).
  void init();
  // Validates (description, value, quantity, launch date), builds the copy
  // and awaits the opener with it. Ignored while a save runs.
  [[nodiscard]] QCoro::Task<void> save();

  // What the quantity field keeps of a text: its longest start made of
  // digits, at most one "." or "," and at most three digits after it.
  static QString quantityAccepted(const QString& text);
  // The quantity a text stands for ("1,5" is 1.5); 0 when it is none.
  static double parseQuantity(const QString& text);

 private:
  void fail(FormTextField<>& field, const char* key);

  OrderItem item_;
  OnChange onChange_;
  OrderLineSession session_;
  FormTextField<> description_;
  FormTextField<> quantity_;
  FormTextField<> value_;
  FormTextField<> observations_;
  QDateTime launchDate_;
  // The texts the fields started with: an untouched field keeps the line's
  // own figure, unrounded.
  QString initialQuantity_;
  QString initialValue_;
  QDateTime initialLaunchDate_;
};

}  // namespace zunaro
