#pragma once

#include <QWidget>

#include <functional>

#include "models/product_flavor.h"

class QLabel;
class QPushButton;

namespace zunaro {

// One flavour in the flavour chooser: photo or icon, the resolved name, the
// price, the stock chip while the flavour keeps its own stock, and minus,
// the chosen amount and plus. Highlighted while an amount is chosen.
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
  QLabel* stockChip() const { return stock_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  QPushButton* plus_{};
  QPushButton* minus_{};
  QLabel* amount_{};
  QLabel* stock_{};
};

}  // namespace zunaro
