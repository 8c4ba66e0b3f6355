/*
 * Paints one coupon as a fixed-height card and turns clicks on it into signals. The constructor
 * copies the coupon and works out its status once; nothing here changes either later, so a changed
 * coupon needs a new card. The rect methods are the shared geometry: paintRow draws where they
 * say, and targets() hands the same rects to PaintedRow, which keeps drawing and clicking in step.
 * An activated target comes back through run(), while the mouse handlers turn a press and release
 * off the targets into tapped().
 */
#include "widgets/coupon/coupon_card_list.h"

#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "provider/coupon_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// From the top: the tile spans 14 to 60, the divider lies at 14 + 46 + 12 = 72 and the bottom row
// spans 84 to 112. One more margin of 14 gives 126, which is kHeight, so a change here has to be
// carried over there.
constexpr int kCardMargin = 14;
constexpr int kTile = 46;
constexpr int kDividerY = kCardMargin + kTile + 12;
constexpr int kBottomRowY = kDividerY + 12;
constexpr int kBottomRowHeight = 28;
// The options button: its symbol and the round highlight around it.
constexpr int kMenuIcon = 22;
constexpr int kMenuSide = kMenuIcon + 2 * 6;
const QColor kCouponTextColor = QColor::fromRgba(0xFF232323);

// Percent leaves the switch for the shared return, as would a value outside the enum. Without a
// default, compilers can warn when a new type is not handled.
QString couponIconName(CouponBenefitTypeEnum type) {
  switch (type) {
    case CouponBenefitTypeEnum::fixed:
      return QStringLiteral("payments");
    case CouponBenefitTypeEnum::freeShipping:
      return QStringLiteral("two_wheeler");
    case CouponBenefitTypeEnum::percent:
      break;
  }
  return QStringLiteral("percent");
}

// Both the measuring and the painting of the pill use this font; a different one in either place
// would clip the label or leave a gap.
QFont couponPillFont() {
  return KitPainting::font(12, 700);
}

// The status pill's width for `text`: the dot, the label and its padding.
double couponPillWidth(const QString& text) {
  // A label 50 wide gives a pill of 86. paintRow repeats these parts as offsets: the dot's centre
  // at 10 + 4 = 14 and the label at 10 + 8 + 6 = 24.
  return 10 + 8 + 6 + QFontMetricsF(couponPillFont()).horizontalAdvance(text) + 12;
}

// The switch stands after the widest status pill, so the switches of a list
// line up whatever each card's status.
double couponSwitchLeft() {
  // A status missing from this list could have a pill wide enough to run under the switch.
  double widest = 0;
  for (const CouponStatusEnum status :
       {CouponStatusEnum::active, CouponStatusEnum::inactive, CouponStatusEnum::scheduled,
        CouponStatusEnum::expired, CouponStatusEnum::exhausted})
    widest = std::max(widest, couponPillWidth(Translations::tr(labelKey(status))));
  return kCardMargin + widest + 10;
}

}  // namespace

CouponCardList::CouponCardList(const Coupon& coupon, int index, bool canManage, Clock clock,
                               QWidget* parent)
    : PaintedRow(kHeight, parent),
      coupon_(coupon),
      index_(index),
      status_(coupon.status(clock)),
      canManage_(canManage) {
  setObjectName(QStringLiteral("couponCardList"));
  setAccessibleName(coupon_.code);
  setCursor(Qt::PointingHandCursor);
  setHoverFeedback(true);
  // May leave the screen: nothing touches the row after.
  connect(this, &PaintedRow::activated, this, [this](int target) { run(target); });
  // Comes after canManage_ is set, since targets() depends on it; the base constructor could not
  // have reached this class's override.
  refreshTargets();
}

void CouponCardList::run(int target) {
  if (target == menuTarget) {
    openMenu();
  } else if (target == switchTarget) {
    // Sends the wanted value and leaves coupon_ alone, so the switch is still painted in its old
    // position until the card is replaced.
    Q_EMIT switched(!coupon_.isActive);
  }
}

QMenu* CouponCardList::menu() {
  if (!canManage_) return nullptr;
  // Made on the first use: a page of cards opens at most one of them.
  if (menu_ != nullptr) return menu_;
  menu_ = rowEditMenu(this, Translations::tr("editar_cupom"), Translations::tr("excluir_cupom"),
                      [this](const QString& action) { Q_EMIT menuChosen(action); });
  return menu_;
}

