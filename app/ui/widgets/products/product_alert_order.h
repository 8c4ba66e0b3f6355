#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "provider/product_alert_order_provider.h"
#include "widgets/kit/holder_link.h"

class QDialog;

namespace zunaro {

class Feedback;
class ReportChoiceRow;

// The product sort-order dialog: the centred title with a close button,
// the instruction, one chip per sort order and "Selecionar".
class ProductAlertOrder : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit ProductAlertOrder(ProductAlertOrderProvider* provider, QWidget* parent = nullptr);

  ProductAlertOrderProvider* provider() const { return provider_; }

  // Opens the dialog over the window of `context`, starting from "nameAsc"
  // and then the stored choice; "Selecionar" stores it, calls onSave and
  // closes; the close button closes without storing. `store` keeps the
  // chosen order (may be null); `feedback` shows the store's failures.
  static QDialog* open(QWidget* context, PreferencesStore* store, Feedback* feedback,
                       std::function<void(const QString&)> onSave);

 Q_SIGNALS:
  // The close button was pressed.
  void closeRequested();

 private:
  void refresh();

  ProductAlertOrderProvider* provider_{};
  ReportChoiceRow* choices_{};
  // The wire name of each chip, in the chips' order.
  QStringList wires_;
  HolderLink holderLink_;
};

}  // namespace zunaro
