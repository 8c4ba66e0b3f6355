/*
 * Lays out and paints one client row by hand, without child widgets for its parts. The constructor
 * turns the client's data into chips, badges and action names and fixes the row's height from
 * them. The geometry helpers then give the rectangles that painting, tooltips and targets share.
 * An activation arrives as an index into the list from targets(), so targets(), onActivated and
 * paintRow must agree on one order: the card, the tick if there is one, then the actions. The row
 * does not change the client itself: it emits a signal and leaves the rest to its holder.
 */
#include "widgets/clients/client_card_list.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

const QColor kInk = QColor::fromRgba(0xFF232323);
const QColor kGrey = QColor::fromRgba(0xFF6B6B6B);

// The card's measures: the margins and spacings of the row as laid out
// before it was painted, kept so the list looks as it did.
constexpr int kPadLeft = 14;
// Also used below the content: the constructor counts it twice in the row's height.
constexpr int kPadTop = 10;
constexpr int kPadRight = 10;
constexpr int kSpacing = 12;
constexpr int kCheckBox = 24;
constexpr int kTile = 38;
constexpr int kLineGap = 4;
constexpr int kChipIcon = 14;
// Limits the text alone. With the icon and its gap of 4 the widest chip is 14 + 4 + 220 = 238
// pixels.
constexpr int kChipTextWidth = 220;
constexpr int kBadgeIcon = 12;
constexpr int kActionSide = 28;
constexpr int kActionIcon = 20;
constexpr int kActionGap = 2;

// The fonts every row uses and their line heights, taken once.
struct RowFonts {
  // The heights below are computed from these fonts, and members are initialised in the order they
  // are declared, so the fonts must stay above them.
  QFont initial{KitPainting::font(16, 700)};
  QFont name{KitPainting::font(15, 700)};
  QFont chip{KitPainting::font(13, 400)};
  QFont badge{KitPainting::font(11, 600)};
  int nameHeight{QFontMetrics(name).height()};
  int chipHeight{std::max(kChipIcon, QFontMetrics(chip).height())};
  // The extra 4 leaves 2 pixels of pill above and below the centred text.
  int badgeHeight{std::max(kBadgeIcon, QFontMetrics(badge).height()) + 4};
};

const RowFonts& rowFonts() {
  // Built on the first call rather than at start-up, because Qt's fonts need the application
  // object to exist.
  static const RowFonts fonts;
  return fonts;
}

// Ties a name held in actions_ to its icon and to the translation key of its tooltip.
struct ActionLook {
  const char* action;
  const char* icon;
  const char* tooltip;
};

constexpr ActionLook kActionLooks[] = {
    {"view_credit", "money_off", "ver_fiado"}, {"view_prepaid", "wallet", "ver_pre_pago"},
    {"addresses", "location", "enderecos"},    {"update", "edit", "alterar"},
    {"delete", "delete", "excluir"},
};

// The width of the name, chips and badges: from `left` to the action
// buttons (or the card's padding without them).
int textWidth(int rowWidth, int left, int actions) {
  int right = rowWidth - kPadRight;
  // A row 600 wide with left = 64 and four actions: right = 590 - (4 * 28 + 3 * 2 + 12) = 460, so
  // the text gets 396 pixels. The first button starts at 472, one kSpacing further on.
  if (actions > 0) right -= actions * kActionSide + (actions - 1) * kActionGap + kSpacing;
  return std::max(0, right - left);
}

const ActionLook& actionLook(const QString& action) {
  for (const ActionLook& look : kActionLooks) {
    if (action == QLatin1String(look.action)) return look;
  }
  // An action missing from the table takes the look of its first entry, so a new action needs an
  // entry of its own.
  return kActionLooks[0];
}

}  // namespace

