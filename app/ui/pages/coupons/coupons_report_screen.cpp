/*
 * Shows how coupons were used in a period: a filter, two totals and a list of painted rows. The
 * filter's texts go to the provider as they change, and the search button asks it for the report.
 * When a new report is there, refreshContent() updates the totals and turns each item into a
 * CouponReportRowLook, with texts and colours ready. The list then calls paintRow() with those
 * looks, so painting does not go back to the report's items.
 */
#include "pages/coupons/coupons_report_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/report_painted_list.h"
#include "provider/coupons_report_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// The card's height and the gap under it together make the row height: 64 + 8 = 72.
constexpr int kCouponRowCard = 64;
constexpr int kCouponRowGap = 8;
constexpr int kCouponRowPadding = 16;
const QColor kCouponDeletedGrey(0xBD, 0xBD, 0xBD);
const QColor kCouponDetailGrey(0x75, 0x75, 0x75);
const QColor kCouponRowBorder(0xE2, 0xE5, 0xEA);

// The default branch names the percentage type and would also catch a value added to the enum
// later.
QString couponTypeName(CouponBenefitTypeEnum type) {
  switch (type) {
    case CouponBenefitTypeEnum::freeShipping:
      return reportTr("cupom_frete_gratis");
    case CouponBenefitTypeEnum::fixed:
      return reportTr("cupom_valor_fixo");
    default:
      return reportTr("cupom_porcentagem");
  }
}

ReportPageOptions couponReportLook() {
  ReportPageOptions look;
  look.maxWidth = 1000;
  look.skeletonRows = 6;
  ErrorPageOptions empty;
  empty.message = reportTr("nenhum_cupom_usado_periodo");
  empty.image = KitPainting::icon(QStringLiteral("local_offer"));
  look.empty = empty;
  look.emptyGap = 40;
  return look;
}

CouponsReportDeps couponsReportDepsFrom(AppScope& scope) {
  CouponsReportDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  return deps;
}

}  // namespace

// Passes an empty clock on to the other constructor, which takes the new provider over.
CouponsReportScreen::CouponsReportScreen(AppScope& scope, QWidget* parent)
    : CouponsReportScreen(new CouponsReportScreenProvider(couponsReportDepsFrom(scope)),
                          toolbarDepsFrom(scope), {}, parent) {}

CouponsReportScreen::CouponsReportScreen(CouponsReportScreenProvider* provider, ToolbarDeps toolbar,
                                         Clock clock, QWidget* parent)
    : ReportPage(reportTr("relatorio_de_cupons"), toolbar, couponReportLook(), parent),
      provider_(provider) {
  setObjectName(QStringLiteral("couponsReportScreen"));
  // As a child of the screen, the provider is deleted along with it.
  provider_->setParent(this);

  // The filter reports its period at once and after every edit; neither
  // searches.
  addPeriodFilter({[this](const QString& start) { provider_->setStartText(start); },
                   [this](const QString& end) { provider_->setEndText(end); }},
                  nullptr, std::move(clock));

  // "buscar": 40 high, across the card but for 50 on each side.
  ButtonApp* search = addSearchButton([this] { fireAndForget(provider_->getReport()); });
  ButtonApp::Options options = search->options();
  options.height = 40;
  // The preset width is cleared so that the expanding size policy set below can decide it.
  options.width.reset();
  search->setOptions(options);
  search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The button already sits in the filter's layout. It is taken out first, then added again inside
  // a row of its own that carries the side margins.
  filterLayout()->removeWidget(search);
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(50, 0, 50, 0);
  searchRow->addWidget(search);
  filterLayout()->addLayout(searchRow);

  auto* totals = new QHBoxLayout;
  totals->setContentsMargins(0, 0, 0, 12);
  totals->setSpacing(20);
  // totalCard() stores the label that will hold the number in uses_, and in discount_ for the
  // second card. refreshContent() writes to both, so they must be made before the provider is
  // bound.
  totals->addWidget(totalCard(QStringLiteral("confirmation_number"), reportTr("usos"), &uses_), 1);
  totals->addWidget(
      totalCard(QStringLiteral("local_offer"), reportTr("desconto_concedido"), &discount_), 1);
  contentLayout()->addLayout(totals);

  list_ = new ReportPaintedList(
      rowHeight(),
      [this](QPainter& painter, const QRect& box, int index) {
        // The list keeps its own row count, so an index that looks_ does not hold is skipped
        // rather than read.
        if (index < looks_.size()) paintRow(painter, box, looks_.at(index));
      },
      content());
  list_->setObjectName(QStringLiteral("couponReportRows"));
  contentLayout()->addWidget(list_);

  // Bound after the totals and the list have been made, since refreshContent() uses them without
  // testing for null.
  bindHolder(provider_, [this] { fireAndForget(provider_->getReport()); });
  ownHolder(provider_);
}

