#include "widgets/coupon/coupon_card_list.h"

#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "provider/coupon_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

constexpr int kCardMargin = 14;
constexpr int kTile = 46;
constexpr int kDividerY = kCardMargin + kTile + 12;
constexpr int kBottomRowY = kDividerY + 12;
constexpr int kBottomRowHeight = 28;
const QColor kCouponTextColor = QColor::fromRgba(0xFF232323);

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

QFont couponPillFont() {
  return KitPainting::font(12, 700);
}

// The status pill's width for `text`: the dot, the label and its padding.
double couponPillWidth(const QString& text) {
  return 10 + 8 + 6 + QFontMetricsF(couponPillFont()).horizontalAdvance(text) + 12;
}

// The switch stands after the widest status pill, so the switches of a list
// line up whatever each card's status.
double couponSwitchLeft() {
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
    : Pressable<QFrame>(parent), coupon_(coupon), index_(index), status_(coupon.status(clock)) {
  setObjectName(QStringLiteral("couponCardList"));
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  if (!canManage) return;
  // The menu itself is made on the first tap: a page of cards opens at
  // most one of them.
  KitIconButton::Options more;
  more.icon = KitPainting::icon(QStringLiteral("more_vert"));
  more.size = 22;
  more.color = kCouponTextColor;
  more.tooltip = Translations::tr("abrir_opcoes");
  more.onPressed = [this] {
    if (QMenu* options = menu()) {
      options->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
    }
  };
  menuButton_ = new KitIconButton(more, this);
  menuButton_->setObjectName(QStringLiteral("couponMenu"));

  SwitchAppOptions options;
  options.value = coupon_.isActive;
  options.onChanged = [this](bool value) { Q_EMIT switched(value); };
  switch_ = new SwitchApp(options, this);
  switch_->setObjectName(QStringLiteral("couponSwitch"));
}

QMenu* CouponCardList::menu() {
  if (menuButton_ == nullptr) return nullptr;
  if (menu_ != nullptr) return menu_;
  menu_ = rowEditMenu(this, Translations::tr("editar_cupom"), Translations::tr("excluir_cupom"),
                      [this](const QString& action) { Q_EMIT menuChosen(action); });
  return menu_;
}

QSize CouponCardList::sizeHint() const {
  return {480, kHeight};
}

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
  if (coupon.usageLimit && *coupon.usageLimit >= 1) {
    count += u'/' + QString::number(*coupon.usageLimit);
  }
  return count + u' ' + Translations::tr("usos").toLower();
}

std::optional<double> CouponCardList::usageFraction(const Coupon& coupon) {
  if (!coupon.usageLimit || *coupon.usageLimit <= 0) return std::nullopt;
  return std::clamp(double(coupon.usagesCount) / double(*coupon.usageLimit), 0.0, 1.0);
}

QColor CouponCardList::usageBarColor(const Coupon& coupon, const QColor& primary) {
  const std::optional<double> share = usageFraction(coupon);
  if (!share) return primary;
  if (*share >= 1.0) return statusColor(CouponStatusEnum::exhausted);
  if (*share >= 0.8) return statusColor(CouponStatusEnum::expired);
  return primary;
}

QRectF CouponCardList::pillRect() const {
  return {double(kCardMargin), double(kBottomRowY + 2), couponPillWidth(statusText()), 24};
}

QRectF CouponCardList::barRect() const {
  if (!usageFraction(coupon_)) return {};
  return {double(width() - kCardMargin - kBarWidth),
          kBottomRowY + (kBottomRowHeight - kBarHeight) / 2.0, double(kBarWidth),
          double(kBarHeight)};
}

void CouponCardList::placeControls() {
  if (menuButton_ != nullptr) {
    menuButton_->adjustSize();
    menuButton_->move(width() - kCardMargin - menuButton_->width() + 4,
                      kCardMargin + (kTile - menuButton_->height()) / 2);
  }
  if (switch_ != nullptr) {
    const QSize hint = switch_->sizeHint();
    switch_->setGeometry(int(std::ceil(couponSwitchLeft())),
                         kBottomRowY + (kBottomRowHeight - hint.height()) / 2, hint.width(),
                         hint.height());
  }
}

void CouponCardList::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  placeControls();
}

void CouponCardList::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
  KitPainting::paintShadow(painter, card, 12, 2);
  // The border as two fills: an antialiased stroke costs several times more.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(0xFFE6E8EC));
  painter.drawRoundedRect(card, 12, 12);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 11, 11);

  const QColor primary = form_parts::primaryColor();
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
  painter.drawPixmap(QPointF(tile.x() + 11, tile.y() + 11),
                     KitPainting::tintedIcon(couponIconName(coupon_.benefitType), 24, primary,
                                             devicePixelRatioF()));

  const double textLeft = tile.right() + 12;
  const double textRight =
      width() - kCardMargin - (menuButton_ != nullptr ? menuButton_->width() + 4 : 0);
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
  painter.drawText(pill.adjusted(24, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, statusText());

  // The usage count, with its bar when there is a limit.
  const QRectF bar = barRect();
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
      filled.setWidth(bar.width() * share);
      painter.setBrush(usageBarColor(coupon_, primary));
      painter.drawRoundedRect(filled, kBarHeight / 2.0, kBarHeight / 2.0);
    }
  }
}

}  // namespace zunaro