void CouponCardList::openMenu() {
  // popup() takes a global position and returns at once; the choice arrives later through
  // menuChosen.
  if (QMenu* options = menu()) options->popup(mapToGlobal(menuButtonRect().bottomLeft()));
}

QRect CouponCardList::menuButtonRect() const {
  if (!canManage_) return {};
  // On a card 480 wide this is x = 480 - 14 - 34 + 4 = 436 and y = 14 + (46 - 34) / 2 = 20,
  // centred on the tile's height.
  return {width() - kCardMargin - kMenuSide + 4, kCardMargin + (kTile - kMenuSide) / 2, kMenuSide,
          kMenuSide};
}

QRect CouponCardList::switchRect() const {
  if (!canManage_) return {};
  const QSize box = SwitchApp::sizeFor(QString());
  // Rounding up keeps the gap of 10 after the widest pill from shrinking when its text width is
  // fractional.
  return {int(std::ceil(couponSwitchLeft())), kBottomRowY + (kBottomRowHeight - box.height()) / 2,
          box.width(), box.height()};
}

QRectF CouponCardList::switchTrackRect() const {
  return SwitchApp::switchRectIn(QRectF(switchRect()));
}

// The order must match TargetIndex: the button is 0 and the switch is 1, the numbers run() and
// paintRow compare with.
QList<PaintedRow::Target> CouponCardList::targets() const {
  if (!canManage_) return {};
  const QString options = Translations::tr("abrir_opcoes");
  return {Target{menuButtonRect(), options, true, options},
          Target{switchRect(), Translations::tr("ativo"), true, {}}};
}

double CouponCardList::focusRadius(int target) const {
  // Half of the button's side, 17, makes its focus shape a circle like the highlight; the switch
  // uses the radius of its own wash.
  return target == menuTarget ? kMenuSide / 2.0 : kit::kFieldRadius;
}

void CouponCardList::mousePressEvent(QMouseEvent* event) {
  // A press with another button, or on a target, clears the flag, so its release cannot count as a
  // tap.
  pressedOff_ = event->button() == Qt::LeftButton && targetAt(event->position().toPoint()) < 0;
  PaintedRow::mousePressEvent(event);
}

void CouponCardList::mouseReleaseEvent(QMouseEvent* event) {
  // Only the press has to be off the targets: releasing over the switch still taps the card, and
  // releasing outside the card does not. The result is kept in a local because the flag is cleared
  // before anything is emitted.
  const bool tap = event->button() == Qt::LeftButton && pressedOff_ &&
                   rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) pressedOff_ = false;
  PaintedRow::mouseReleaseEvent(event);
  // May leave the screen: nothing touches the row after.
  if (tap) Q_EMIT tapped();
}

QSize CouponCardList::sizeHint() const {
  return {480, kHeight};
}

// Scheduled and exhausted coupons keep full strength.
bool CouponCardList::dimmed() const {
  return status_ == CouponStatusEnum::inactive || status_ == CouponStatusEnum::expired;
}

QString CouponCardList::statusText() const {
  return Translations::tr(labelKey(status_));
}

QColor CouponCardList::statusColor(CouponStatusEnum status) {
  switch (status) {
    case CouponStatusEnum::active:
      return QColor::fromRgba(0xFF33AF03);
    case CouponStatusEnum::inactive:
      return QColor::fromRgba(0xFF717171);
    case CouponStatusEnum::scheduled:
      return QColor::fromRgba(0xFF5083C6);
    case CouponStatusEnum::expired:
      return QColor::fromRgba(0xFFFF6D04);
    case CouponStatusEnum::exhausted:
      return QColor::fromRgba(0xFFBC4C09);
  }
  // Reached only by a value outside the enum, which gets the grey of an inactive coupon.
  return QColor::fromRgba(0xFF717171);
}

QString CouponCardList::benefitLabel(const Coupon& coupon) {
  const double value = coupon.benefitValue.value_or(0);
  switch (coupon.benefitType) {
    case CouponBenefitTypeEnum::freeShipping:
      return Translations::tr("cupom_frete_gratis");
    case CouponBenefitTypeEnum::fixed:
      return CurrencyInputMask::formatDouble(value) + QStringLiteral(" OFF");
    case CouponBenefitTypeEnum::percent:
      break;
  }
  return CouponRegisterWidgetProvider::percentText(value) + QStringLiteral("% OFF");
}