// Builds a card with an icon, a number and a caption. The number's label starts without text and
// is handed back through the value argument, which must not be null; the label itself stays a
// child of the card's face.
QWidget* CouponsReportScreen::totalCard(const QString& iconName, const QString& label,
                                        QLabel** value) {
  auto* face = new QWidget;
  auto* row = new QHBoxLayout(face);
  row->setContentsMargins(18, 14, 18, 14);
  row->setSpacing(14);
  const KitTheme& theme = KitTheme::current();
  QLabel* icon = kitIconLabel(iconName, 32, KitThemeColor::primary(), face);
  icon->setObjectName(QStringLiteral("totalIcon"));
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  *value = new QLabel(face);
  (*value)->setTextFormat(Qt::PlainText);
  (*value)->setFont(KitPainting::font(24, 700));
  QPalette valuePalette = (*value)->palette();
  valuePalette.setColor(QPalette::WindowText, theme.primary);
  (*value)->setPalette(valuePalette);
  texts->addWidget(*value);
  auto* caption = new QLabel(label, face);
  caption->setTextFormat(Qt::PlainText);
  caption->setFont(KitPainting::font(13));
  QPalette captionPalette = caption->palette();
  captionPalette.setColor(QPalette::WindowText, kCouponDetailGrey);
  caption->setPalette(captionPalette);
  texts->addWidget(caption);
  row->addLayout(texts, 1);
  return new CardApp(face, content());
}

// Prepares the texts and colours of one row in advance. The detail joins the type's name, a dot
// and the use count, so three uses end it with ": 3". A deleted coupon gets the same grey for its
// code and its discount.
CouponReportRowLook CouponsReportScreen::rowLook(const CouponReportItem& item) {
  const KitTheme& theme = KitTheme::current();
  CouponReportRowLook look;
  look.code = item.code;
  look.detail = couponTypeName(item.benefitType) + QStringLiteral(" · ") + reportTr("usos") +
                QStringLiteral(": ") + QString::number(item.uses);
  look.discount = CurrencyInputMask::formatDouble(item.totalDiscount);
  look.deleted = item.deleted;
  look.codeColor = item.deleted ? kCouponDeletedGrey : theme.onSurface;
  look.discountColor = item.deleted ? kCouponDeletedGrey : theme.primary;
  return look;
}

// This is the full step from one row to the next. paintRow() fills only the upper 64 of the 72 and
// leaves the rest as the gap.
int CouponsReportScreen::rowHeight() {
  return kCouponRowCard + kCouponRowGap;
}

