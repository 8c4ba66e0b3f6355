/*
 * Paints one movement of a prepaid balance as a card whose height depends on its width. The
 * constructor turns the movement into finished strings, an accent colour and an icon name, and the
 * row then works from those copies. placed() breaks the texts into lines and sets their rectangles
 * for a given width; heightForWidth(), toolTipAt() and paintRow() share its result, so the height
 * reported to the list agrees with what is drawn. The tap callback decides whether there is a
 * target at all and whether an order link can show.
 */
#include "widgets/clients/prepaid_movement_tile.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

const QColor kMovementGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kMovementRed = QColor::fromRgba(0xFFD32F2F);
const QColor kMovementGrey = QColor::fromRgba(0xFF6B6B6B);
const QColor kMovementInk = QColor::fromRgba(0xFF232323);
const QColor kMovementBorder = QColor::fromRgba(0xFFE2E5EA);
constexpr int kMovementPadX = 14;
constexpr int kMovementPadY = 10;
constexpr int kMovementSpacing = 12;
constexpr int kMovementLineSpacing = 2;
constexpr int kMovementIcon = 26;
constexpr int kMovementLinkIcon = 14;
constexpr int kMovementLinkGap = 4;

// The texts' looks: pixel size and weight.
struct MovementFont {
  int size;
  int weight;
};
constexpr MovementFont kTypeFont{15, 600};
constexpr MovementFont kDetailFont{13, 400};
constexpr MovementFont kLinkFont{13, 600};
constexpr MovementFont kValueFont{16, 700};
constexpr MovementFont kBalanceFont{12, 400};

QFont movementFont(MovementFont look) {
  return KitPainting::font(look.size, look.weight);
}

}  // namespace

// A text of the middle column broken into the lines it shows.
struct MovementLines {
  QStringList lines;
  QRect rect;
  // Lines were left out (the last one shown ends in an ellipsis).
  bool cut{false};
};

// The layout for one width. A rectangle left at its default is empty, which is how paintRow()
// knows that the row has no details, observations or link.
struct PrepaidMovementTile::Placed {
  int width{-1};
  int height{0};
  QRect icon;
  MovementLines type;
  MovementLines details;
  MovementLines observations;
  QRect link;
  QRect value;
  QRect balance;
};

namespace {

// `text` wrapped at word boundaries (anywhere in a word longer than the
// line) to `width`, at most `maxLines` lines when above 0, the last of them
// ending in an ellipsis when more were left.
MovementLines wrapMovementText(const QString& text, MovementFont look, int width, int maxLines) {
  MovementLines out;
  const QFont font = movementFont(look);
  const QFontMetrics metrics(font);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // With maxLines 2 the first line is added whole below; on the second pass lines.size() is 1,
    // so everything from that line's start is elided into one line and the loop ends. With 0 the
    // test never holds and the text runs to its end.
    if (maxLines > 0 && out.lines.size() == maxLines - 1) {
      // The last line shown: what is left, cut to the width.
      const QString rest = text.mid(line.textStart());
      const QString shown = metrics.elidedText(rest.simplified(), Qt::ElideRight, width);
      // Compared after simplified(), so that collapsed spaces alone do not count as a cut and
      // bring up a tooltip.
      out.cut = shown != rest.simplified();
      out.lines << shown;
      break;
    }
    out.lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  if (out.lines.isEmpty()) out.lines << QString();
  out.rect = QRect(0, 0, width, metrics.lineSpacing() * int(out.lines.size()));
  return out;
}

}  // namespace

// The enum's value is the index. The array takes its length from the enum's table, so a member
// added without an icon still compiles and leaves a null entry at the end: add the icon at the
// member's own position.
QString PrepaidMovementTile::iconFor(PrepaidMovementTypeEnum type) {
  // In the order of the type's members.
  static constexpr std::array<const char*, kPrepaidMovementTypeEnumTable.size()> kIcons{
      "add", "shopping_bag", "remove", "history", "receipt"};
  return QString::fromLatin1(kIcons[static_cast<std::size_t>(type)]);
}

