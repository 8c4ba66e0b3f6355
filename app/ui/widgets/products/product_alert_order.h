#pragma once

#include <QWidget>

#include <functional>

#include "provider/product_alert_order_provider.h"

class QDialog;

namespace zunaro {

// The product sort-order dialog: one choice per sort order and "salvar".
class ProductAlertOrder : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit ProductAlertOrder(ProductAlertOrderProvider* provider, QWidget* parent = nullptr);
  ~ProductAlertOrder() override;

  ProductAlertOrderProvider* provider() const { return provider_; }

  // Opens the dialog over the window of `context`, starting from "nameAsc"
  // and the stored choice; a save stores it, calls onSave and closes.
  // `store` keeps the chosen order (may be null).
  static QDialog* open(QWidget* context, PreferencesStore* store,
                       std::function<void(const QString&)> onSave);

 private:
  ProductAlertOrderProvider* provider_{};
};

}  // namespace zunaro