QString CouponCardList::usageLabel(const Coupon& coupon) {
  QString count = QString::number(coupon.usagesCount);
  // A limit below 1 counts as no limit, so the slash and the second number are left out.
  if (coupon.usageLimit && *coupon.usageLimit >= 1) {
    count += u'/' + QString::number(*coupon.usageLimit);
  }
  return count + u' ' + Translations::tr("usos").toLower();
}

std::optional<double> CouponCardList::usageFraction(const Coupon& coupon) {
  // Keeps a zero limit out of the division. The casts matter too: 3 of 10 is 0.3, where integers
  // would give 0, and 12 of 10 is clamped to 1.
  if (!coupon.usageLimit || *coupon.usageLimit <= 0) return std::nullopt;
  return std::clamp(double(coupon.usagesCount) / double(*coupon.usageLimit), 0.0, 1.0);
}

// With a limit of 10, 7 uses keep the primary colour, 8 turn the bar orange and 10 or more turn it
// dark orange. The full case is tested first because it also passes the 0.8 test.
QColor CouponCardList::usageBarColor(const Coupon& coupon, const QColor& primary) {
  const std::optional<double> share = usageFraction(coupon);
  if (!share) return primary;
  if (*share >= 1.0) return statusColor(CouponStatusEnum::exhausted);
  if (*share >= 0.8) return statusColor(CouponStatusEnum::expired);
  return primary;
}

QRectF CouponCardList::pillRect() const {
  // A height of 24 set 2 below the row's top centres the pill in the 28 of the row.
  return {double(kCardMargin), double(kBottomRowY + 2), couponPillWidth(statusText()), 24};
}

QRectF CouponCardList::barRect() const {
  if (!usageFraction(coupon_)) return {};
  // On a card 480 wide the bar starts at 480 - 14 - 140 = 326, with its top at 84 + (28 - 6) / 2 =
  // 95.
  return {double(width() - kCardMargin - kBarWidth),
          kBottomRowY + (kBottomRowHeight - kBarHeight) / 2.0, double(kBarWidth),
          double(kBarHeight)};
}