ClientCardList::ClientCardList(const Client& client, bool multiSelect, bool canManage,
                               bool canSeeCredit, QWidget* parent)
    : PaintedRow(0, parent), client_(client), multiSelect_(multiSelect) {
  setObjectName(QStringLiteral("clientCardList"));
  setAccessibleName(client.name);
  setCursor(Qt::PointingHandCursor);
  setHoverFeedback(true);
  const QString name = client.name.trimmed();
  // The name is trimmed first, so one made of blanks gives "?" and not an empty tile.
  initial_ = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();

  const QString phone = client.maskPhone();
  const QString email = client.email.value_or(QString());
  const QString cpf = client.cpf.value_or(QString());
  if (!phone.isEmpty()) chips_.append({QStringLiteral("whatsapp"), phone});
  if (!email.isEmpty()) chips_.append({QStringLiteral("send"), email});
  if (!cpf.isEmpty()) chips_.append({QStringLiteral("verified"), cpf});
  // Governs both the green badge and the view_credit button; the button needs canManage as well.
  const bool credit = client.allowCredit && canSeeCredit;
  if (!client.acceptOrder) badges_.append({{}, Translations::tr("naoAceitaPedido"), form::kRed});
  if (credit) {
    badges_.append({QStringLiteral("check"), Translations::tr("permitir_fiado"), form::kGreen});
  }
  if (client.unpaidCreditOrdersCount > 0) {
    badges_.append({QStringLiteral("payment"),
                    QString::number(client.unpaidCreditOrdersCount) + u' ' +
                        Translations::tr("pedidos_pendentes").toLower(),
                    form::kOrange});
  }
  if (canManage) {
    if (credit) actions_.append(QStringLiteral("view_credit"));
    actions_ << QStringLiteral("view_prepaid") << QStringLiteral("addresses")
             << QStringLiteral("update") << QStringLiteral("delete");
  }

  const RowFonts& fonts = rowFonts();
  // Must add up the same lines and gaps that paintRow steps through. With a name height of 20,
  // chips of 17 and no badges the column is 20 + 4 + 17 = 41, more than the tile's 38, so the row
  // is 61 high.
  int column = fonts.nameHeight;
  if (!chips_.isEmpty()) column += kLineGap + fonts.chipHeight;
  if (!badges_.isEmpty()) column += kLineGap + fonts.badgeHeight;
  setFixedHeight(2 * kPadTop + std::max(kTile, column));
  connect(this, &PaintedRow::activated, this, &ClientCardList::onActivated);
  // Comes after the actions and the height are set, since targets() reads both.
  refreshTargets();
}

QRect ClientCardList::checkRect() const {
  if (!multiSelect_) return {};
  return {kPadLeft, (height() - kCheckBox) / 2, kCheckBox, kCheckBox};
}

// Left edge of the name, chips and badges: 14 + 38 + 12 = 64, or 100 when the tick takes its 24 +
// 12 in front.
int ClientCardList::columnLeft() const {
  return kPadLeft + (multiSelect_ ? kCheckBox + kSpacing : 0) + kTile + kSpacing;
}

QRect ClientCardList::actionRect(const QString& action) const {
  const int at = static_cast<int>(actions_.indexOf(action));
  if (at < 0) return {};
  const int count = static_cast<int>(actions_.size());
  // The buttons are packed against the right padding. In a row 600 wide with four actions the
  // first starts at 600 - 10 - 112 - 6 = 472 and the second 30 further, at 502.
  const int left = width() - kPadRight - count * kActionSide - (count - 1) * kActionGap;
  return {left + at * (kActionSide + kActionGap), (height() - kActionSide) / 2, kActionSide,
          kActionSide};
}

QStringList ClientCardList::chipTexts() const {
  QStringList texts;
  for (const Chip& chip : chips_) texts.append(chip.text);
  return texts;
}

QStringList ClientCardList::badgeTexts() const {
  QStringList texts;
  for (const Badge& badge : badges_) texts.append(badge.text);
  return texts;
}

