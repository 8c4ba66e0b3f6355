/*
 * Lays out and paints an order's report card, and opens the order when a card is tapped. An order
 * becomes strings in textsFor, prepare() measures, cuts and places them relative to a box at (0,
 * 0), and paint() shifts that layout to the real box and draws it. ReportOrderCardLayouts keeps
 * the layouts of a grid between paints, while the single-card widget lays its order out again at
 * each paint. Frames, type squares, clock icons and chips come from the application-wide
 * QPixmapCache, so a cache key has to name whatever changes the picture. prepare() and paint()
 * each work out the header's geometry, and the two must stay in step.
 */
#include "widgets/reports/report_card_list_orders.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QStaticText>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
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
#include "widgets/order_view/order_type_icon.h"

namespace zunaro {

namespace {

// Logical pixels. The margin lies between the box and the outlined card, the padding between the
// outline and the content, so content starts 4 + 12 = 16 inside the box.
constexpr double kOrderCardMargin = 4;
constexpr double kOrderCardPadding = 12;
constexpr double kOrderCardRadius = 12;
constexpr double kOrderChipHeight = 24;
constexpr double kOrderDateLine = 17;

// An icon at a size and tint, drawn once per combination: a grid paints the
// same few icons over and over.
QPixmap orderCardIcon(const QString& name, double size, const QColor& tint, qreal dpr) {
  return KitPainting::tintedIcon(name, size, tint, dpr);
}

// The colour comes by value, so the theme's own colour keeps its alpha; the new alpha replaces the
// old one instead of multiplying it.
QColor orderCardTint(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// `which` is an OrderCardFont value and is not range checked. The fonts are built on the first
// call and live until exit, so the returned reference can be kept.
const QFont& orderCardFont(int which) {
  static const QFont fonts[] = {KitPainting::font(14, 700), KitPainting::font(12, 400),
                                KitPainting::font(12, 700), KitPainting::font(11, 600)};
  return fonts[which];
}
// The values index the array in orderCardFont: reorder one and the other must follow.
enum OrderCardFont { kNameFont = 0, kSmallFont = 1, kSmallBold = 2, kChipFont = 3 };

// The chips' row, left to right.
std::vector<ReportCardListOrders::Chip> orderCardChips(const Order& order) {
  // The status chip has to come first, because statusChipRect takes it to stand at the left edge.
  // A deleted order has no status chip, so its origin chip takes that place.
  std::vector<ReportCardListOrders::Chip> chips;
  if (auto status = ReportCardListOrders::statusChip(order)) chips.push_back(*status);
  chips.push_back(ReportCardListOrders::originChip(order));
  return chips;
}

// Takes off the margin only; callers that want the content area also take off the padding.
QRectF orderCardInner(const QRectF& box) {
  return box.adjusted(kOrderCardMargin, kOrderCardMargin, -kOrderCardMargin, -kOrderCardMargin);
}

// Whole pixels: a chip is drawn from a cached picture.
double orderCardChipWidth(const QString& label) {
  // The 20 is 10 of room on each side of the label. An advance of 41.3 gives 61.3, rounded up to
  // 62.
  return std::ceil(QFontMetricsF(orderCardFont(kChipFont)).horizontalAdvance(label) + 20);
}

// A picture of `size` (logical) at the device ratio, transparent, drawn by
// `draw` once and then kept under `key`: the shapes every card repeats are
// drawn once per look and blitted after (an antialiased rounded outline
// costs more than the rest of a card).
template <typename Draw>
QPixmap orderCardCached(const QString& key, QSizeF size, qreal dpr, Draw draw) {
  // The cache may drop a picture at any time, so a miss is normal and just draws it again. The key
  // must cover the colours, the device ratio and any size that varies, or a card would get another
  // look's picture.
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  // The pixmap is sized in device pixels: 24 logical at a ratio of 1.5 makes 36. Setting the ratio
  // before the painter opens lets `draw` work in logical units.
  pixmap = QPixmap((size * dpr).toSize());
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is copied into the cache; a pixmap should
    // not be shared while it is being painted on.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
  }
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QString orderCardColorKey(const QColor& color) {
  // rgba() includes the alpha, so two colours that differ only in opacity get different keys.
  return QString::number(color.rgba(), 16);
}

// Runs detached: the card may be gone when the order view closes.
QCoro::Task<void> openReportOrderTask(Feedback* feedback, QString id) {
  // `id` is taken by value so that it lives in the coroutine's frame, past the caller's order.
  // `feedback` is used again after the await, so it must outlive the opened route.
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

// The noun is chosen from the formatted count, not from the sum, so it agrees with what is read on
// the card. Amounts 1 and 0.5 sum to 1.5 and take "itens"; an order with no items sums to 0 and
// takes "itens" too.
QString ReportCardListOrders::itemsText(const Order& order) {
  double sum = 0;
  for (const OrderItem& item : order.items) sum += item.amount;
  const QString count = QuantityFormatter::format(sum);
  return count + QLatin1Char(' ') +
         (count == QLatin1String("1") ? QStringLiteral("item") : QStringLiteral("itens"));
}

// The first state that matches wins: deleted (no chip), closed, archived, canceled, then the plain
// status. An order both closed and canceled therefore shows "fechado".
std::optional<ReportCardListOrders::Chip> ReportCardListOrders::statusChip(const Order& order) {
  if (order.deletedAt) return std::nullopt;
  const KitTheme& theme = KitTheme::current();
  if (order.closeDate) {
    // A theme may leave its tertiary colour unset, which shows as an invalid QColor; the secondary
    // colour then stands in.
    return Chip{Translations::tr("fechado"),
                theme.tertiary.isValid() ? theme.tertiary : theme.secondary};
  }
  if (order.archived) return Chip{Translations::tr("arquivado"), theme.secondary};
  if (order.status && *order.status == QLatin1String("canceled")) {
    return Chip{Translations::tr("cancelado"), theme.error};
  }
  // The status can be absent here, and the optional is passed on as it is.
  return Chip{OrderStatusEnumNames::getNameFromString(order.status), theme.primary};
}

// Any origin other than "online_menu" counts as the system's own, so a new origin value would show
// "sistema" until it gets a case here.
ReportCardListOrders::Chip ReportCardListOrders::originChip(const Order& order) {
  const KitTheme& theme = KitTheme::current();
  if (order.origin == QLatin1String("online_menu")) {
    return Chip{Translations::tr("cardapio_digital"), theme.secondary};
  }
  return Chip{Translations::tr("sistema"), theme.primary};
}

// A string left empty is how prepare() knows to leave out the discount, client, service, delivery,
// close date or deletion line.
ReportCardListOrders::Texts ReportCardListOrders::textsFor(const Order& order, const Clock& clock) {
  Texts out;
  out.name = order.name;
  out.typeLabel = order.resolveDescriptionType();
  out.total = CurrencyInputMask::formatDouble(order.total());
  // The stored discount decides whether the line shows, but the amount drawn is the resolved one.
  if (order.discount > 0) {
    out.discount =
        QStringLiteral("- ") + CurrencyInputMask::formatDouble(order.resolveDiscountValue());
  }
  out.items = itemsText(order);
  if (order.client) out.client = order.client->name;
  if (order.servicePercentage > 0) {
    // No decimals are kept: 9.6 is drawn as "10%".
    out.service = QString::number(order.servicePercentage, 'f', 0) + QLatin1Char('%');
  }
  if (order.deliveryValue > 0) out.delivery = CurrencyInputMask::formatDouble(order.deliveryValue);
  out.status = statusChip(order);
  out.origin = originChip(order);
  // The event date is a plain QDateTime, so an invalid one is turned into an empty optional, the
  // form in which the other dates arrive.
  out.eventDate = DateUtilsApp::parseDateTime(
      order.eventDate.isValid() ? std::optional<QDateTime>(order.eventDate) : std::nullopt);
  out.retroactive = order.isRetroactive();
  out.closeDate = DateUtilsApp::parseDateTime(order.closeDate);
  if (order.deletedAt) {
    out.deletedDate = DateUtilsApp::parseDateTime(order.deletedAt);
    // Both ends are turned to local time, so that the count of days follows the local calendar and
    // not UTC's.
    out.deletedAgo = DateUtilsApp::diferenceBetweenDaysAsString(order.deletedAt->toLocalTime(),
                                                                nowFrom(clock).toLocalTime());
  }
  return out;
}

// Repeats prepare()'s placing of the first chip, so a change to one must be made in both. For a
// 380 x 190 box at (0, 0) the chip starts at x = 16 and spans y = 150 to 174. A deleted order
// gives a null rectangle.
QRectF ReportCardListOrders::statusChipRect(const QRectF& box, const Order& order) {
  const std::optional<Chip> status = statusChip(order);
  if (!status) return {};
  const QRectF inner = orderCardInner(box).adjusted(kOrderCardPadding, kOrderCardPadding,
                                                    -kOrderCardPadding, -kOrderCardPadding);
  return QRectF(inner.left(), inner.bottom() - kOrderChipHeight, orderCardChipWidth(status->label),
                kOrderChipHeight);
}

// A card laid out for one size, relative to its box's top left: the texts
// cut to their room and shaped once, the icons and chips placed.
struct ReportCardListOrders::Prepared {
  struct Text {
    QStaticText text;
    QPointF at;  // top left
    // An OrderCardFont value, not a point size.
    int font{};
    QColor color;
  };
  struct Icon {
    QString name;  // a picture icon, or
    KitIcon kit{KitIcon::None};
    QRectF rect;
    QColor color;
  };
  struct PlacedChip {
    Chip chip;
    QRectF rect;
  };
  // The box's full size, margin included, as fits() compares it.
  QSizeF size;
  QDate day;  // the local day the deletion's "how long ago" holds for
  // Kept apart from `icons` because paint() draws it as part of the cached tinted square.
  QString typeIcon;
  std::vector<Text> texts;
  std::vector<Icon> icons;
  std::vector<PlacedChip> chips;
};

namespace {

using PreparedCard = ReportCardListOrders::Prepared;

// Shaped once; drawn with its top left at `at`.
void orderCardText(PreparedCard& card, const QString& text, QPointF at, int font,
                   const QColor& color) {
  // Also drops a text that was cut down to nothing, so it costs no draw call.
  if (text.isEmpty()) return;
  QStaticText shaped(text);
  // QStaticText guesses the format by default; plain text makes a name holding markup show as
  // typed.
  shaped.setTextFormat(Qt::PlainText);
  // Shaping here must use the font that paint() sets for the same index, otherwise Qt lays the
  // text out again when drawing.
  shaped.prepare(QTransform(), orderCardFont(font));
  card.texts.push_back({std::move(shaped), at, font, color});
}

// The top of a line of `font` centred in a row from `top`, `height` high
// (where a text aligned to the row's vertical centre starts).
double orderCardLineTop(double top, double height, const QFontMetricsF& metrics) {
  // A 17-high font in a 20-high row starts 1.5 below the row's top.
  return top + (height - metrics.height()) / 2;
}

}  // namespace

std::shared_ptr<const ReportCardListOrders::Prepared> ReportCardListOrders::prepare(
    const Order& order, const QSizeF& size, const Clock& clock) {
  auto out = std::make_shared<Prepared>();
  Prepared& card = *out;
  card.size = size;
  // Taken from the same clock as the texts, so that fits() can tell when "how long ago" has gone
  // stale.
  card.day = nowFrom(clock).toLocalTime().date();
  card.typeIcon = orderTypeIcon(order.orderType);
  const KitTheme& theme = KitTheme::current();
  const Texts texts = textsFor(order, clock);
  const QRectF inner =
      orderCardInner(QRectF(QPointF(0, 0), size))
          .adjusted(kOrderCardPadding, kOrderCardPadding, -kOrderCardPadding, -kOrderCardPadding);
  const double iconBox = 38;
  // paint() draws the divider from the same sum, icon box plus 7. With the box at 0 that is 16 +
  // 38 + 7 = 61.
  const double dividerY = inner.top() + iconBox + 7;

  // Header: name over type, total and discount at the right.
  const QFontMetricsF nameMetrics(orderCardFont(kNameFont));
  const QFontMetricsF smallMetrics(orderCardFont(kSmallFont));
  const double totalAdvance = nameMetrics.horizontalAdvance(texts.total);
  const double discountAdvance =
      texts.discount.isEmpty() ? 0.0 : smallMetrics.horizontalAdvance(texts.discount);
  // Name and type are both cut against the wider of total and discount, so neither runs into the
  // right column.
  const double totalWidth = std::max(totalAdvance, discountAdvance);
  const double textLeft = inner.left() + iconBox + 10;
  // In a 380-wide box the text starts at 64 and the content ends at 364; a total 80 wide leaves
  // 364 - 80 - 10 - 64 = 210. The floor of 0 covers boxes too narrow for any text.
  const double textWidth = std::max(0.0, inner.right() - totalWidth - 10 - textLeft);
  orderCardText(card, nameMetrics.elidedText(texts.name, Qt::ElideRight, textWidth),
                QPointF(textLeft, orderCardLineTop(inner.top(), 20, nameMetrics)), kNameFont,
                theme.onSurface);
  orderCardText(card, smallMetrics.elidedText(texts.typeLabel, Qt::ElideRight, textWidth),
                QPointF(textLeft, orderCardLineTop(inner.top() + 20, 18, smallMetrics)), kSmallFont,
                theme.hint);
  orderCardText(
      card, texts.total,
      QPointF(inner.right() - totalAdvance, orderCardLineTop(inner.top(), 20, nameMetrics)),
      kNameFont, theme.onSurface);
  if (!texts.discount.isEmpty()) {
    orderCardText(card, texts.discount,
                  QPointF(inner.right() - discountAdvance,
                          orderCardLineTop(inner.top() + 20, 18, smallMetrics)),
                  kSmallFont, theme.error);
  }

  // The facts under the divider, wrapping onto a second line when they must.
  struct Fact {
    QString icon;
    QString text;
  };
  std::vector<Fact> facts{{QStringLiteral("basket"), texts.items}};
  if (!texts.client.isEmpty()) facts.push_back({QStringLiteral("person"), texts.client});
  if (!texts.service.isEmpty()) facts.push_back({QStringLiteral("percent"), texts.service});
  if (!texts.delivery.isEmpty()) facts.push_back({QStringLiteral("two_wheeler"), texts.delivery});
  double x = inner.left();
  double y = dividerY + 8;
  const double factHeight = 18;
  const QColor factColor = QColor::fromRgba(0xFF5F5F5F);
  for (const Fact& fact : facts) {
    // 14 for the icon and 2 of gap before the text.
    const double wanted = 16 + smallMetrics.horizontalAdvance(fact.text);
    // Only a fact that is not first on its line may wrap. One too wide for a whole line stays
    // where it is and is cut, instead of leaving an empty line above it.
    if (x > inner.left() && x + wanted > inner.right()) {
      x = inner.left();
      y += factHeight + 2;
    }
    const double room = std::max(0.0, inner.right() - x - 16);
    const QString text = smallMetrics.elidedText(fact.text, Qt::ElideRight, room);
    card.icons.push_back({fact.icon, KitIcon::None, QRectF(x, y + 2, 14, 14), factColor});
    orderCardText(card, text, QPointF(x + 16, orderCardLineTop(y, factHeight, smallMetrics)),
                  kSmallFont, factColor);
    // Advances by the cut text's width, not the wanted one, plus a gap of 14: a text 50 wide moves
    // x by 80.
    x += 16 + smallMetrics.horizontalAdvance(text) + 14;
  }

  // Chips at the bottom left.
  double chipX = inner.left();
  const double chipY = inner.bottom() - kOrderChipHeight;
  for (const Chip& chip : orderCardChips(order)) {
    const QRectF rect(chipX, chipY, orderCardChipWidth(chip.label), kOrderChipHeight);
    card.chips.push_back({chip, rect});
    // After the last chip, chipX stays 6 past its right edge; the dates take their left limit from
    // it.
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
  // Counts up from the bottom edge so that the last line always ends on it. With a content bottom
  // of 174, three lines start at 174 - 51 = 123.
  double lineY = inner.bottom() - kOrderDateLine * double(lines.size());
  // The limit holds for each date line, including those that sit higher than the chips.
  const double datesLeft = chipX + 4;
  for (const DateLine& line : lines) {
    const int font = line.bold ? kSmallBold : kSmallFont;
    const QFontMetricsF metrics(orderCardFont(font));
    const double room = std::max(0.0, inner.right() - datesLeft - 16);
    // Cut from the left, so that the end of the line survives, which for a deletion is how long
    // ago it was.
    const QString text = metrics.elidedText(line.text, Qt::ElideLeft, room);
    // Right-aligned by measuring the cut text; the icon then goes 16 to its left, room already set
    // aside above.
    const double textX = inner.right() - metrics.horizontalAdvance(text);
    card.icons.push_back(
        {line.icon, line.kit, QRectF(textX - 16, lineY + 1.5, 14, 14), line.color});
    orderCardText(card, text, QPointF(textX, orderCardLineTop(lineY, kOrderDateLine, metrics)),
                  font, line.color);
    lineY += kOrderDateLine;
  }
  return out;
}

// Lays the card out anew at each call; a grid goes through ReportOrderCardLayouts instead.
void ReportCardListOrders::paint(QPainter& painter, const QRectF& box, const Order& order,
                                 const Clock& clock, qreal dpr) {
  paint(painter, box, *prepare(order, box.size(), clock), dpr);
}

// `box` must have the size the card was prepared for: the frame follows the box, but texts, icons
// and chips follow the layout. The painter's font, pen and antialiasing hint are left changed.
void ReportCardListOrders::paint(QPainter& painter, const QRectF& box, const Prepared& prepared,
                                 qreal dpr) {
  const KitTheme& theme = KitTheme::current();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF at = box.topLeft();
  const QRectF card = orderCardInner(box);
  const QRectF inner =
      card.adjusted(kOrderCardPadding, kOrderCardPadding, -kOrderCardPadding, -kOrderCardPadding);
  const double iconBox = 38;
  const QRectF square(inner.left(), inner.top(), iconBox, iconBox);
  const double dividerY = inner.top() + iconBox + 7;

  // The frame, the same for every card of a size: the outlined card and
  // the divider under the header (one picture however many types show, so
  // a large one stays cached); then the type's tinted square and icon.
  const QString frameKey =
      QStringLiteral("reportOrderCard/frame/%1x%2/%3/%4/%5")
          .arg(card.width())
          .arg(card.height())
          .arg(dpr)
          .arg(orderCardColorKey(theme.surface), orderCardColorKey(theme.outline));
  const QPointF origin = card.topLeft();
  // The lambda draws in the target's coordinates, and translate(-origin) brings the card's corner
  // to the picture's (0, 0). The picture thus depends on the card's size and not on its place,
  // which lets cards at different positions share it.
  painter.drawPixmap(origin, orderCardCached(frameKey, card.size(), dpr, [&](QPainter& frame) {
                       frame.translate(-origin);
                       frame.setPen(QPen(QColor::fromRgba(0xFFE3E5EA), 1));
                       frame.setBrush(theme.surface);
                       // A pen 1 wide is centred on its path, so the half-pixel inset keeps the
                       // outline inside the picture.
                       frame.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kOrderCardRadius,
                                             kOrderCardRadius);
                       frame.fillRect(QRectF(inner.left(), dividerY, inner.width(), 1),
                                      theme.outline.lighter(160));
                     }));
  // The key leaves out the size, as the square is always 38; it would have to be added if that
  // came to vary.
  const QString squareKey = QStringLiteral("reportOrderCard/type/%1/%2/%3")
                                .arg(prepared.typeIcon, orderCardColorKey(theme.primary))
                                .arg(dpr);
  painter.drawPixmap(
      square.topLeft(), orderCardCached(squareKey, square.size(), dpr, [&](QPainter& tile) {
        const QRectF local(QPointF(0, 0), square.size());
        tile.setPen(Qt::NoPen);
        tile.setBrush(orderCardTint(theme.primary, 0.15));
        tile.drawRoundedRect(local, 8, 8);
        const double iconSize = 22;
        // Centred: (38 - 22) / 2 leaves 8 on each side.
        tile.drawPixmap(
            QPointF(local.center().x() - iconSize / 2, local.center().y() - iconSize / 2),
            orderCardIcon(prepared.typeIcon, iconSize, theme.primary, dpr));
      }));

  for (const Prepared::Text& text : prepared.texts) {
    painter.setFont(orderCardFont(text.font));
    painter.setPen(text.color);
    painter.drawStaticText(at + text.at, text.text);
  }
  for (const Prepared::Icon& icon : prepared.icons) {
    const QRectF rect = icon.rect.translated(at);
    if (icon.kit != KitIcon::None) {
      // No size in this key either: prepare() places its icons at 14 x 14.
      const QString key = QStringLiteral("reportOrderCard/kit/%1/%2/%3")
                              .arg(int(icon.kit))
                              .arg(orderCardColorKey(icon.color))
                              .arg(dpr);
      painter.drawPixmap(rect.topLeft(), orderCardCached(key, rect.size(), dpr, [&](QPainter& p) {
                           paintKitIcon(p, icon.kit, QRectF(QPointF(0, 0), rect.size()),
                                        icon.color);
                         }));
    } else {
      painter.drawPixmap(rect.topLeft(), orderCardIcon(icon.name, rect.width(), icon.color, dpr));
    }
  }
  for (const Prepared::PlacedChip& placed : prepared.chips) {
    const Chip& chip = placed.chip;
    const QRectF rect = placed.rect.translated(at);
    // The label settles the chip's width and the height is fixed, so label, colour and ratio are
    // enough to identify the picture.
    const QString key = QStringLiteral("reportOrderCard/chip/%1/%2/%3")
                            .arg(chip.label, orderCardColorKey(chip.color))
                            .arg(dpr);
    painter.drawPixmap(rect.topLeft(), orderCardCached(key, rect.size(), dpr, [&](QPainter& cell) {
                         const QRectF local(QPointF(0, 0), rect.size());
                         cell.setPen(QPen(chip.color, 1));
                         cell.setBrush(orderCardTint(chip.color, 0.15));
                         // The radius is more than half the chip's height, which rounds its ends
                         // fully.
                         cell.drawRoundedRect(local.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
                         cell.setFont(orderCardFont(kChipFont));
                         cell.setPen(chip.color);
                         cell.drawText(local, Qt::AlignCenter, chip.label);
                       }));
  }
}

// A size change moves and recuts the texts, and a new day can turn "hoje" into "ontem". The order
// itself is not compared: the grid signals changed rows through its generation.
bool ReportCardListOrders::fits(const Prepared& prepared, const QSizeF& size, const Clock& clock) {
  return prepared.size == size && prepared.day == nowFrom(clock).toLocalTime().date();
}

void ReportOrderCardLayouts::paint(QPainter& painter, const QRectF& box, int index,
                                   const Order& order, quint64 generation, const Clock& clock,
                                   qreal dpr) {
  // After the rows are replaced, an index may stand for another order, so none of the old layouts
  // can be kept.
  if (generation != generation_) {
    cards_.clear();
    generation_ = generation;
  }
  auto found = cards_.find(index);
  if (found == cards_.end() || !ReportCardListOrders::fits(*found->second, box.size(), clock)) {
    // A few screens' worth kept: beyond, start again (a scroll back lays
    // its cards out anew).
    if (cards_.size() >= kKept) cards_.clear();
    // insert_or_assign also replaces a layout of the wrong size or day under the same index.
    // `found` must be set again, as clearing the map invalidates it.
    found = cards_.insert_or_assign(index, ReportCardListOrders::prepare(order, box.size(), clock))
                .first;
  }
  ReportCardListOrders::paint(painter, box, *found->second, dpr);
}

// `feedback` is not owned, and is used only when `onTap` is empty.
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
  // Without this flag layouts would not ask heightForWidth(), which keeps the card twice as wide
  // as high.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// A given callback replaces the opening of the order view; the two never both run.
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
  // Releasing outside the card cancels the tap. tap() comes last, so this handler does not touch
  // the card after the callback has run.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

// Without a Feedback there is no way to open a route, so the call does nothing. Otherwise it
// returns without waiting for the order view to close, and only the id is handed on.
void openReportOrder(Feedback* feedback, const Order& order) {
  if (!feedback) return;
  fireAndForget(openReportOrderTask(feedback, order.id));
}

}  // namespace zunaro
