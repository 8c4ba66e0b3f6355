#pragma once

#include <QString>

#include <functional>

#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;
class PreferencesStore;

// The product sort-order dialog's state: the chosen `order_by` (a name of
// products::OrderByEnum), "nameAsc" until loadOrder() has read the
// preference "productOrder"; saveOrderBy() stores it there, then hands it to
// the opener, whose callback closes the dialog. A store that cannot be read
// or written, or a callback that throws, shows an error toast and the dialog
// stays open.
class ProductAlertOrderProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSave = std::function<void(const QString& orderBy)>;

  // `store` may be null (nothing read or stored); `feedback` gets the
  // error toasts.
  ProductAlertOrderProvider(PreferencesStore* store, Feedback* feedback, OnSave onSave,
                            QObject* parent = nullptr);

  const QString& selectedOrder() const { return selectedOrder_; }
  // A row tapped: that order becomes the selection.
  void setSelectedOrder(const QString& orderBy) { setAndNotify(selectedOrder_, orderBy); }
  // Reads the stored choice; none (or a text naming no order) gives
  // "nameAsc".
  void loadOrder();
  // Stores the selection, then calls back; neither when the store fails.
  void saveOrderBy();

 private:
  void errorToast(const QString& text);

  PreferencesStore* store_{};
  QString selectedOrder_{QStringLiteral("nameAsc")};
  OnSave onSave_;
};

}  // namespace zunaro
