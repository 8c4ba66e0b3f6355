#pragma once

#include <QString>

#include <functional>

#include "provider/notifier_default.h"

namespace zunaro {

class PreferencesStore;

// The product sort-order dialog's state: the chosen `order_by` (a name of
// products::OrderByEnum), read from and saved as the preference
// "productOrder", then handed to the opener.
class ProductAlertOrderProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSave = std::function<void(const QString& orderBy)>;

  // Loads the stored choice at once; `store` may be null (nothing stored).
  ProductAlertOrderProvider(PreferencesStore* store, QString initial, OnSave onSave,
                            QObject* parent = nullptr);

  const QString& orderBy() const { return orderBy_; }
  void setOrderBy(const QString& orderBy);
  void loadOrder();
  // Stores the choice, then calls back.
  void save();

 private:
  PreferencesStore* store_{};
  QString orderBy_;
  OnSave onSave_;
};

}  // namespace zunaro
