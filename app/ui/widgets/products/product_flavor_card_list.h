#pragma once

#include <QWidget>

#include <functional>

#include "models/product_flavor.h"
#include "models/product_flavor_cards.h"

class QLabel;
class QToolButton;

namespace zunaro {

class ProductMetaChip;

// One flavour in the product form's flavour list: the linked product's
// thumbnail or an icon, the resolved name, the price with the stock and link
// chips, and (for users who manage registrations) the options menu with
// "alterar" and "excluir".
class ProductFlavorCardList : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    ProductFlavor flavor{};
    bool stockByMainProduct{false};
    // The company controls stock.
    bool useStock{false};
    // The user holds `manage_registrations`.
    bool canManage{false};
    // The flavour and "update" or "delete".
    std::function<void(const ProductFlavor&, const QString& action)> onMenu{};
  };

  explicit ProductFlavorCardList(Options options, QWidget* parent = nullptr);

  const FlavorCardFacts& facts() const { return facts_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* priceLabel() const { return price_; }
  ProductMetaChip* stockChip() const { return stockChip_; }
  ProductMetaChip* linkChip() const { return linkChip_; }
  // Null without `manage_registrations`.
  QToolButton* menuButton() const { return menu_; }
  // The leading square: a photo tile or an icon.
  QWidget* leading() const { return leading_; }
  // Runs a menu entry as a choice in the menu does.
  void choose(const QString& action);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  FlavorCardFacts facts_;
  QLabel* name_{};
  QLabel* price_{};
  ProductMetaChip* stockChip_{};
  ProductMetaChip* linkChip_{};
  QToolButton* menu_{};
  QWidget* leading_{};
};

}  // namespace zunaro