void CouponCardList::paintRow(QPainter& painter, const State& state) {
  painter.setRenderHint(QPainter::Antialiasing);
  // The card stays inside the widget's edges, with the most room at the bottom, so that the shadow
  // is not cut off at once.
  const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
  KitPainting::paintShadow(painter, card, 12, 2);
  // The border as two fills: an antialiased stroke costs several times more.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(0xFFE6E8EC));
  painter.drawRoundedRect(card, 12, 12);
  painter.setBrush(Qt::white);
  // One pixel in on each side, with the radius lowered from 12 to 11 so the border keeps its width
  // round the corners.
  painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 11, 11);

  const QColor primary = form_parts::primaryColor();
  // The fading covers only the tile, the code and the benefit; opacity returns to 1 before the
  // divider, so the status and the usage stay readable.
  const double opacity = dimmed() ? 0.55 : 1.0;
  painter.setOpacity(opacity);
  // The icon tile: a faint gradient of the primary colour.
  const QRectF tile(kCardMargin, kCardMargin, kTile, kTile);
  QLinearGradient fade(tile.topLeft(), tile.bottomRight());
  QColor strong = primary;
  strong.setAlphaF(0.18);
  QColor light = primary;
  light.setAlphaF(0.06);
  fade.setColorAt(0, strong);
  fade.setColorAt(1, light);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fade);
  painter.drawRoundedRect(tile, 10, 10);
  // The offset of 11 centres an icon of 24 in the tile of 46.
  painter.drawPixmap(QPointF(tile.x() + 11, tile.y() + 11),
                     KitPainting::tintedIcon(couponIconName(coupon_.benefitType), 24, primary,
                                             devicePixelRatioF()));

  const double textLeft = tile.right() + 12;
  const double textRight = width() - kCardMargin - (canManage_ ? kMenuSide + 4 : 0);
  // At a width of 480 the text runs from 72 to 428, ending 8 before the options button. The floor
  // of 0 covers a card too narrow for any text.
  const int textWidth = std::max(0, int(textRight - textLeft));
  const QFont codeFont = KitPainting::font(18, 700);
  painter.setFont(codeFont);
  painter.setPen(kCouponTextColor);
  const QFontMetrics codeMetrics(codeFont);
  painter.drawText(QRectF(textLeft, tile.y(), textWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   codeMetrics.elidedText(coupon_.code, Qt::ElideRight, textWidth));
  const QFont benefitFont = KitPainting::font(14, 700);
  painter.setFont(benefitFont);
  painter.setPen(primary);
  painter.drawText(QRectF(textLeft, tile.y() + 26, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(benefitFont).elidedText(benefitText(), Qt::ElideRight, textWidth));
  painter.setOpacity(1.0);

  // The dashed divider: dashes 5 long every 9, one line without
  // antialiasing.
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Dash lengths are counted in pen widths, so the pattern is in pixels only while the pen is 1
  // wide.
  QPen dashes(QColor::fromRgba(0xFFD5D8DE), 1);
  dashes.setDashPattern({5, 4});
  painter.setPen(dashes);
  painter.drawLine(QPoint(kCardMargin, kDividerY), QPoint(width() - kCardMargin, kDividerY));
  painter.setRenderHint(QPainter::Antialiasing, true);

  // The status pill: a dot and the label on a light tint of its colour.
  const QColor tone = statusColor(status_);
  const QRectF pill = pillRect();
  QColor tint = tone;
  tint.setAlphaF(0.14);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setBrush(tone);
  painter.drawEllipse(QPointF(pill.x() + 14, pill.center().y()), 4, 4);
  painter.setPen(tone);
  painter.setFont(couponPillFont());
  // The right inset of 8 is less than the 12 reserved in the pill's width, which leaves the label
  // 4 spare against rounding.
  painter.drawText(pill.adjusted(24, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, statusText());

  // The usage count, with its bar when there is a limit.
  const QRectF bar = barRect();
  // The count ends 10 before the bar, or at the card's margin when there is no bar.
  const double usageRight = bar.isEmpty() ? width() - kCardMargin : bar.left() - 10;
  painter.setFont(KitPainting::font(13, 600));
  painter.setPen(QColor::fromRgba(0xFF5A5A5A));
  painter.drawText(QRectF(usageRight - 160, kBottomRowY, 160, kBottomRowHeight),
                   Qt::AlignRight | Qt::AlignVCenter, usageText());
  if (!bar.isEmpty()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFE9EBEF));
    painter.drawRoundedRect(bar, kBarHeight / 2.0, kBarHeight / 2.0);
    const double share = usageFraction(coupon_).value_or(0);
    if (share > 0) {
      QRectF filled = bar;
      // 3 of 10 uses fill 42 of the 140; a share of 0 draws the track alone.
      filled.setWidth(bar.width() * share);
      painter.setBrush(usageBarColor(coupon_, primary));
      painter.drawRoundedRect(filled, kBarHeight / 2.0, kBarHeight / 2.0);
    }
  }

  if (!canManage_) return;
  // The options button: a round highlight under the pointer, darker while
  // pressed.
  const QRect button = menuButtonRect();
  if (state.hovered == menuTarget || state.pressed == menuTarget) {
    QColor wash = kCouponTextColor;
    // Pressed wins when the button is both hovered and pressed.
    wash.setAlphaF(state.pressed == menuTarget ? 0.22F : 0.12F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(QRectF(button));
  }
  painter.drawPixmap(QPointF(button.x() + (kMenuSide - kMenuIcon) / 2.0,
                             button.y() + (kMenuSide - kMenuIcon) / 2.0),
                     KitPainting::tintedIcon(QStringLiteral("more_vert"), kMenuIcon,
                                             kCouponTextColor, devicePixelRatioF()));
  // The switch, washed in the brand's colour under the pointer or the
  // keyboard.
  if (state.hovered == switchTarget || state.focused == switchTarget) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::withAlpha(KitTheme::current().primary, 0.05));
    painter.drawRoundedRect(QRectF(switchRect()), kit::kFieldRadius, kit::kFieldRadius);
  }
  SwitchApp::paintSwitch(painter, switchTrackRect(), coupon_.isActive, false);
}

}  // namespace zunaro