QList<PaintedRow::Target> ClientCardList::targets() const {
  QList<Target> all;
  all.reserve(2 + actions_.size());
  // The card covers the whole row, so it overlaps the tick and the buttons that follow it in the
  // list.
  all.append(Target{rect(), client_.name, true, QString()});
  if (multiSelect_) {
    all.append(Target{checkRect(), Translations::tr("selecionar"), true, QString()});
  }
  for (const QString& action : actions_) {
    const QString tip = Translations::tr(actionLook(action).tooltip);
    // A button shows only an icon, so its tooltip text serves as its name too.
    all.append(Target{actionRect(action), tip, true, tip});
  }
  return all;
}

void ClientCardList::onActivated(int target) {
  // Index of the first button in targets(): the card is 0 and the tick, when there is one, is 1.
  const int firstAction = multiSelect_ ? 2 : 1;
  // The card and the tick both ask the holder, which keeps the tick.
  if (target < firstAction) {
    Q_EMIT tapped();
    return;
  }
  const QString& action = actions_.at(target - firstAction);
  if (action == QLatin1String("addresses")) {
    Q_EMIT addressesChosen();
  } else {
    Q_EMIT menuChosen(action);
  }
}

// The 6 matches the rounding of the hover fill behind a button; the tick uses it too.
double ClientCardList::focusRadius(int target) const {
  return target == 0 ? 10 : 6;
}

// Measures the chips once and keeps the result. It can stay valid through a resize because the
// places start at columnLeft(), which does not depend on the row's width, and chips_ is filled
// only in the constructor.
void ClientCardList::placeChips() const {
  // Equal sizes mean the places are made, or that there are no chips to place.
  if (chipPlaces_.size() == chips_.size()) return;
  const RowFonts& fonts = rowFonts();
  const QFontMetrics metrics(fonts.chip);
  const int top = kPadTop + fonts.nameHeight + kLineGap;
  int x = columnLeft();
  chipPlaces_.clear();
  for (const Chip& chip : chips_) {
    const QString shown = metrics.elidedText(chip.text, Qt::ElideRight, kChipTextWidth);
    const int width = kChipIcon + 4 + metrics.horizontalAdvance(shown);
    chipPlaces_.append({QRect(x, top, width, fonts.chipHeight), shown});
    // Leaves 12 pixels between chips: one whose text is 100 wide takes 118, and the next starts
    // 130 further on.
    x += width + 8 + 4;
  }
}

QString ClientCardList::toolTipAt(const QPoint& pos) const {
  placeChips();
  for (int i = 0; i < chipPlaces_.size(); ++i) {
    // The box covers the shortened text, while the tooltip gives the full one.
    if (chipPlaces_[i].box.contains(pos)) return chips_[i].text;
  }
  // A name cut short shows whole over itself (it was wrapped before the
  // rows were painted).
  const RowFonts& fonts = rowFonts();
  const int left = columnLeft();
  const int width = textWidth(this->width(), left, static_cast<int>(actions_.size()));
  // Uses the same rectangle and font as paintRow, so the tooltip appears just where the name is
  // drawn with an ellipsis.
  if (QRect(left, kPadTop, width, fonts.nameHeight).contains(pos) &&
      QFontMetrics(fonts.name).horizontalAdvance(client_.name) > width) {
    return client_.name;
  }
  return PaintedRow::toolTipAt(pos);
}

