#pragma once

#include <QPointer>

#include <functional>

#include "pages/products/product_register_tabs.h"
#include "provider/product_variation_register_widget_provider.h"
#include "provider/product_variations_list_widget_provider.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class ComboItemsManagerWidget;
class Feedback;
class InputApp;
class MyTabController;
class ProductOptionGroupsSection;
class ProductRegisterPageProvider;
class ProductTypeSelectorWidget;
class ProductVariationsListWidget;
class SwitchApp;

struct ProductRegisterPageOptions {
  Feedback* feedback{};
  // hasAdminPermission() without an alias: the settings button.
  bool isAdmin{false};
  // hasAdminPermission("manage_stock_movimentations"): the movement button.
  bool canMoveStock{false};
  // hasAdminPermission("manage_registrations"): the flavour cards' menus.
  bool canManage{false};
  // The flavour list's and the flavour form's collaborators; the page opens
  // the flavour form in its sheet itself.
  FlavorListDeps flavorList{};
  FlavorFormDeps flavorForm{};
  // The option-group picker (adds through the form's holder).
  std::function<void(ProductRegisterPageProvider& form)> pickOptionGroups{};
};

// The product form: title bar, the product / delivery / variations tabs and
// the cancel and save buttons, over the form's holder. Which sections exist
// follows the holder's state at each refresh; hidden fields keep their text.
class ProductRegisterPage : public FormFrame {
  Q_OBJECT

 public:
  // The page takes the holder over.
  ProductRegisterPage(ProductRegisterPageProvider* provider, ProductRegisterPageOptions options,
                      QWidget* parent = nullptr);

  ProductRegisterPageProvider& provider() const { return *provider_; }
  MyTabController* tabs() const { return tabs_; }
  QWidget* tab(const QString& id) const;
  QPushButton* settingsButton() const { return settings_; }
  QScrollArea* productTab() const { return productTab_; }
  QScrollArea* deliveryTab() const { return deliveryTab_; }
  // The flavour list while the variations tab is shown.
  ProductVariationsListWidget* variationsList() const;
  ProductTypeSelectorWidget* typeSelector() const { return productTabs_.typeSelector(); }
  ComboItemsManagerWidget* comboEditor() const { return productTabs_.comboEditor(); }
  ProductOptionGroupsSection* optionGroups() const { return productTabs_.optionGroups(); }
  InputApp* field(const QString& name) const;
  SwitchApp* switchNamed(const QString& name) const;
  QWidget* section(const QString& name) const;
  QWidget* stockMoveButton() const { return productTabs_.stockMoveButton(); }
  QWidget* photoSquare() const { return productTabs_.photoSquare(); }

 private:
  void refresh();
  void refreshTabs();
  void refreshCategory();
  void refreshDropdowns();
  void refreshPhoto();
  void refreshVariations();
  void openFlavorForm(const std::optional<ProductFlavor>& flavor,
                      std::function<void(const std::optional<ProductFlavor>&)> onSaved);

  ProductRegisterPageProvider* provider_{};
  ProductRegisterPageOptions options_;
  ProductRegisterTabs productTabs_;
  QVBoxLayout* column_{};
  QWidget* tabRow_{};
  MyTabController* tabs_{};
  QString tabsShown_;
  QStackedWidget* pages_{};
  QScrollArea* productTab_{};
  QScrollArea* deliveryTab_{};
  QWidget* variationsHost_{};
  QPointer<ProductVariationsListWidget> variations_;
  const void* variationsFor_{};
  qint64 variationsId_{-1};
  QPushButton* settings_{};
  QPointer<QWidget> serverPhoto_;
  // What the rebuilt parts show now: rebuilt only when it changes.
  QString photoShown_;
  QString categoryShown_;
  QString dropdownsShown_;
  HolderLink holderLink_;
};

}  // namespace zunaro
