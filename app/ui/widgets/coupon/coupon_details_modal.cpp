/*
 * Shows the coupon behind an order: its code, its benefits and the discount the order received.
 * The code and the discount are handed in and drawn at once, while the benefit lines wait for the
 * provider to load the coupon. openSheet ties it together: it makes the provider, gives it to the
 * modal, puts the modal in a bottom sheet and only then starts the load. Each refresh clears the
 * benefit lines and builds them again from the provider's present state.
 */
#include "widgets/coupon/coupon_details_modal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "provider/coupon_details_modal_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/number_text.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

const QColor kCouponAppliedGreen = QColor::fromRgba(0xFF33AF03);

// As the coupon card writes it: 10, 12,5 (12.5 in English).
QString couponNumber(double value) {
  return NumberText::decimal(value, 6);
}

// Makes an icon beside a wrapping text. The two object names matter: benefitLines() finds the
// label by "couponLineText" and accepts it only under a parent named "couponLine".
QWidget* couponLine(const QString& icon, const QString& text, const QColor& tint, int weight,
                    QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("couponLine"));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(10);
  auto* glyph = new QLabel(line);
  // Rendered for the screen's pixel ratio, so that the icon stays sharp on dense displays.
  glyph->setPixmap(
      KitPainting::tinted(KitPainting::icon(icon), 18, tint, line->devicePixelRatioF()));
  row->addWidget(glyph);
  auto* label = new QLabel(text, line);
  label->setObjectName(QStringLiteral("couponLineText"));
  // Plain text keeps Qt from reading a text that looks like markup as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(kit::font(14, weight));
  row->addWidget(label, 1);
  return line;
}

}  // namespace

CouponDetailsModal::CouponDetailsModal(QString couponCode, double discount,
                                       CouponDetailsModalProvider* provider, QWidget* parent)
    : QWidget(parent),
      couponCode_(std::move(couponCode)),
      discount_(discount),
      provider_(provider) {
  setObjectName(QStringLiteral("couponDetailsModal"));
  // The provider now lives as long as the modal, so it must not be null and the caller must not
  // delete it.
  provider_->setParent(this);
  const KitTheme& theme = KitTheme::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  QLabel* tag = kitIconLabel(QStringLiteral("local_offer"), 26, KitThemeColor::primary(), this);
  header->addWidget(tag);
  auto* code = new QLabel(couponCode_, this);
  code->setObjectName(QStringLiteral("couponCode"));
  code->setTextFormat(Qt::PlainText);
  code->setFont(kit::font(22, 700));
  header->addWidget(code, 1);
  column->addLayout(header);
  JumpingDots::Options dots;
  dots.size = 8;
  dots.color = theme.primary;
  spinner_ = new JumpingDots(dots, this);
  spinner_->setObjectName(QStringLiteral("couponLoading"));
  column->addWidget(spinner_, 0, Qt::AlignCenter);
  auto* benefitsHost = new QWidget(this);
  benefits_ = new QVBoxLayout(benefitsHost);
  benefits_->setContentsMargins(0, 0, 0, 0);
  benefits_->setSpacing(4);
  column->addWidget(benefitsHost);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
  column->addWidget(divider);
  QWidget* applied =
      couponLine(QStringLiteral("discount"),
                 Translations::tr("desconto_aplicado_neste_pedido") + QStringLiteral(": ") +
                     CurrencyInputMask::formatDouble(discount_),
                 kCouponAppliedGreen, 600, this);
  // Renaming the line takes it out of benefitLines(), which would otherwise list the applied
  // discount among the coupon's benefits.
  applied->setObjectName(QStringLiteral("couponApplied"));
  column->addWidget(applied);
  // Follows last, because refresh() uses spinner_ and benefits_ without checking that they exist.
  holderLink_.follow(this, provider_, &CouponDetailsModal::refresh);
}