// The sign comes from the credit flag alone, not from the sign of the value.
QString PrepaidMovementTile::signedValue(const ClientPrepaidMovement& movement) {
  return (movement.isCredit ? QStringLiteral("+") : QStringLiteral("-")) +
         CurrencyInputMask::formatDouble(movement.value);
}

// A missing or empty part is skipped before joining, so a movement without a method reads "user ·
// date" with no stray separator. The date is converted to local time before it is formatted.
QString PrepaidMovementTile::details(const ClientPrepaidMovement& movement) {
  QStringList parts;
  if (movement.paymentMethod && !movement.paymentMethod->name.isEmpty()) {
    parts << movement.paymentMethod->name;
  }
  if (movement.user && !movement.user->name.isEmpty()) parts << movement.user->name;
  if (movement.eventDate && movement.eventDate->isValid()) {
    parts << movement.eventDate->toLocalTime().toString(QStringLiteral("dd/MM/yy HH:mm"));
  }
  return parts.join(QStringLiteral(" · "));
}

// The strings are made here once and no method changes them later, which is why placed() can keep
// a layout by width alone.
PrepaidMovementTile::PrepaidMovementTile(const ClientPrepaidMovement& movement,
                                         std::function<void()> onTap, QWidget* parent)
    : PaintedRow(0, parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("prepaidMovementTile"));
  // The height follows the wrapped texts at the width the list gives.
  setHeightFollowsWidth();
  accent_ = movement.isCredit ? kMovementGreen : kMovementRed;
  iconName_ = iconFor(movement.type);
  type_ = PrepaidMovementTypeEnumNames::getName(movement.type).value_or(QString());
  details_ = details(movement);
  if (movement.observations && !movement.observations->trimmed().isEmpty()) {
    observations_ = *movement.observations;
  }
  if (movement.hasOrder() && onTap_) orderLink_ = Translations::tr(QStringLiteral("ver_pedido"));
  value_ = signedValue(movement);
  balance_ = Translations::tr(QStringLiteral("saldo")) + u' ' +
             CurrencyInputMask::formatDouble(movement.balanceAfter);
  setAccessibleName(type_ + QStringLiteral(", ") + value_);
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    // May leave the screen: nothing touches the row after.
    connect(this, &PaintedRow::activated, this, [this](int) { onTap_(); });
  }
  // targets() reads the callback, the link text and the accessible name, so all three are set
  // before this call.
  refreshTargets();
}

// Defined here, where Placed is complete: the unique_ptr cannot delete it from the header, which
// only declares it.
PrepaidMovementTile::~PrepaidMovementTile() = default;

// Lays the row out for a width and keeps the last result. The reference holds until a call with
// another width replaces the object, so do not keep it across such a call.
const PrepaidMovementTile::Placed& PrepaidMovementTile::placed(int width) const {
  if (placed_ && placed_->width == width) return *placed_;
  auto out = std::make_unique<Placed>();
  out->width = width;
  const int top = kMovementPadY;
  const int left = kMovementPadX + kMovementIcon + kMovementSpacing;
  out->icon = QRect(kMovementPadX, top, kMovementIcon, kMovementIcon);

  // The right column at its own width, its texts on one line each.
  const QFontMetrics valueMetrics(movementFont(kValueFont));
  const QFontMetrics balanceMetrics(movementFont(kBalanceFont));
  const int rightWidth =
      std::max(valueMetrics.horizontalAdvance(value_), balanceMetrics.horizontalAdvance(balance_)) +
      1;
  const int rightLeft = width - kMovementPadX - rightWidth;
  out->value = QRect(rightLeft, top, rightWidth, valueMetrics.height());
  out->balance = QRect(rightLeft, out->value.bottom() + 1 + kMovementLineSpacing, rightWidth,
                       balanceMetrics.height());

  // The middle column takes the rest.
  const int column = std::max(1, rightLeft - kMovementSpacing - left);
  int y = top;
  // Places a text at y and moves y below it, so the order of the calls is the order on the card
  // and a skipped text leaves no gap.
  const auto put = [&](MovementLines& lines, const QString& text, MovementFont look, int maxLines) {
    lines = wrapMovementText(text, look, column, maxLines);
    lines.rect.moveTopLeft(QPoint(left, y));
    y += lines.rect.height() + kMovementLineSpacing;
  };
  put(out->type, type_, kTypeFont, 0);
  if (!details_.isEmpty()) put(out->details, details_, kDetailFont, 2);
  if (!observations_.isEmpty()) put(out->observations, observations_, kDetailFont, 3);
  if (!orderLink_.isEmpty()) {
    const QFontMetrics linkMetrics(movementFont(kLinkFont));
    const int linkWidth = std::min(column, kMovementLinkIcon + kMovementLinkGap +
                                               linkMetrics.horizontalAdvance(orderLink_) + 1);
    out->link = QRect(left, y, linkWidth, std::max(linkMetrics.height(), kMovementLinkIcon));
    y += out->link.height() + kMovementLineSpacing;
  }
  // y stands one spacing below the last item, which is taken off here. The lowest of the three
  // columns decides: the icon alone ends at 10 + 26 = 36, so the row is at least 46 high.
  const int middleBottom = y - kMovementLineSpacing;
  const int bottom = std::max({middleBottom, out->balance.bottom() + 1, out->icon.bottom() + 1});
  out->height = bottom + kMovementPadY;
  placed_ = std::move(out);
  return *placed_;
}

