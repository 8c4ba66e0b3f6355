#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "models/product.h"
#include "provider/product_select_widget_provider.h"
#include "widgets/kit/holder_link.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class Api;
class ButtonApp;
class Feedback;
class ListCategoriesFilterWidget;
class PickerBody;

// One product in the picker: tick box (multi-selection, not half-and-half),
// photo, name, subtitle, category / combo / stock chips, price, and the
// flavour buttons of a half-and-half product. Its border tells selected,
// low stock or plain.
class ProductCardListSelect : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    Product product{};
    int index{0};
    std::function<void(const Product&, int)> onPick{};
    std::function<void(bool)> onTick{};
    std::function<void(const Product&, int)> onFlavors{};
    std::function<void(int)> onRemoveFlavors{};
    bool multiSelection{false};
    bool justSelectProduct{false};
    bool useStock{false};
  };

  explicit ProductCardListSelect(Options options, QWidget* parent = nullptr);

  const Product& product() const { return options_.product; }
  QCheckBox* checkBox() const { return check_; }
  QLabel* priceLabel() const { return price_; }
  bool isLowStock() const;
  bool isSelectedLook() const;
  // "selecionar", "alterar", "remover": shown flavour buttons by name.
  QWidget* actionButton(const QString& name) const;

  // The combo summary: "1x X  •  2x Y".
  static QString comboSummary(const Product& product);
  // Whether the half-and-half product's flavour buttons show.
  static bool flavorButtonsShown(const Product& product, bool useStock, bool justSelectProduct);
  static bool priceShown(const Product& product);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  QCheckBox* check_{};
  QLabel* price_{};
};

// The cart sheet: the selected products in selection order, each with its
// amount (value plus its options' surcharge), its flavours and a remove
// button. Reads the picker's holder.
class SelectedCartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SelectedCartWidget(ProductSelectWidgetProvider* provider, QWidget* parent = nullptr);

 Q_SIGNALS:
  // The last product left the cart.
  void closeRequested();

 private:
  void refresh();

  QPointer<ProductSelectWidgetProvider> provider_;
  QVBoxLayout* rows_{};
};

// The product picker: title bar (cart button, sort button), category strip,
// filter bar, then skeleton, error page, rows with "cancelar" and
// "adicionar", or the empty page with "cadastrar".
class ProductSelectWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over. The category strip loads through
  // `api` and reports through `feedback`.
  ProductSelectWidget(ProductSelectWidgetProvider* provider, Api* api, Feedback* feedback,
                      QWidget* parent = nullptr);

  ProductSelectWidgetProvider* provider() const { return provider_; }
  QList<ProductCardListSelect*> rows() const;
  QLineEdit* nameField() const { return name_; }
  ListCategoriesFilterWidget* categoryStrip() const { return strip_; }
  QScrollArea* list() const;
  ButtonApp* confirmButton() const { return confirm_; }
  QWidget* cartButton() const { return cart_; }

  // Opens the cart sheet over this widget's window.
  void openSelectedCart();
  // Opens the sort-order dialog.
  void openOrderProduct();

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();
  QWidget* makeRow(int index, bool busy);
  void fireAndForgetPick(std::optional<Product> product);

  ProductSelectWidgetProvider* provider_{};
  Feedback* feedback_{};
  ListCategoriesFilterWidget* strip_{};
  QLineEdit* name_{};
  PickerBody* body_{};
  ButtonApp* confirm_{};
  QWidget* cart_{};
  QLabel* cartCount_{};
  // What each row was built from, to make again only what changed.
  QList<std::pair<std::shared_ptr<Product>, QString>> shown_;
  HolderLink holderLink_;
};

}  // namespace zunaro
