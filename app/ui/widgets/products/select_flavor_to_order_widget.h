#pragma once

#include <QList>
#include <QWidget>

#include "provider/select_flavor_to_order_widget_provider.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QLineEdit;

namespace zunaro {

class PickerBody;
class ProductFlavorCardSelect;

// The flavour chooser: skeleton, error page, empty page, or the search box,
// the shared-stock strip, one row per shown flavour and "confirmar".
class SelectFlavorToOrderWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit SelectFlavorToOrderWidget(SelectFlavorToOrderWidgetProvider* provider,
                                     QWidget* parent = nullptr);

  SelectFlavorToOrderWidgetProvider* provider() const { return provider_; }
  QList<ProductFlavorCardSelect*> rows() const;
  QLineEdit* searchField() const { return search_; }
  QLabel* stockStrip() const { return stockStrip_; }

 private:
  void refresh();

  SelectFlavorToOrderWidgetProvider* provider_{};
  PickerBody* body_{};
  QLineEdit* search_{};
  QLabel* stockStrip_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
