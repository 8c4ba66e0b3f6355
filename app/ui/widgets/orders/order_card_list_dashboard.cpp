/*
 * Turns an order into a list of positioned, coloured elements to be drawn or hit-tested; nothing
 * is painted here. The layout derives a scale from the card's width, places the band along the
 * top, then fills the body with either a waiter call or an upper and a lower group of pieces.
 * CardColumn stacks such a group from height zero and moves it into place once its full height is
 * known. The environment supplies the session's settings and the colours, and the order's own
 * state decides which pieces and menu entries appear.
 */
#include "widgets/orders/order_card_list_dashboard.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// The values are 0xAARRGGBB, so the translucent ones must go through QColor::fromRgba: the
// QColor(QRgb) constructor ignores alpha and would make a fill such as 0x1F4CAF50 opaque.
constexpr QRgb kWaiterAmber = 0xE6FFD740;
constexpr QRgb kCleaningPurple = 0xD9673AB7;
constexpr QRgb kFreeFill = 0x1F4CAF50;
constexpr QRgb kFreeBorder = 0x594CAF50;
constexpr QRgb kFreeText = 0xFF388E3C;
constexpr QRgb kClosedGreen = 0xFF4CAF50;
constexpr QRgb kRetroactiveOrange = 0xFFFFAE71;
constexpr QRgb kNeutralText = 0xFF5F5F5F;
constexpr QRgb kChipGrey = 0xFFF1F1F3;

QString cardTypeIcon(OrderTypeEnum type) {
  switch (type) {
    case OrderTypeEnum::table:
      return QStringLiteral("order_table");
    case OrderTypeEnum::delivery:
      return QStringLiteral("order_delivery");
    case OrderTypeEnum::withdrawal:
      return QStringLiteral("order_bag");
    // Order types without a case of their own share the store icon.
    default:
      return QStringLiteral("order_store");
  }
}

