#pragma once

#include <QWidget>

#include <functional>

#include "models/product_flavor.h"
#include "models/product_flavor_cards.h"

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zunaro {

class ProductMetaChip;

// What the flavour list's card and the flavour picker's card are both made
// of.
namespace flavor_card {

QColor faded(QColor color, double alpha);
// The linked product's photo, 40 px with rounded corners ("flavorThumb").
QWidget* thumbnail(const QString& url, QWidget* parent);
// A 40 px square tinted `tint` with the icon in `color`.
QLabel* iconSquare(const QString& icon, const QColor& color, const QColor& tint, QWidget* parent);
// The name elided at `nameWidth` over the price and, when shown, the stock
// chip; the caller adds its own to `meta`, then its stretch.
struct TextColumn {
  QVBoxLayout* column{};
  QHBoxLayout* meta{};
  QLabel* name{};
  QLabel* price{};
  ProductMetaChip* stock{};
};
TextColumn textColumn(const ProductFlavor& flavor, const FlavorCardFacts& facts, int nameWidth,
                      QWidget* parent);
// The card: white with a soft shadow and a `width` border, its last 6 px
// left as the gap to the next card.
void paintFrame(QWidget* card, qreal width, const QColor& border);

}  // namespace flavor_card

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
