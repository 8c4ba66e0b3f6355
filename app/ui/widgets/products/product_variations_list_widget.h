#pragma once

#include <QWidget>
#include "widgets/kit/holder_link.h"

class QAbstractButton;
class QPushButton;

namespace zunaro {

class ProductVariationsListWidgetProvider;
class RecordListBody;

// The variations tab of the product form: the flavours of the product with
// drag handles and their cards, or the loading, error or empty page with a
// floating add button; for an unsaved product only the save-first page.
class ProductVariationsListWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    // The user holds `manage_registrations`.
    bool canManage{false};
    // The company controls stock.
    bool useStock{false};
  };

  // The widget takes the holder over.
  ProductVariationsListWidget(ProductVariationsListWidgetProvider* provider, Options options,
                              QWidget* parent = nullptr);

  ProductVariationsListWidgetProvider& provider() const { return *provider_; }
  // Null for an unsaved product.
  RecordListBody* body() const { return body_; }
  // Null for an unsaved product.
  QAbstractButton* addButton() const;
  // The page shown now: "unsaved", "loading", "error", "empty" or "list".
  QString state() const;

 private:
  QWidget* makeRow(int index);

  ProductVariationsListWidgetProvider* provider_{};
  Options options_;
  RecordListBody* body_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
