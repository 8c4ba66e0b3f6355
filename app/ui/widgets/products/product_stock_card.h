#pragma once

#include <QColor>
#include <QFrame>

#include "models/product.h"

class QLabel;
class QVariantAnimation;

namespace zunaro {

// The low-stock report's row: name, category badge, the stock coloured by
// its level, the price and "Add estoque". Lifts while the pointer is over
// it.
class CardListProductStock : public QFrame {
  Q_OBJECT

 public:
  explicit CardListProductStock(const Product& product, QWidget* parent = nullptr);

  // Red at or below 0, orange up to 10, green above.
  static QColor _getStockStatusColor(double stock);
  const Product& product() const { return product_; }
  QString stockText() const;
  QColor stockColor() const { return _getStockStatusColor(product_.stock); }
  double elevation() const { return elevation_; }
  bool isHovered() const { return hovered_; }
  QWidget* addStockButton() const { return addStock_; }

 Q_SIGNALS:
  void addStock(const Product& product);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void animateTo(double elevation);

  Product product_;
  QLabel* stock_{};
  QWidget* addStock_{};
  QVariantAnimation* lift_{};
  double elevation_{2};
  bool hovered_{false};
};

}  // namespace zunaro
