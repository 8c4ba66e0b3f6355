#pragma once

#include <QWidget>

#include <functional>

#include "models/product_flavor.h"
#include "models/product_flavor_cards.h"

class QLabel;
class QPushButton;

namespace zunaro {

// One flavour in the flavour chooser: the linked product's thumbnail or a
// tinted icon, the resolved name, the price with the stock chip while stock
// is shown, and minus, the chosen amount and plus. Framed in the primary
// colour while an amount is chosen, in the error colour when out of stock.
class ProductFlavorCardSelect : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    ProductFlavor flavor{};
    bool canAdd{true};
    bool stockByMainProduct{false};
    bool useStock{false};
    std::function<void()> onAdd{};
    std::function<void()> onRemove{};
  };

  explicit ProductFlavorCardSelect(Options options, QWidget* parent = nullptr);

  QPushButton* plusButton() const { return plus_; }
  QPushButton* minusButton() const { return minus_; }
  QLabel* amountLabel() const { return amount_; }
  // Null while the stock is not shown.
  QWidget* stockChip() const { return stock_; }
  // The thumbnail, or the tinted square with its "kitIcon" property.
  QWidget* leading() const { return leading_; }
  const FlavorCardFacts& facts() const { return facts_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  FlavorCardFacts facts_;
  QWidget* leading_{};
  QPushButton* plus_{};
  QPushButton* minus_{};
  QLabel* amount_{};
  QWidget* stock_{};
};

}  // namespace zunaro
