/*
 * Draws small rounded labels for an order line: its kitchen state and how much of it is paid. Each
 * badge first lets its static chipFor turn the line's data into a chip, or into nothing when there
 * is nothing to tell, and the base widget then measures, shows and paints that chip. Measuring and
 * painting share the constants below and have to agree on the icon, or the text would not fit.
 */
#include "widgets/order_editing/order_item_badges.h"
#include "widgets/order_editing/order_line_parts.h"

#include <QPainter>

#include <cmath>

#include "models/order_item.h"
#include "translations/translations.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

constexpr double kChipTextSize = 11;
constexpr int kChipWeight = 600;
constexpr int kChipPaddingX = 7;
constexpr int kChipHeight = 20;
constexpr int kChipIcon = 12;
constexpr int kChipIconGap = 4;

// The colours are 0xAARRGGBB. No icon is set here; callers that want one add it afterwards.
OrderItemChip makeChip(const char* key, QRgb foreground, QRgb background) {
  OrderItemChip made;
  made.text = Translations::tr(QLatin1String(key));
  made.foreground = QColor::fromRgba(foreground);
  made.background = QColor::fromRgba(background);
  return made;
}

bool hasIcon(const OrderItemChip& chip) {
  return chip.clockIcon || !chip.icon.isEmpty();
}

}  // namespace

OrderItemChipWidget::OrderItemChipWidget(std::optional<OrderItemChip> chip, QWidget* parent)
    : QWidget(parent), chip_(std::move(chip)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Hidden explicitly, so showing the parent later does not bring an empty badge back.
  if (!chip_) setVisible(false);
  setToolTip(text());
}

QSize OrderItemChipWidget::sizeHint() const {
  return chip_ ? sizeFor(*chip_) : QSize(0, 0);
}

// A text 40 wide gives 40 + 14 = 54, or 70 with an icon and its gap. The height is fixed at 20.
QSize OrderItemChipWidget::sizeFor(const OrderItemChip& chip) {
  int width = order_line::measuredFont(kChipTextSize, kChipWeight).wholeAdvance(chip.text) +
              2 * kChipPaddingX;
  if (hasIcon(chip)) width += kChipIcon + kChipIconGap;
  return {width, kChipHeight};
}

void OrderItemChipWidget::paintEvent(QPaintEvent*) {
  if (!chip_) return;
  QPainter painter(this);
  paint(painter, *chip_, QRectF(rect()), devicePixelRatioF());
}

// Static and free of widget state, so a chip can be painted into any area of any painter. The
// painter's state is saved and restored for the caller.
void OrderItemChipWidget::paint(QPainter& painter, const OrderItemChip& chip, const QRectF& area,
                                qreal devicePixelRatio) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(chip.background);
  // The half pixel inset keeps the smoothed edge inside the area.
  painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  double x = area.left() + kChipPaddingX;
  const double iconTop = area.top() + (area.height() - kChipIcon) / 2.0;
  // There is room for one icon, so the clock wins over a named icon. sizeFor likewise adds the
  // icon width once.
  if (chip.clockIcon) {
    paintKitIcon(painter, KitIcon::Clock, QRectF(x, iconTop, kChipIcon, kChipIcon),
                 chip.foreground);
    x += kChipIcon + kChipIconGap;
  } else if (!chip.icon.isEmpty()) {
    painter.drawPixmap(QPointF(x, iconTop),
                       KitPainting::tinted(order_line::sharedIcon(chip.icon), kChipIcon,
                                           chip.foreground, devicePixelRatio));
    x += kChipIcon + kChipIconGap;
  }
  painter.setPen(chip.foreground);
  painter.setFont(KitPainting::font(kChipTextSize, kChipWeight));
  painter.drawText(QRectF(x, area.top(), area.right() - x, area.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, chip.text);
  painter.restore();
}

KdsStatusBadge::KdsStatusBadge(const OrderItem& item, bool useKds, QWidget* parent)
    : OrderItemChipWidget(chipFor(item, useKds), parent) {
  setObjectName(QStringLiteral("kdsStatusBadge"));
}

// The order of the checks decides. A delivery date hides the badge whatever the status says, and a
// line without a ticket counts as waiting to be sent even if it has a status. A state that matches
// none of the checks shows no badge.
std::optional<OrderItemChip> KdsStatusBadge::chipFor(const OrderItem& item, bool useKds) {
  if (!useKds) return std::nullopt;
  if (item.deliveryDate) return std::nullopt;
  if (!item.ticketId) return makeChip("aguardando_envio", 0xFF232323, 0xFFC2C2C2);
  const QString status = item.kdsStatus.value_or(QString());
  if (status == QLatin1String("pending")) return makeChip("na_fila", 0xFFFFFFFF, 0xFFFF6D04);
  if (status == QLatin1String("preparing")) return makeChip("preparando", 0xFFFFFFFF, 0xFF5083C6);
  if (item.isReady()) return makeChip("pronto", 0xFFFFFFFF, 0xFF33AF03);
  if (item.isCanceled()) return makeChip("cancelado", 0xFFFFFFFF, 0xFFC42033);
  return std::nullopt;
}

OrderItemPaymentBadge::OrderItemPaymentBadge(double amount, double amountPaid, QWidget* parent)
    : OrderItemChipWidget(chipFor(amount, amountPaid), parent) {
  setObjectName(QStringLiteral("paymentBadge"));
}

std::optional<OrderItemChip> OrderItemPaymentBadge::chipFor(double amount, double amountPaid) {
  // Not-a-number counts as nothing paid.
  if (!(amountPaid > 0)) return std::nullopt;
  // The 0.01 absorbs rounding in split payments: 2.995 of 3 counts as paid, 2.98 does not. With an
  // amount of zero or not-a-number the result is the partial chip.
  if (amount > 0 && amountPaid >= amount - 0.01) {
    OrderItemChip paid = makeChip("item_pago", 0xFFFFFFFF, 0xFF33AF03);
    paid.icon = QStringLiteral("check_circle");
    return paid;
  }
  OrderItemChip partial = makeChip("item_parcial", 0xFFFFFFFF, 0xFFFF6D04);
  // One paid of three appends " 1/3" to the translated text.
  partial.text +=
      QLatin1Char(' ') + formatQuantity(amountPaid) + QLatin1Char('/') + formatQuantity(amount);
  partial.clockIcon = true;
  return partial;
}

QString OrderItemPaymentBadge::formatQuantity(double value) {
  // Whole values lose their decimals, so 2.0 becomes "2". The limit stays below the largest
  // qint64, as casting a larger value would be undefined; such values, fractions, infinities and
  // not-a-number take the decimal path.
  if (std::isfinite(value) && value == std::round(value) && std::fabs(value) < 9.2e18) {
    return QString::number(static_cast<qint64>(value));
  }
  return NumberText::decimal(value, 2);
}

}  // namespace zunaro
