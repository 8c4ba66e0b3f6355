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

  TextEditingController& description() { return description_; }
  TextEditingController& quantity() { return quantity_; }
  TextEditingController& value() { return value_; }
  TextEditingController& observations() { return observations_; }
  FocusNode& descriptionFocus() { return descriptionFocus_; }
  FocusNode& quantityFocus() { return quantityFocus_; }
  FocusNode& valueFocus() { return valueFocus_; }
  FocusNode& observationsFocus() { return observationsFocus_; }

  const QString& descriptionError() const { return descriptionError_; }
  const QString& quantityError() const { return quantityError_; }
  const QString& valueError() const { return valueError_; }

  // The launch date: the line's own when it is back-dated, else none.
  const QDateTime& launchDate() const { return launchDate_; }
  void setLaunchDate(QDateTime date);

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
  void fail(QString* error, const char* key, FocusNode& focus);

  OrderItem item_;
  OnChange onChange_;
  OrderLineSession session_;
  TextEditingController description_;
  TextEditingController quantity_;
  TextEditingController value_;
  TextEditingController observations_;
  FocusNode descriptionFocus_;
  FocusNode quantityFocus_;
  FocusNode valueFocus_;
  FocusNode observationsFocus_;
  QString descriptionError_;
  QString quantityError_;
  QString valueError_;
  QDateTime launchDate_;
  // The texts the fields started with: an untouched field keeps the line's
  // own figure, unrounded.
  QString initialQuantity_;
  QString initialValue_;
  QDateTime initialLaunchDate_;
};

}  // namespace zunaro
