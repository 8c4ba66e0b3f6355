#include "widgets/reports/report_card_list_orders.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <optional>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "utils/enum/order_status_enum.h"
#include "utils/fire_and_forget.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

constexpr double kOrderCardMargin = 4;
constexpr double kOrderCardPadding = 12;
constexpr double kOrderCardRadius = 12;
constexpr double kOrderChipHeight = 24;
constexpr double kOrderDateLine = 17;

QString orderCardTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QString orderCardTypeIcon(OrderTypeEnum type) {
  switch (type) {
    case OrderTypeEnum::withdrawal:
      return QStringLiteral("shopping_bag");
    case OrderTypeEnum::table:
      return QStringLiteral("table_bar");
    case OrderTypeEnum::delivery:
      return QStringLiteral("two_wheeler");
    default:
      return QStringLiteral("store");
  }
}

// An icon at a size and tint, drawn once per combination: a grid paints the
// same few icons over and over.
QPixmap orderCardIcon(const QString& name, double size, const QColor& tint, qreal dpr) {
  const QString key = QStringLiteral("reportOrderCard/%1/%2/%3/%4")
                          .arg(name)
                          .arg(size, 0, 'f', 1)
                          .arg(tint.rgba(), 0, 16)
                          .arg(dpr, 0, 'f', 2);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = KitPainting::tinted(KitPainting::icon(name), size, tint, dpr);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QColor orderCardTint(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

const QFont& orderCardFont(int which) {
  static const QFont fonts[] = {KitPainting::font(14, 700), KitPainting::font(12, 400),
                                KitPainting::font(12, 700), KitPainting::font(11, 600)};
  return fonts[which];
}
enum OrderCardFont { kNameFont = 0, kSmallFont = 1, kSmallBold = 2, kChipFont = 3 };

// The chips' row, left to right.
std::vector<ReportCardListOrders::Chip> orderCardChips(const Order& order) {
  std::vector<ReportCardListOrders::Chip> chips;
  if (auto status = ReportCardListOrders::statusChip(order)) chips.push_back(*status);
  chips.push_back(ReportCardListOrders::originChip(order));
  return chips;
}

QRectF orderCardInner(const QRectF& box) {
  return box.adjusted(kOrderCardMargin, kOrderCardMargin, -kOrderCardMargin, -kOrderCardMargin);
}

double orderCardChipWidth(const QString& label) {
  return QFontMetricsF(orderCardFont(kChipFont)).horizontalAdvance(label) + 20;
}

// Runs detached: the card may be gone when the order view closes.
QCoro::Task<void> openReportOrderTask(Feedback* feedback, QString id) {
  std::optional<QString> failure;
  try {
    QCoro::Task<QVariant> opened =
        feedback->openRoute(QStringLiteral("/order"), QVariantMap{{QStringLiteral("id"), id}});
    co_await std::move(opened);
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (failure) feedback->toast(*failure);
}

}  // namespace

QString ReportCardListOrders::itemsText(const Order& order) {
  double sum = 0;
  for (const OrderItem& item : order.items) sum += item.amount;
  const QString count = QuantityFormatter::format(sum);
  return count + QLatin1Char(' ') +
         (count == QLatin1String("1") ? QStringLiteral("item") : QStringLiteral("itens"));
}

std::optional<ReportCardListOrders::Chip> ReportCardListOrders::statusChip(const Order& order) {
  if (order.deletedAt) return std::nullopt;
  const KitTheme& theme = KitTheme::current();
  if (order.closeDate) {
    return Chip{orderCardTr("fechado"),
                theme.tertiary.isValid() ? theme.tertiary : theme.secondary};
  }
  if (order.archived) return Chip{orderCardTr("arquivado"), theme.secondary};
  if (order.status && *order.status == QLatin1String("canceled")) {
    return Chip{orderCardTr("cancelado"), theme.error};
  }
  return Chip{OrderStatusEnumNames::getNameFromString(order.status), theme.primary};
}

ReportCardListOrders::Chip ReportCardListOrders::originChip(const Order& order) {
  const KitTheme& theme = KitTheme::current();
  if (order.origin == QLatin1String("online_menu")) {
    return Chip{orderCardTr("cardapio_digital"), theme.secondary};
  }
  return Chip{orderCardTr("sistema"), theme.primary};
}

ReportCardListOrders::Texts ReportCardListOrders::textsFor(const Order& order, const Clock& clock) {
  Texts out;
  out.name = order.name;
  out.typeLabel = order.resolveDescriptionType();
  out.total = CurrencyInputMask::formatDouble(order.total());
  if (order.discount > 0) {
    out.discount =
        QStringLiteral("- ") + CurrencyInputMask::formatDouble(order.resolveDiscountValue());
  }
  out.items = itemsText(order);
  if (order.client) out.client = order.client->name;
  if (order.servicePercentage > 0) {
    out.service = QString::number(order.servicePercentage, 'f', 0) + QLatin1Char('%');
  }
  if (order.deliveryValue > 0) out.delivery = CurrencyInputMask::formatDouble(order.deliveryValue);
  out.status = statusChip(order);
  out.origin = originChip(order);
  out.eventDate = DateUtilsApp::parseDateTime(
      order.eventDate.isValid() ? std::optional<QDateTime>(order.eventDate) : std::nullopt);
  out.retroactive = order.isRetroactive();
  out.closeDate = DateUtilsApp::parseDateTime(order.closeDate);
  if (order.deletedAt) {
    out.deletedDate = DateUtilsApp::parseDateTime(order.deletedAt);
    out.deletedAgo = DateUtilsApp::diferenceBetweenDaysAsString(order.deletedAt->toLocalTime(),
                                                                nowFrom(clock).toLocalTime());
  }
  return out;
}

QRectF ReportCardListOrders::statusChipRect(const QRectF& box, const Order& order) {
  const std::optional<Chip> status = statusChip(order);
  if (!status) return {};
  const QRectF inner = orderCardInner(box).adjusted(kOrderCardPadding, kOrderCardPadding,
                                                    -kOrderCardPadding, -kOrderCardPadding);
  return QRectF(inner.left(), inner.bottom() - kOrderChipHeight, orderCardChipWidth(status->label),
                kOrderChipHeight);
}

void ReportCardListOrders::paint(QPainter& painter, const QRectF& box, const Order& order,
                                 const Clock& clock, qreal dpr) {
  const KitTheme& theme = KitTheme::current();
  const Texts texts = textsFor(order, clock);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = orderCardInner(box);
  painter.setPen(QPen(QColor::fromRgba(0xFFE3E5EA), 1));
  painter.setBrush(theme.surface);
  painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kOrderCardRadius, kOrderCardRadius);
  const QRectF inner =
      card.adjusted(kOrderCardPadding, kOrderCardPadding, -kOrderCardPadding, -kOrderCardPadding);

  // Header: icon square, name over type, total and discount at the right.
  const double iconBox = 38;
  const QRectF square(inner.left(), inner.top(), iconBox, iconBox);
  painter.setPen(Qt::NoPen);
  painter.setBrush(orderCardTint(theme.primary, 0.15));
  painter.drawRoundedRect(square, 8, 8);
  const double iconSize = 22;
  painter.drawPixmap(
      QPointF(square.center().x() - iconSize / 2, square.center().y() - iconSize / 2),
      orderCardIcon(orderCardTypeIcon(order.orderType), iconSize, theme.primary, dpr));

  const QFontMetricsF nameMetrics(orderCardFont(kNameFont));
  const QFontMetricsF smallMetrics(orderCardFont(kSmallFont));
  const double totalWidth =
      std::max(nameMetrics.horizontalAdvance(texts.total),
               texts.discount.isEmpty() ? 0.0 : smallMetrics.horizontalAdvance(texts.discount));
  const double textLeft = square.right() + 10;
  const double textWidth = std::max(0.0, inner.right() - totalWidth - 10 - textLeft);
  painter.setPen(theme.onSurface);
  painter.setFont(orderCardFont(kNameFont));
  painter.drawText(QRectF(textLeft, inner.top(), textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(texts.name, Qt::ElideRight, textWidth));
  painter.setFont(orderCardFont(kSmallFont));
  painter.setPen(theme.hint);
  painter.drawText(QRectF(textLeft, inner.top() + 20, textWidth, 18),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   smallMetrics.elidedText(texts.typeLabel, Qt::ElideRight, textWidth));
  painter.setFont(orderCardFont(kNameFont));
  painter.setPen(theme.onSurface);
  painter.drawText(QRectF(inner.right() - totalWidth, inner.top(), totalWidth, 20),
                   Qt::AlignRight | Qt::AlignVCenter, texts.total);
  if (!texts.discount.isEmpty()) {
    painter.setFont(orderCardFont(kSmallFont));
    painter.setPen(theme.error);
    painter.drawText(QRectF(inner.right() - totalWidth, inner.top() + 20, totalWidth, 18),
                     Qt::AlignRight | Qt::AlignVCenter, texts.discount);
  }

  // Divider, then the facts, wrapping onto a second line when they must.
  const double dividerY = inner.top() + iconBox + 7;
  painter.fillRect(QRectF(inner.left(), dividerY, inner.width(), 1), theme.outline.lighter(160));
  struct Fact {
    QString icon;
    QString text;
  };
  std::vector<Fact> facts{{QStringLiteral("basket"), texts.items}};
  if (!texts.client.isEmpty()) facts.push_back({QStringLiteral("person"), texts.client});
  if (!texts.service.isEmpty()) facts.push_back({QStringLiteral("percent"), texts.service});
  if (!texts.delivery.isEmpty()) facts.push_back({QStringLiteral("two_wheeler"), texts.delivery});
  painter.setFont(orderCardFont(kSmallFont));
  double x = inner.left();
  double y = dividerY + 8;
  const double factHeight = 18;
  const QColor factColor = QColor::fromRgba(0xFF5F5F5F);
  for (const Fact& fact : facts) {
    const double wanted = 16 + smallMetrics.horizontalAdvance(fact.text);
    if (x > inner.left() && x + wanted > inner.right()) {
      x = inner.left();
      y += factHeight + 2;
    }
    const double room = std::max(0.0, inner.right() - x - 16);
    const QString text = smallMetrics.elidedText(fact.text, Qt::ElideRight, room);
    painter.drawPixmap(QPointF(x, y + 2), orderCardIcon(fact.icon, 14, factColor, dpr));
    painter.setPen(factColor);
    painter.drawText(QRectF(x + 16, y, room, factHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += 16 + smallMetrics.horizontalAdvance(text) + 14;
  }

  // Chips at the bottom left.
  double chipX = inner.left();
  const double chipY = inner.bottom() - kOrderChipHeight;
  painter.setFont(orderCardFont(kChipFont));
  for (const Chip& chip : orderCardChips(order)) {
    const QRectF rect(chipX, chipY, orderCardChipWidth(chip.label), kOrderChipHeight);
    painter.setPen(QPen(chip.color, 1));
    painter.setBrush(orderCardTint(chip.color, 0.15));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.setPen(chip.color);
    painter.drawText(rect, Qt::AlignCenter, chip.label);
    chipX = rect.right() + 6;
  }

  // Dates at the bottom right, the last line on the bottom edge.
  struct DateLine {
    QString icon;
    KitIcon kit{KitIcon::None};
    QString text;
    QColor color;
    bool bold{false};
  };
  std::vector<DateLine> lines;
  if (texts.retroactive) {
    lines.push_back({QStringLiteral("history"), KitIcon::None, texts.eventDate,
                     QColor::fromRgba(kRetroactiveColor), true});
  } else {
    lines.push_back({{}, KitIcon::Clock, texts.eventDate, factColor, false});
  }
  if (!texts.closeDate.isEmpty()) {
    lines.push_back({QStringLiteral("check_circle"), KitIcon::None, texts.closeDate, factColor});
  }
  if (!texts.deletedDate.isEmpty()) {
    lines.push_back({QStringLiteral("delete"), KitIcon::None,
                     texts.deletedDate + QStringLiteral(" (") + texts.deletedAgo + QLatin1Char(')'),
                     theme.error});
  }
  double lineY = inner.bottom() - kOrderDateLine * double(lines.size());
  const double datesLeft = chipX + 4;
  for (const DateLine& line : lines) {
    const QFont& font = orderCardFont(line.bold ? kSmallBold : kSmallFont);
    const QFontMetricsF metrics(font);
    const double room = std::max(0.0, inner.right() - datesLeft - 16);
    const QString text = metrics.elidedText(line.text, Qt::ElideLeft, room);
    const double width = metrics.horizontalAdvance(text);
    const double textX = inner.right() - width;
    const QRectF iconRect(textX - 16, lineY + 1.5, 14, 14);
    if (line.kit != KitIcon::None) {
      paintKitIcon(painter, line.kit, iconRect, line.color);
    } else {
      painter.drawPixmap(iconRect.topLeft(), orderCardIcon(line.icon, 14, line.color, dpr));
    }
    painter.setFont(font);
    painter.setPen(line.color);
    painter.drawText(QRectF(textX, lineY, width, kOrderDateLine), Qt::AlignRight | Qt::AlignVCenter,
                     text);
    lineY += kOrderDateLine;
  }
}

ReportCardListOrders::ReportCardListOrders(Order order, std::function<void(const Order&)> onTap,
                                           Feedback* feedback, Clock clock, QWidget* parent)
    : QWidget(parent),
      order_(std::move(order)),
      onTap_(std::move(onTap)),
      feedback_(feedback),
      clock_(std::move(clock)) {
  setObjectName(QStringLiteral("reportCardListOrders"));
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ReportCardListOrders::tap() {
  if (onTap_) {
    onTap_(order_);
  } else {
    openReportOrder(feedback_, order_);
  }
}

void ReportCardListOrders::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, QRectF(rect()), order_, clock_, devicePixelRatioF());
}

void ReportCardListOrders::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void openReportOrder(Feedback* feedback, const Order& order) {
  if (!feedback) return;
  fireAndForget(openReportOrderTask(feedback, order.id));
}

}  // namespace zunaro
