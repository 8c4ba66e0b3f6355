#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <memory>

#include "models/product.h"
#include "models/theme_palette.h"
#include "widgets/kit/painted_row.h"

namespace zunaro {

// What a product card shows beside the product: the company's switches,
// the user's right and the brand's tones.
struct ProductCardLook {
  bool useStock{false};
  bool showOnlineMenu{false};
  bool canManage{false};  // "manage_registrations": the row's actions
  ThemePalette palette{};
  QColor secondary{QColor::fromRgba(0xFF000000)};
  // The brand's tones read from the kit's theme when painting, over
  // `palette` and `secondary`: a screen that stays open across a change of
  // the brand shows the new one.
  bool followBrand{false};
};

// The chips of a product row, in their order, as data.
struct ProductChipFacts {
  enum class Kind { category, combo, stock, hiddenDelivery, hiddenTable, inactive };
  Kind kind;
  QString label;
  QString symbol;   // the category's emoji
  QString icon;     // a kit icon's name
  QString tooltip;  // the combo's summary
};

// A product's numbers as the cards write them: whole numbers without
// decimals, others with a point ("3", "2.5").
QString productCardNumber(double value);
// The combo's items as "2x Name" joined by "  •  "; empty for no items.
QString comboSummary(const Product& product);
// The chips of ProductCardList for a product under the company's switches.
QList<ProductChipFacts> productChips(const Product& product, bool useStock, bool showOnlineMenu);

// The product list's row: photo, name, description or combo summary,
// chips, price, and for users who manage registrations the edit, copy and
// delete actions. A painted row (the photo its only child): its texts are
// laid out once per width, and Tab walks its actions.
class ProductCardList : public PaintedRow {
  Q_OBJECT

 public:
  ProductCardList(const Product& product, int index, const ProductCardLook& look,
                  QWidget* parent = nullptr);
  ~ProductCardList() override;

  const Product& product() const { return product_; }
  int index() const { return index_; }
  QString subtitle() const { return subtitle_; }
  QStringList chipTexts() const;
  QString priceText() const { return price_; }
  // Where the action "alterar", "copiar" or "excluir" is drawn; empty
  // without the right.
  QRect actionRect(const QString& key) const;
  // Where the chip at `index` (chipTexts()' order) is drawn; empty when the
  // row has no room left for it.
  QRect chipRect(int index) const;

  // The actions, in their order; none without the right.
  QList<Target> targets() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 Q_SIGNALS:
  void edit();
  void copy();
  void remove();

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString toolTipAt(const QPoint& pos) const override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  struct Placed;
  // The row laid out at `width`, kept until the width changes.
  const Placed& placed(int width) const;

  Product product_;
  int index_{0};
  ProductCardLook look_;
  QString subtitle_;
  QString price_;
  QList<ProductChipFacts> chipFacts_;
  QList<int> chipWidths_;
  int priceWidth_{0};
  mutable std::unique_ptr<Placed> placed_;
};

}  // namespace zunaro