// One target over the whole card, or none without a callback. It is named by the order link when
// there is one, else by the type and the value.
QList<PaintedRow::Target> PrepaidMovementTile::targets() const {
  if (!onTap_) return {};
  const QString name = orderLink_.isEmpty() ? accessibleName() : orderLink_;
  return {Target{rect(), name, true, {}}};
}

double PrepaidMovementTile::focusRadius(int) const {
  return 9;
}

int PrepaidMovementTile::heightForWidth(int width) const {
  return placed(width).height;
}

QString PrepaidMovementTile::toolTipAt(const QPoint& pos) const {
  const Placed& at = placed(width());
  // A text cut short shows whole over itself.
  if (at.details.cut && at.details.rect.contains(pos)) return details_;
  if (at.observations.cut && at.observations.rect.contains(pos)) return observations_;
  return PaintedRow::toolTipAt(pos);
}

void PrepaidMovementTile::paintRow(QPainter& painter, const State&) {
  KitPainting::paintCard(painter, QRectF(rect()), 10, Qt::white, kMovementBorder);
  const Placed& at = placed(width());
  const qreal ratio = devicePixelRatioF();
  painter.drawPixmap(at.icon, KitPainting::tintedIcon(iconName_, kMovementIcon, accent_, ratio));

  const auto draw = [&painter](const MovementLines& lines, MovementFont look,
                               const QColor& colour) {
    if (lines.rect.isEmpty()) return;
    const QFont font = movementFont(look);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(colour);
    int y = lines.rect.top();
    for (const QString& line : lines.lines) {
      // Steps by the same line spacing that wrapMovementText() used for the height, so a text must
      // be drawn in the look it was wrapped in.
      painter.drawText(QRect(lines.rect.left(), y, lines.rect.width(), metrics.lineSpacing()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
      y += metrics.lineSpacing();
    }
  };
  draw(at.type, kTypeFont, kMovementInk);
  draw(at.details, kDetailFont, kMovementGrey);
  draw(at.observations, kDetailFont, kMovementGrey);
  if (!at.link.isEmpty()) {
    // The brand's colour as it is now.
    const QColor primary = KitTheme::current().primary;
    const QRect icon(at.link.left(), at.link.top() + (at.link.height() - kMovementLinkIcon) / 2,
                     kMovementLinkIcon, kMovementLinkIcon);
    painter.drawPixmap(icon, KitPainting::tintedIcon(QStringLiteral("receipt"), kMovementLinkIcon,
                                                     primary, ratio));
    painter.setFont(movementFont(kLinkFont));
    painter.setPen(primary);
    painter.drawText(at.link.adjusted(kMovementLinkIcon + kMovementLinkGap, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, orderLink_);
  }
  painter.setFont(movementFont(kValueFont));
  painter.setPen(accent_);
  painter.drawText(at.value, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, value_);
  painter.setFont(movementFont(kBalanceFont));
  painter.setPen(kMovementGrey);
  painter.drawText(at.balance, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, balance_);
}

}  // namespace zunaro
