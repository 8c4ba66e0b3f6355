#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "models/product.h"
#include "models/product_filter.h"
#include "provider/product_filter_providers.h"
#include "provider/product_multi_select_widget_provider.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/picker_pages.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zunaro {

class Api;
class Feedback;
class KitDialog;
class ProductCheckRow;

// The multi-product selector: a toolbar with "Produtos" and a close button,
// the search bar, and the rows in one of four states with "Selecionar"
// under them. 700 high.
class ProductMultiSelectWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holder over; `close` closes its dialog.
  ProductMultiSelectWidget(ProductMultiSelectWidgetProvider* provider, std::function<void()> close,
                           QWidget* parent = nullptr);

  ProductMultiSelectWidgetProvider& provider() const { return *provider_; }
  QLineEdit* searchField() const { return search_; }
  QPushButton* searchButton() const { return searchButton_; }
  QPushButton* selectButton() const { return select_; }
  QToolButton* closeButton() const { return close_; }
  QList<ProductCheckRow*> rows() const;
  // Its pages (skeleton, error, empty) and rows.
  PickerBody* body() const { return body_; }
  // "nada_a_ser_exibido", shown when no product matches.
  ErrorPage* emptyPage() const { return body_->ListPages::emptyPage(); }

  // Opens the selector in a dialog over `context` with `picked` ticked; its
  // confirmed selection goes to `onConfirm`, then the dialog closes.
  static KitDialog* open(QWidget* context, Api* api, Feedback* feedback,
                         const QList<Product>& picked,
                         std::function<void(const QList<Product>&)> onConfirm);

 private:
  void refresh();

  ProductMultiSelectWidgetProvider* provider_{};
  QLineEdit* search_{};
  QPushButton* searchButton_{};
  QToolButton* close_{};
  PickerBody* body_{};
  QPushButton* select_{};
  HolderLink holderLink_;
};

// The product filter of a filter sheet: "Descrição do produto" with its
// field, the category field and "Buscar".
class WidgetFilterProduct : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holders over.
  WidgetFilterProduct(WidgetFilterProductProvider* provider, OpenCategoryPicker openCategories,
                      QWidget* parent = nullptr);

  WidgetFilterProductProvider& provider() const { return *provider_; }
  QLineEdit* nameField() const { return name_; }
  CategoryFilterWidget* categoryField() const { return categories_; }
  QPushButton* searchButton() const { return search_; }

 private:
  WidgetFilterProductProvider* provider_{};
  QLineEdit* name_{};
  CategoryFilterWidget* categories_{};
  QPushButton* search_{};
  HolderLink holderLink_;
};

// The "Produtos" field of a report filter: a grey box naming the picked
// products (two lines at most) and a search button; either opens the
// selector.
class ProductMultiSelectFilterWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit ProductMultiSelectFilterWidget(ProductMultiSelectFilterWidgetProvider* provider,
                                          QWidget* parent = nullptr);

  ProductMultiSelectFilterWidgetProvider& provider() const { return *provider_; }
  QString shownText() const;
  QWidget* box() const { return box_; }
  QToolButton* searchButton() const { return button_; }

  // The selector of the scope's session as the field opens it.
  static ProductMultiSelectFilterWidgetProvider::OpenSelector selectorOpener(QWidget* context,
                                                                             Api* api,
                                                                             Feedback* feedback);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  ProductMultiSelectFilterWidgetProvider* provider_{};
  QWidget* box_{};
  QLabel* text_{};
  QToolButton* button_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