void ClientCardList::paintRow(QPainter& p, const State& state) {
  const RowFonts& fonts = rowFonts();
  const qreal ratio = devicePixelRatioF();
  p.setRenderHint(QPainter::Antialiasing);
  KitPainting::paintCard(p, QRectF(rect()), 10, Qt::white, QColor::fromRgba(0xFFE2E5EA));

  if (multiSelect_) {
    QStyleOptionButton tick;
    tick.initFrom(this);
    // Replaces the state that initFrom took from the whole row, so the indicator depends on the
    // selection alone.
    tick.state =
        QStyle::State_Enabled | (client_.isSelected ? QStyle::State_On : QStyle::State_Off);
    // The style decides the indicator's size, and it is centred in the 24-pixel box: a side of 16
    // is inset by 4.
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, &tick, this);
    const QRect box = checkRect();
    tick.rect =
        QRect(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2, side, side);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &tick, &p, this);
  }

  // The initial's tile, at the top like the text beside it.
  const QColor primary = form::primaryColor();
  QColor tint = primary;
  tint.setAlphaF(0.14f);
  // Steps back from the text column, so the tile moves right together with the text when there is
  // a tick.
  const QRectF tile(columnLeft() - kSpacing - kTile, kPadTop, kTile, kTile);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(tile, 10, 10);
  p.setFont(fonts.initial);
  p.setPen(primary);
  p.drawText(tile, Qt::AlignCenter, initial_);

  const int left = columnLeft();
  const int columnWidth = textWidth(width(), left, static_cast<int>(actions_.size()));
  p.setFont(fonts.name);
  p.setPen(kInk);
  p.drawText(QRect(left, kPadTop, columnWidth, fonts.nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(fonts.name).elidedText(client_.name, Qt::ElideRight, columnWidth));

  int y = kPadTop + fonts.nameHeight + kLineGap;
  if (!chips_.isEmpty()) {
    placeChips();
    p.save();
    // Chips are not wrapped. Those too far right are cut at the column's edge and do not run under
    // the buttons.
    p.setClipRect(QRect(left, y, columnWidth, fonts.chipHeight));
    p.setFont(fonts.chip);
    p.setPen(kGrey);
    for (int i = 0; i < chips_.size(); ++i) {
      const QRect box = chipPlaces_[i].box;
      p.drawPixmap(QPoint(box.x(), box.y() + (box.height() - kChipIcon) / 2),
                   KitPainting::tintedIcon(chips_[i].icon, kChipIcon, kGrey, ratio));
      p.drawText(box.adjusted(kChipIcon + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 chipPlaces_[i].shown);
    }
    p.restore();
    // Moves down only when there were chips; without them the badges take their line, as the
    // constructor's height assumes.
    y += fonts.chipHeight + kLineGap;
  }

  if (!badges_.isEmpty()) {
    p.save();
    p.setClipRect(QRect(left, y, columnWidth, fonts.badgeHeight));
    const QFontMetrics metrics(fonts.badge);
    p.setFont(fonts.badge);
    int x = left;
    for (const Badge& badge : badges_) {
      const int iconWidth = badge.icon.isEmpty() ? 0 : kBadgeIcon + 4;
      // A text 60 wide with an icon gives 8 + 16 + 60 + 8 = 92, or 76 without one.
      const int width = 8 + iconWidth + metrics.horizontalAdvance(badge.text) + 8;
      const QRect pill(x, y, width, fonts.badgeHeight);
      p.setPen(Qt::NoPen);
      p.setBrush(badge.colour);
      p.drawRoundedRect(QRectF(pill), 9, 9);
      if (iconWidth > 0) {
        p.drawPixmap(QPoint(x + 8, y + (pill.height() - kBadgeIcon) / 2),
                     KitPainting::tintedIcon(badge.icon, kBadgeIcon, Qt::white, ratio));
      }
      p.setPen(Qt::white);
      p.drawText(pill.adjusted(8 + iconWidth, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 badge.text);
      x += width + 6;
    }
    p.restore();
  }

  const int firstAction = multiSelect_ ? 2 : 1;
  for (int i = 0; i < actions_.size(); ++i) {
    const QRect button = actionRect(actions_[i]);
    // The state holds indexes into targets(), so the loop index is shifted past the card and the
    // tick.
    if (state.hovered == firstAction + i || state.pressed == firstAction + i) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromRgba(0xFFEEF0F3));
      p.drawRoundedRect(QRectF(button), 6, 6);
    }
    const ActionLook& look = actionLook(actions_[i]);
    const QColor colour = actions_[i] == QLatin1String("delete") ? form::kRed : kInk;
    p.drawPixmap(QPoint(button.x() + (kActionSide - kActionIcon) / 2,
                        button.y() + (kActionSide - kActionIcon) / 2),
                 KitPainting::tintedIcon(QLatin1String(look.icon), kActionIcon, colour, ratio));
  }
}

}  // namespace zunaro
