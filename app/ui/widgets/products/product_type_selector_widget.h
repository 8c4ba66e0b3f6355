#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "utils/enum/product_type_enum.h"
#include "widgets/kit/pressable.h"

class QVariantAnimation;

namespace zunaro {

// One selectable card of the type selector: icon, title, description. Its
// look (selected or not, mouse over or not) changes over 200 ms.
class ProductTypeCard : public Pressable<> {
  Q_OBJECT

 public:
  struct Options {
    QString icon{};  // the kit icon's name
    QString title{};
    QString description{};
    bool isSelected{false};
    // The tone of the selected look; without one, the brand's as it is
    // when painting.
    QColor tone{};
    std::function<void()> onTap{};
  };

  explicit ProductTypeCard(Options options, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return options_.isSelected; }
  const Options& options() const { return options_; }
  // The colours drawn now (animated).
  QColor backgroundColor() const;
  QColor borderColor() const;
  double borderWidth() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hoverChanged() override;
  bool isTappable() const override { return static_cast<bool>(options_.onTap); }
  void tap() override;

 private:
  QColor tone() const;
  void animateTo(double selected, double hovered);

  Options options_;
  // 0 … 1, animated.
  double selected_{0};
  double hover_{0};
  QVariantAnimation* animation_{};
  double fromSelected_{0};
  double fromHover_{0};
  double toSelected_{0};
  double toHover_{0};
};

// The product form's choice of a normal, half-and-half or combo product:
// three cards of equal width under the caption, the current type's card
// selected. Every tap is reported, also on the selected card.
class ProductTypeSelectorWidget : public QWidget {
  Q_OBJECT

 public:
  ProductTypeSelectorWidget(ProductTypeEnum type, std::function<void(ProductTypeEnum)> onChanged,
                            QWidget* parent = nullptr);

  // Shows another current type (the cards animate to it).
  void setType(ProductTypeEnum type);
  ProductTypeEnum type() const { return type_; }
  ProductTypeCard* card(ProductTypeEnum type) const;

 private:
  ProductTypeEnum type_;
  std::function<void(ProductTypeEnum)> onChanged_;
  QList<ProductTypeCard*> cards_;
};

}  // namespace zunaro
