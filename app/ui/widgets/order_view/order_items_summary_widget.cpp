/*
 * Shows grouped order lines as a column of child labels on a painted paper background. New lines
 * are first merged by groupOrderSummary, then the whole content widget is replaced by a freshly
 * built one. The status pill's text and look come from one helper, which the static text accessor
 * also uses. Painting here covers the paper alone; the labels draw themselves on top.
 */
#include "widgets/order_view/order_items_summary_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/dashed_divider.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_editing/order_item_badges.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

// Whole values are printed without decimals, others with two: 2.0 gives 2. The bound of 9e15 keeps
// the cast well inside the qint64 range, and infinities and NaN fail the first test.
QString pillQuantity(double value) {
  if (std::isfinite(value) && value == std::round(value) && std::fabs(value) < 9e15) {
    return QString::number(qint64(value));
  }
  return NumberText::fixed(value, 2);
}

std::optional<OrderItemChip> pillChip(double quantity, double quantityPaid) {
  OrderItemChip chip;
  chip.foreground = Qt::white;
  // The 0.01 tolerance absorbs rounding: 1.995 paid of 2 counts as paid, 1.5 of 2 as partial.
  // Without the test for a positive quantity, an entry of 0 with nothing paid would pass too, as 0
  // >= -0.01.
  if (quantity > 0 && quantityPaid >= quantity - 0.01) {
    chip.text = Translations::tr(QStringLiteral("item_pago"));
    chip.background = QColor::fromRgba(0xFF33AF03);
    chip.icon = QStringLiteral("check_circle");
    return chip;
  }
  if (!(quantityPaid > 0)) return std::nullopt;
  chip.text = Translations::tr(QStringLiteral("item_parcial")) + QLatin1Char(' ') +
              pillQuantity(quantityPaid) + QLatin1Char('/') + pillQuantity(quantity);
  chip.background = QColor::fromRgba(0xFFFF6D04);
  chip.clockIcon = true;
  return chip;
}

}  // namespace

OrderItemsSummaryWidget::OrderItemsSummaryWidget(std::vector<OrderItem> lines, QWidget* parent)
    : QWidget(parent), paper_(KitTheme::current().surface, ReceiptPainter::Narrow::oneTooth) {
  setObjectName(QStringLiteral("orderItemsSummaryWidget"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(20, int(ReceiptPainter::kToothDepth) + 16, 20,
                              int(ReceiptPainter::kToothDepth) + 16);
  // Comes last because rebuilding adds the content to column_, which has to exist by then.
  setLines(std::move(lines));
}

QString OrderItemsSummaryWidget::quantityText(double quantity) {
  return NumberText::decimal(quantity, 3);
}

QString OrderItemsSummaryWidget::pillText(double quantity, double quantityPaid) {
  const std::optional<OrderItemChip> chip = pillChip(quantity, quantityPaid);
  return chip ? chip->text : QString();
}

void OrderItemsSummaryWidget::setLines(std::vector<OrderItem> lines) {
  entries_ = groupOrderSummary(lines);
  rebuild();
}

void OrderItemsSummaryWidget::rebuild() {
  // Destroying the old content takes its rows with it and removes it from column_; on the first
  // call the pointer is null and nothing happens. Pointers to earlier labels are invalid
  // afterwards.
  delete content_;
  content_ = new QWidget(this);
  auto* list = new QVBoxLayout(content_);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(10);
  const KitTheme& theme = KitTheme::current();
  const QColor rule = kit::withAlpha(theme.onSurface, 0.3);
  list->addWidget(new DashedDivider(DashedDivider::Options{rule}, content_));
  for (int i = 0; i < entries_.size(); ++i) {
    const OrderSummaryEntry& entry = entries_[i];
    // With the rule above the list this makes one rule per entry and none after the last; an empty
    // list still shows the first one.
    if (i > 0) list->addWidget(new DashedDivider(DashedDivider::Options{rule}, content_));
    auto* entryBox = new QWidget(content_);
    entryBox->setObjectName(QStringLiteral("summaryEntry"));
    auto* entryColumn = new QVBoxLayout(entryBox);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    entryColumn->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* quantity = kitTextLabel(quantityText(entry.quantity) + QStringLiteral("x"), 14, 700,
                                  theme.primary, entryBox);
    quantity->setObjectName(QStringLiteral("summaryQuantity"));
    row->addWidget(quantity, 0, Qt::AlignTop);
    auto* name = kitTextLabel(entry.name, 14, 400, theme.onSurface, entryBox);
    name->setObjectName(QStringLiteral("summaryName"));
    name->setWordWrap(true);
    row->addWidget(name, 1, Qt::AlignTop);
    auto* total = kitTextLabel(CurrencyInputMask::formatDouble(entry.total), 14, 600,
                               theme.onSurface, entryBox);
    total->setObjectName(QStringLiteral("summaryTotal"));
    row->addWidget(total, 0, Qt::AlignTop);
    entryColumn->addLayout(row);
    // pillChip would call a quantity of 0.005 with nothing paid settled, since 0 >= -0.005; this
    // test keeps such an entry without a pill.
    if (entry.quantityPaid > 0) {
      if (std::optional<OrderItemChip> chip = pillChip(entry.quantity, entry.quantityPaid)) {
        auto* pill = new OrderItemChipWidget(chip, entryBox);
        pill->setObjectName(QStringLiteral("paymentStatusPill"));
        entryColumn->addWidget(pill, 0, Qt::AlignLeft);
      }
    }
    list->addWidget(entryBox);
  }
  column_->addWidget(content_);
}

void OrderItemsSummaryWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor surface = KitTheme::current().surface;
  ReceiptPainter wanted(surface, ReceiptPainter::Narrow::oneTooth);
  // The surface colour is read on each paint, so the paper is replaced when the theme's colour has
  // changed.
  if (wanted.shouldRepaint(paper_)) paper_ = wanted;
  paper_.paint(painter, QSizeF(size()));
}

}  // namespace zunaro