// Paints from right to left in terms of room: the discount is measured first, and the code, tag
// and detail share what it leaves. The painter's state is saved and restored, so pens, brushes and
// fonts do not leak into the next row.
void CouponsReportScreen::paintRow(QPainter& painter, const QRect& box,
                                   const CouponReportRowLook& look) {
  const KitTheme& theme = KitTheme::current();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Inset like the cards above it, whose shadow takes their margin.
  const QRectF card(box.left() + 3.5, box.top() + 0.5, box.width() - 7.0, kCouponRowCard - 1.0);
  // The card's edges lie on half pixels, so this 1 wide pen, centred on an edge, covers a whole
  // pixel: the left edge at 3.5 fills 3 to 4.
  painter.setPen(QPen(kCouponRowBorder, 1));
  painter.setBrush(theme.surface);
  painter.drawRoundedRect(card, 10, 10);

  const int left = box.left() + 3 + kCouponRowPadding;
  // QRect::right() is left + width - 1. For a box 600 wide starting at 0, the text runs from 0 + 3
  // + 16 = 19 to 599 - 3 - 16 = 580.
  const int right = box.right() - 3 - kCouponRowPadding;
  const int top = box.top() + 12;

  // The discount, right.
  QFont money = KitPainting::font(16, 700);
  painter.setFont(money);
  const int moneyWidth = painter.fontMetrics().horizontalAdvance(look.discount);
  painter.setPen(look.discountColor);
  painter.drawText(QRect(right - moneyWidth, box.top(), moneyWidth, kCouponRowCard),
                   Qt::AlignRight | Qt::AlignVCenter, look.discount);
  // Keeps 16 free before the discount. In the same box, a discount 70 wide leaves text up to 580 -
  // 70 - 16 = 494.
  const int textRight = right - moneyWidth - 16;

  // The code, struck through and tagged when the coupon is gone.
  QFont code = KitPainting::font(15, 700);
  code.setStrikeOut(look.deleted);
  // Must come before the measuring below, because painter.fontMetrics() describes the font set at
  // that moment.
  painter.setFont(code);
  QString tag;
  int tagWidth = 0;
  QFont tagFont = KitPainting::font(11, 600);
  if (look.deleted) {
    tag = reportTr("cupom_excluido_tag");
    // The extra 12 gives the centred tag text 6 on each side.
    tagWidth = QFontMetrics(tagFont).horizontalAdvance(tag) + 12;
  }
  // The tag's room is set aside before the code is shortened, so a long code gives way to the tag.
  // With text from 19 to 494 and a tag 60 wide, the code gets 494 - 19 - 68 = 407. The lower bound
  // of 0 covers a row too narrow for all of it.
  const int codeRoom = std::max(0, textRight - left - (tagWidth > 0 ? tagWidth + 8 : 0));
  const QString codeText = painter.fontMetrics().elidedText(look.code, Qt::ElideRight, codeRoom);
  const int codeWidth = painter.fontMetrics().horizontalAdvance(codeText);
  painter.setPen(look.codeColor);
  painter.drawText(QRect(left, top, codeWidth + 2, 20), Qt::AlignLeft | Qt::AlignVCenter, codeText);
  if (tagWidth > 0) {
    // Starts 8 after the code as drawn, the same 8 that codeRoom set aside, so the tag follows a
    // short code closely and still ends before the discount after a long one.
    const QRectF pill(left + codeWidth + 8, top + 2, tagWidth, 16);
    QColor fill = kCouponDetailGrey;
    fill.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, 8, 8);
    painter.setFont(tagFont);
    painter.setPen(kCouponDetailGrey);
    painter.drawText(pill, Qt::AlignCenter, tag);
  }

  painter.setFont(KitPainting::font(12));
  painter.setPen(kCouponDetailGrey);
  // The second line has no tag, so the detail may use the whole width up to the discount before it
  // is shortened.
  painter.drawText(
      QRect(left, top + 22, std::max(0, textRight - left), 18), Qt::AlignLeft | Qt::AlignVCenter,
      painter.fontMetrics().elidedText(look.detail, Qt::ElideRight, std::max(0, textRight - left)));
  painter.restore();
}

// Goes by the rows alone: a report without items counts as empty whatever its totals say.
bool CouponsReportScreen::hasContent() const {
  return !provider_->report().items.isEmpty();
}

void CouponsReportScreen::refreshContent() {
  // Rows are made again only for a new report, not for every flag.
  if (provider_->reportGeneration() == shownGeneration_) return;
  // The generation is recorded so that later calls for the same report stop at the test above and
  // keep the prepared looks.
  shownGeneration_ = provider_->reportGeneration();
  const CouponReport& report = provider_->report();
  uses_->setText(QString::number(report.totalUses));
  discount_->setText(CurrencyInputMask::formatDouble(report.totalDiscount));
  looks_.clear();
  looks_.reserve(report.items.size());
  for (const CouponReportItem& item : report.items) looks_.append(rowLook(item));
  // The count is set after looks_ has been filled, so each row the list now knows of has its look
  // ready.
  list_->setRowCount(int(looks_.size()), true);
}

}  // namespace zunaro