QStringList CouponDetailsModal::benefitLines() const {
  QStringList lines;
  for (QLabel* label : findChildren<QLabel*>(QStringLiteral("couponLineText"))) {
    // Visibility is measured against the modal, not the screen, so the modal itself need not be
    // showing. The test leaves out old lines that refresh() has hidden but the event loop has not
    // deleted yet.
    if (label->parentWidget() && label->parentWidget()->objectName() == u"couponLine" &&
        label->isVisibleTo(this)) {
      lines.append(label->text());
    }
  }
  return lines;
}

void CouponDetailsModal::refresh() {
  spinner_->setVisible(provider_->isLoading());
  // takeAt() hands the layout item over to the caller, and deleting the item does not delete its
  // widget, so each is disposed of separately. The widget is hidden first because deleteLater()
  // acts only once control is back in the event loop; until then old and new lines would stand
  // together.
  while (QLayoutItem* item = benefits_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // While loading, or without a coupon, the list stays empty; the code and the applied discount do
  // not depend on the provider and remain.
  if (provider_->isLoading() || !provider_->coupon()) return;
  const Coupon& coupon = *provider_->coupon();
  QWidget* host = benefits_->parentWidget();
  const QColor tint = kit::withAlpha(KitTheme::current().primary, 0.8);
  // A benefit without a value is written as 0.
  const double benefit = coupon.benefitValue.value_or(0);
  switch (coupon.benefitType) {
    case CouponBenefitTypeEnum::freeShipping:
      benefits_->addWidget(couponLine(QStringLiteral("two_wheeler"),
                                      Translations::tr("cupom_frete_gratis"), tint, 400, host));
      break;
    case CouponBenefitTypeEnum::fixed:
      benefits_->addWidget(
          couponLine(QStringLiteral("money_off"),
                     Translations::tr("cupom_beneficio_fixo")
                         .replace(QLatin1Char('#'), CurrencyInputMask::formatDouble(benefit)),
                     tint, 400, host));
      break;
    case CouponBenefitTypeEnum::percent:
      benefits_->addWidget(couponLine(QStringLiteral("percent"),
                                      Translations::tr("cupom_beneficio_percent")
                                          .replace(QLatin1Char('#'), couponNumber(benefit)),
                                      tint, 400, host));
      // The cap is shown only for percentages. An absent cap and a cap of 0 are both treated as
      // none, and passing the test proves there is a value to dereference below.
      if (coupon.maxDiscountValue.value_or(0) > 0) {
        benefits_->addWidget(
            couponLine(QStringLiteral("arrow_up"),
                       Translations::tr("desconto_maximo") + QStringLiteral(": ") +
                           CurrencyInputMask::formatDouble(*coupon.maxDiscountValue),
                       tint, 400, host));
      }
      break;
  }
  // As with the cap, a missing minimum and a minimum of 0 add no line.
  if (coupon.minOrderValue.value_or(0) > 0) {
    benefits_->addWidget(couponLine(QStringLiteral("order_bag"),
                                    Translations::tr("pedido_minimo") + QStringLiteral(": ") +
                                        CurrencyInputMask::formatDouble(*coupon.minOrderValue),
                                    tint, 400, host));
  }
  if (coupon.firstPurchaseOnly) {
    benefits_->addWidget(couponLine(QStringLiteral("verified"),
                                    Translations::tr("somente_primeira_compra"), tint, 400, host));
  }
}

BottomSheetDialog* CouponDetailsModal::openSheet(Api& api, QWidget* context, const Order& order) {
  // Returns before anything is allocated, so no provider or modal is left without an owner.
  if (!context) return nullptr;
  auto* provider = new CouponDetailsModalProvider(api, order.couponId.value_or(0));
  // The discount comes from the order, not from the coupon, so it can be shown before the load
  // ends and even if it fails.
  auto* modal = new CouponDetailsModal(order.couponCode, order.resolveDiscountValue(), provider);
  BottomSheetOptions options;
  options.iconName = QStringLiteral("local_offer");
  BottomSheetDialog* sheet =
      DynamicBottomSheet::bottomSheet(modal, context, Translations::tr("cupom"), options);
  // Started after the modal follows the provider, so the modal is already in place for whatever
  // the load changes.
  fireAndForget(provider->load());
  return sheet;
}

}  // namespace zunaro
