#pragma once

#include <QFrame>

#include "models/product.h"
#include "widgets/kit/pressable.h"

class QCheckBox;
class QLabel;

namespace zunaro {

// The multi-product selector's row: a check box with the selection flag,
// the first photo's thumbnail (a bag without one), the name and, when above
// zero, the price. The row never changes the flag itself: the box reports
// its new value, a tap elsewhere the opposite of the current one.
class ProductCheckRow : public Pressable<QFrame> {
  Q_OBJECT

 public:
  explicit ProductCheckRow(const Product& product, QWidget* parent = nullptr);

  const Product& product() const { return product_; }
  QCheckBox* checkBox() const { return check_; }
  QString priceText() const;
  // The owner's flag changed: the box follows.
  void setSelected(bool selected);

 Q_SIGNALS:
  void selectionChanged(bool value);

 protected:
  void tap() override { Q_EMIT selectionChanged(!product_.isSelected); }
  void paintEvent(QPaintEvent* event) override;

 private:
  Product product_;
  QCheckBox* check_{};
  QLabel* price_{};
};

}  // namespace zunaro