QColor cardAlpha(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// The text cardWrapped into at most maxLines lines of `width`, the last one
// ending in an ellipsis when cut.
QString cardWrapped(const QString& text, const QFont& font, double width, int maxLines) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width has to be set before the line's start and length are read, because it decides how
    // much text the line takes.
    line.setLineWidth(width);
    // The last permitted line takes the whole remaining text rather than its own share, so that
    // eliding can tell whether something is cut. With maxLines 2, the second line starts where the
    // first one ended and runs to the end of the text.
    if (lines.size() == maxLines - 1) {
      const QString rest = text.mid(line.textStart()).simplified();
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

// A line of text in a group, with its icon (in the text's colour) when one is
// named and its pill when `fill` is valid.
OrderCardElement cardPiece(OrderCardPart part, QString text, double fontSize, int weight,
                           const QColor& color, const QString& icon = QString(),
                           const QColor& fill = QColor()) {
  OrderCardElement piece;
  piece.part = part;
  piece.text = std::move(text);
  piece.fontSize = fontSize;
  piece.weight = weight;
  piece.color = color;
  if (!icon.isEmpty()) {
    piece.icon = icon;
    piece.iconColor = color;
  }
  piece.fill = fill;
  return piece;
}

// Lays out the centred pieces of a group one under the other.
class CardColumn {
 public:
  // Pieces get rects relative to the group's top until place is called, so height can be read
  // first to decide where the group goes. The layout is held by reference and must outlive the
  // column.
  CardColumn(OrderCardLayout& layout, double left, double width, double scale)
      : layout_(layout), left_(left), width_(width), scale_(scale) {}

  // A chip: icon and one line of text in a pill, centred.
  void chip(OrderCardElement element, double gapBefore) {
    const QFont font = KitPainting::font(element.fontSize, element.weight);
    const QFontMetricsF metrics(font);
    const double iconSize = element.icon.isEmpty() ? 0 : element.fontSize + 2;
    const double padX = element.fill.isValid() ? 8 * scale_ : 0;
    const double padY = element.fill.isValid() ? 3 * scale_ : 0;
    // What is left for the text after the pill's padding and the icon. At scale 1 and width 154, a
    // filled chip without an icon has 154 - 2 * 8 = 138 for its text.
    const double room = width_ - 2 * padX - (iconSize > 0 ? iconSize + 4 : 0);
    element.text = metrics.elidedText(element.text, Qt::ElideRight, std::max(10.0, room));
    const double textWidth = metrics.horizontalAdvance(element.text);
    const double w =
        std::min(width_, textWidth + 2 * padX + (iconSize > 0 ? iconSize + 4 * scale_ : 0));
    const double h = std::max(metrics.height(), iconSize) + 2 * padY;
    add(element, w, h, gapBefore);
  }

  // Wrapped text, centred.
  void text(OrderCardElement element, int maxLines, double gapBefore) {
    const QFont font = KitPainting::font(element.fontSize, element.weight);
    element.text = cardWrapped(element.text, font, width_, maxLines);
    // The wrapped text carries its line breaks, so counting them gives the height; an empty text
    // still takes one line.
    const int lines = static_cast<int>(element.text.count(QLatin1Char('\n'))) + 1;
    const double h = QFontMetricsF(font).lineSpacing() * lines;
    add(element, width_, h, gapBefore);
  }

  double height() const { return height_; }

  // Moves the group so that it starts at `top`.
  void place(double top) {
    // This shifts the rects instead of setting them, so it must run once, after the last piece is
    // added; a second call would move the group again.
    for (std::size_t i : added_) layout_.elements[i].rect.translate(0, top);
  }

 private:
  void add(OrderCardElement element, double w, double h, double gapBefore) {
    // The gap belongs between pieces: the first one starts at height zero and ignores its
    // gapBefore.
    if (height_ > 0) height_ += gapBefore;
    element.rect = QRectF(left_ + (width_ - w) / 2, height_, w, h);
    height_ += h;
    // Indices are kept rather than pointers, since the push_back below may reallocate the vector
    // and two columns can add to the same layout.
    added_.push_back(layout_.elements.size());
    layout_.elements.push_back(std::move(element));
  }

  OrderCardLayout& layout_;
  double left_;
  double width_;
  double scale_;
  double height_{0};
  std::vector<std::size_t> added_;
};

}  // namespace

namespace {

void takeBrandColours(OrderCardEnvironment& env) {
  const KitTheme& theme = KitTheme::current();
  const ThemePalette& palette = theme.palette;
  env.primary = theme.primary;
  env.outline = theme.outline;
  env.surface = theme.surface;
  // A palette without a valid tone leaves the one env already has.
  if (palette.l10.isValid()) env.tone10 = palette.l10;
  if (palette.l50.isValid()) env.tone50 = palette.l50;
}

}  // namespace

OrderCardEnvironment OrderCardEnvironment::fromSession(const AuthProvider* auth) {
  OrderCardEnvironment env;
  // Makes layout read the theme again for each card, so the colours taken here don't go stale when
  // the theme changes.
  env.followBrand = true;
  takeBrandColours(env);
  env.authAvailable = auth != nullptr;
  if (auth) {
    // These settings are read once, so a change in the session's configuration needs a new
    // environment to show on the cards.
    const Configuration& configuration = auth->user().company.configuration;
    env.showClientInDashboardCard = configuration.showClientInDashboardCard;
    env.showPermanenceTime = configuration.showPermanenceTime;
    env.notifyUndeliveredOrders = configuration.notifyUndeliveredOrders;
    // The permission is looked up at each call, through the raw session pointer, so the session
    // must outlive the environment and its copies. Without a session the function is not set here.
    env.hasPermission = [auth](const QString& alias) { return auth->hasAdminPermission(alias); };
  }
  return env;
}

// Returns the first match or null. The pointer goes into the elements vector and is invalid once
// that vector grows or the layout is gone.
const OrderCardElement* OrderCardLayout::find(OrderCardPart part) const {
  for (const OrderCardElement& element : elements) {
    if (element.part == part) return &element;
  }
  return nullptr;
}

QStringList OrderCardLayout::texts() const {
  // Texts keep the order in which the elements were added, with their elided and wrapped form;
  // elements without text, such as the band, are skipped.
  QStringList result;
  for (const OrderCardElement& element : elements) {
    if (!element.text.isEmpty()) result << element.text;
  }
  return result;
}

QColor OrderCardListDashboard::statusColor(const Order& order, const OrderCardEnvironment& env) {
  return order.resolveColor(env.notifyUndelivered());
}

bool OrderCardListDashboard::isFreeTable(const Order& order) {
  // A table that is not open counts as free, and layout then shows the free chip in place of the
  // value and the date.
  return order.orderType == OrderTypeEnum::table && !order.isOpen;
}

bool OrderCardListDashboard::showsMenuButton(const Order& order, bool hasMenuCallback) {
  // Layout adds the button's element under this condition, and hitTest looks for that element, so
  // a card without a button can't report a hit on it.
  return hasMenuCallback && order.canChange();
}

std::vector<OrderCardMenuEntry> OrderCardListDashboard::menuEntries(
    const Order& order, const std::function<bool(const QString&)>& hasPermission) {
  const auto holds = [&hasPermission](const char* alias) {
    // An unset permission function denies whatever is asked of it.
    return hasPermission && hasPermission(QString::fromUtf8(alias));
  };
  const bool onlineMenu = order.origin == QStringLiteral("online_menu");
  const bool table = order.orderType == OrderTypeEnum::table;
  const bool mayDelete = holds("delete_order");
  std::vector<OrderCardMenuEntry> entries;
  // Orders from the online menu are cancelled rather than deleted, and an archived one offers
  // neither.
  if (mayDelete && onlineMenu && !order.archived) {
    entries.push_back(
        {QStringLiteral("inactivate"), QStringLiteral("cancelar"), QStringLiteral("cancel")});
  }
  // Deleting a table takes both permissions. With delete_order but not set_fixed_table, a table
  // that didn't come from the online menu gets no entries, since the update below needs
  // set_fixed_table for tables too.
  if (!onlineMenu && mayDelete && (!table || holds("set_fixed_table"))) {
    entries.push_back(
        {QStringLiteral("delete"), QStringLiteral("excluir"), QStringLiteral("delete")});
  }
  if (!table || holds("set_fixed_table")) {
    entries.push_back(
        {QStringLiteral("update"), QStringLiteral("alterar"), QStringLiteral("edit")});
  }
  return entries;
}

QString OrderCardListDashboard::stayText(const QDateTime& start, const QDateTime& now) {
  const QString separator = QLatin1Char(' ') + Translations::tr("conjuncao_e") + QLatin1Char(' ');
  return DateUtilsApp::getDayHourMinuteDifference(start, now, separator);
}

QString OrderCardListDashboard::shortDateTime(const QDateTime& value) {
  // An invalid date gives an empty text; a row built from it still stands on the card with just
  // its icon.
  if (!value.isValid()) return QString();
  return value.toLocalTime().toString(QStringLiteral("dd/MM HH:mm"));
}

bool OrderCardListDashboard::animates(const Order& order) {
  // True exactly when layout places the pending badge: a pending waiter call takes over the body
  // and leaves the badge out.
  return !order.waiterCallPending && order.isOnlineMenuPending();
}

OrderCardLayout OrderCardListDashboard::layout(const Order& order,
                                               const OrderCardEnvironment& given,
                                               const QRectF& rect, bool hasMenuCallback) {
  // The given environment is const, so brand colours are refreshed in a copy. Without followBrand
  // the caller's colours are used as they are and no copy is filled.
  OrderCardEnvironment current;
  if (given.followBrand) {
    current = given;
    takeBrandColours(current);
  }
  const OrderCardEnvironment& env = given.followBrand ? current : given;
  OrderCardLayout out;
  out.rect = rect;
  out.bandColor = statusColor(order, env);
  // Sizes are designed for a card 170 wide. A width of 150 gives about 0.88, while below 136 the
  // scale stays at 0.8 and above 221 at 1.3.
  const double s = std::clamp(rect.width() / 170.0, 0.8, 1.3);
  out.scale = s;
  out.radius = 10 * s;
  const double pad = 8 * s;
  // The band never gets lower than 35: at scale 1 the scaled height of 34 loses to it, at 1.3 the
  // band is 44.2 high.
  const double bandHeight = std::max(35.0, 34 * s);
  const QRectF band(rect.left(), rect.top(), rect.width(), bandHeight);
  const QColor white(Qt::white);

  {
    OrderCardElement e;
    e.part = OrderCardPart::Band;
    e.rect = band;
    e.color = out.bandColor;
    out.elements.push_back(e);
  }
  const double tile = 24 * s;
  {
    OrderCardElement e;
    e.part = OrderCardPart::TypeIcon;
    e.rect = QRectF(band.left() + pad, band.center().y() - tile / 2, tile, tile);
    e.icon = cardTypeIcon(order.orderType);
    e.iconColor = white;
    e.fill = QColor::fromRgba(0x40000000);
    out.elements.push_back(e);
  }
  const double menuWidth = 28 * s;
  const bool menu = showsMenuButton(order, hasMenuCallback);
  if (menu) {
    OrderCardElement e;
    e.part = OrderCardPart::MenuButton;
    // The rect spans the band's full height because hitTest uses it as the clickable area, not
    // just as the icon's place.
    e.rect = QRectF(band.right() - menuWidth - pad / 2, band.top(), menuWidth, band.height());
    e.icon = QStringLiteral("more_vert");
    e.iconColor = white;
    e.text.clear();
    out.elements.push_back(e);
  }
  {
    // Centred on the band, kept clear of the tile and the button's space
    // (which stays empty without a button, so labels line up across cards).
    OrderCardElement e;
    e.part = OrderCardPart::TypeLabel;
    // The same margin is taken on both sides, sized by the wider neighbour. At scale 1 it is 8 +
    // 28 + 4 = 40, which leaves 90 of a 170 wide card for the label.
    const double side = pad + std::max(tile, menuWidth) + 4 * s;
    e.rect = QRectF(band.left() + side, band.top(), band.width() - 2 * side, band.height());
    e.fontSize = 12.5 * s;
    e.weight = 600;
    e.color = white;
    e.text = QFontMetricsF(KitPainting::font(e.fontSize, e.weight))
                 .elidedText(order.resolveDescriptionType(), Qt::ElideRight, e.rect.width());
    out.elements.push_back(e);
  }

  const QRectF body(rect.left(), band.bottom(), rect.width(), rect.bottom() - band.bottom());
  const double inner = body.width() - 2 * pad;

  if (order.waiterCallPending) {
    OrderCardElement panel;
    panel.part = OrderCardPart::WaiterPanel;
    panel.rect = body;
    panel.color = QColor::fromRgba(kWaiterAmber);
    panel.icon = QStringLiteral("bell");
    panel.iconColor = Qt::black;
    out.elements.push_back(panel);
    // The panel is remembered by index because the texts added next may reallocate the vector; its
    // icon rect is filled in once their height is known.
    const std::size_t panelIndex = out.elements.size() - 1;
    CardColumn column(out, body.left() + pad, inner, s);
    const double bell = 24 * s;
    column.text(cardPiece(OrderCardPart::WaiterName, order.name, 13.5 * s, 700, Qt::black), 2, 0);
    const QColor waiterText = QColor::fromRgba(0xFF2B2B2B);
    column.text(cardPiece(OrderCardPart::WaiterText, Translations::tr("solicitado_atendimento"),
                          11 * s, 500, waiterText),
                2, 3 * s);
    if (order.waiterCallCreatedAt) {
      column.text(cardPiece(OrderCardPart::WaiterTime, shortDateTime(*order.waiterCallCreatedAt),
                            11 * s, 600, waiterText),
                  1, 3 * s);
    }
    // The bell stands centred above the texts.
    const double total = bell + 4 * s + column.height();
    // With a body 130 high, a bell of 24, a gap of 4 and texts of 70, the total is 98 and the bell
    // starts 16 below the band. Taller contents start at the padding instead of sliding up under
    // the band.
    const double top = body.top() + std::max(pad, (body.height() - total) / 2);
    out.elements[panelIndex].iconRect = QRectF(body.center().x() - bell / 2, top, bell, bell);
    column.place(top + bell + 4 * s);
  } else {
    // Upper group: who the order is for and what waits on it.
    CardColumn upper(out, body.left() + pad, inner, s);
    // With the client setting on, the name gives up its third line to make room for the chip, even
    // when this order shows none.
    upper.text(
        cardPiece(OrderCardPart::Name, order.name, 14 * s, 700, QColor::fromRgba(kit::kTextColor)),
        env.showClientInDashboardCard ? 2 : 3, 0);
    // A pending online order leaves out its client chip, and the badge below stands there instead.
    if (env.showClientInDashboardCard && order.client && !order.isOnlineMenuPending()) {
      upper.chip(cardPiece(OrderCardPart::ClientChip, order.client->name, 11 * s, 500,
                           QColor::fromRgba(kNeutralText), QString(), QColor::fromRgba(kChipGrey)),
                 4 * s);
    }
    if (order.isOnlineMenuPending()) {
      upper.chip(cardPiece(OrderCardPart::PendingBadge, Translations::tr("pendente"), 11 * s, 600,
                           env.surface, QStringLiteral("pending"), env.outline),
                 5 * s);
    }
    if (order.needsCleaning && order.orderType == OrderTypeEnum::table) {
      upper.chip(
          cardPiece(OrderCardPart::CleaningChip, Translations::tr("limpar"), 11 * s, 600,
                    env.surface, QStringLiteral("cleaning"), QColor::fromRgba(kCleaningPurple)),
          5 * s);
    }

    // Lower group: money and times.
    CardColumn lower(out, body.left() + pad, inner, s);
    const bool freeTable = isFreeTable(order);
    if (freeTable) {
      OrderCardElement chip =
          cardPiece(OrderCardPart::FreeChip, Translations::tr("livre"), 12 * s, 600,
                    QColor::fromRgba(kFreeText), QStringLiteral("calendar_check"),
                    QColor::fromRgba(kFreeFill));
      chip.border = QColor::fromRgba(kFreeBorder);
      lower.chip(chip, 0);
    } else {
      const double total = order.total();
      // The check mark means fully paid: a total of 50 with nothing pending gets it, while an
      // order with a total of zero does not, although nothing is pending there either.
      lower.chip(
          cardPiece(OrderCardPart::ValueChip,
                    (order.pendingTotal() <= 0 && total > 0 ? QStringLiteral("✅ ") : QString()) +
                        CurrencyInputMask::formatDouble(total),
                    13 * s, 700, env.tone10, QString(), cardAlpha(env.primary, 0.10)),
          0);
      const bool retroactive = order.isRetroactive();
      lower.chip(
          cardPiece(OrderCardPart::EventRow, shortDateTime(order.eventDate), 11 * s,
                    retroactive ? 700 : 500,
                    retroactive ? QColor::fromRgba(kRetroactiveOrange) : QColor(kNeutralText),
                    retroactive ? QStringLiteral("history") : QStringLiteral("calendar")),
          4 * s);
    }
    // A close date wins over the length of stay and is shown on a free table as well. The stay is
    // computed from the clock at layout time, so it advances when the card is laid out again.
    if (order.closeDate) {
      lower.chip(cardPiece(OrderCardPart::CloseRow, shortDateTime(*order.closeDate), 11 * s, 600,
                           QColor::fromRgba(kClosedGreen), QStringLiteral("check_circle")),
                 3 * s);
    } else if (env.showPermanenceTime && order.origin != QStringLiteral("online_menu") &&
               !freeTable) {
      lower.chip(cardPiece(OrderCardPart::StayChip, stayText(order.eventDate, nowFrom(env.clock)),
                           11 * s, 500, QColor::fromRgba(kNeutralText), QStringLiteral("pending"),
                           QColor::fromRgba(kChipGrey)),
                 4 * s);
    }

    // The lower group sits on the bottom edge; the upper one is centred in
    // what is left above it.
    const double lowerTop = body.bottom() - pad - lower.height();
    lower.place(lowerTop);
    // With a body 130 high, padding 8 and a lower group of 60, the lower group starts at 62 and
    // the room above is 54. An upper group of 34 then starts at 8 + 10 = 18. The max keeps a group
    // taller than the room from moving up into the band.
    const double room = lowerTop - body.top() - pad;
    upper.place(body.top() + pad + std::max(0.0, (room - upper.height()) / 2));
  }

  // Selection applies to both kinds of body and is added last, so its border follows the other
  // elements in the list.
  if (order.isSelected) {
    OrderCardElement e;
    e.part = OrderCardPart::SelectionBorder;
    e.rect = rect;
    e.color = env.tone50;
    out.elements.push_back(e);
  }
  return out;
}

OrderCardHit OrderCardListDashboard::hitTest(const OrderCardLayout& layout, const QPointF& point) {
  // The button is tested first because it lies inside the card and reaches into the rounded
  // corner, where the shape test below would miss it.
  if (const OrderCardElement* menu = layout.find(OrderCardPart::MenuButton)) {
    if (menu->rect.contains(point)) return OrderCardHit::MenuButton;
  }
  // Testing the rounded outline rather than the rect makes the cut-off corners count as outside
  // the card.
  QPainterPath shape;
  shape.addRoundedRect(layout.rect, layout.radius, layout.radius);
  return shape.contains(point) ? OrderCardHit::Card : OrderCardHit::None;
}

}  // namespace zunaro
