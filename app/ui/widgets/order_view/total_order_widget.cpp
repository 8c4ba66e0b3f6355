/*
 * Draws an order's money card: label and amount rows, an optional credit badge, a slot for a
 * caller's details widget and a status row. setOrder() and setConfiguration() store their value
 * and call rebuild(), which gets the rows from linesOf() and sums up all but their amounts in a
 * text signature. If the signature is unchanged, only the amount labels are rewritten; otherwise
 * the rows and the status row are deleted and built again. The details slot is made once in the
 * constructor and survives these rebuilds.
 */
#include "widgets/order_view/total_order_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "provider/auth_provider.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/enum/order_status_enum.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr double kTotalsBaseSize = 16;
const QColor kTotalsPaidGreen = QColor::fromRgba(0xFF2E7D32);

// The named icon in `color`, `size` pixels square.
QLabel* totalsIcon(const QString& name, const QColor& color, int size, QWidget* parent) {
  return kitIconLabel(name, size, color, parent);
}

// The credit-sale badge: a tinted pill with an icon and its text.
QWidget* totalsCreditBadge(const QString& key, const QColor& color, const QString& icon,
                           QWidget* parent) {
  auto* badge = new QWidget(parent);
  // The object name and the selector below are built from the same key, so the border and fill
  // apply to the pill alone and not to the labels inside it.
  badge->setObjectName(QStringLiteral("badge_") + key);
  badge->setAttribute(Qt::WA_StyledBackground);
  badge->setStyleSheet(QStringLiteral("#badge_%1 { background: %2; border: 1px solid %3; "
                                      "border-radius: 8px; }")
                           .arg(key, kit::withAlpha(color, 0.1).name(QColor::HexArgb),
                                kit::withAlpha(color, 0.5).name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(badge);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(6);
  row->addWidget(totalsIcon(icon, color, 18, badge));
  row->addWidget(kitTextLabel(Translations::tr(key), 13, 700, color, badge), 1);
  return badge;
}

}  // namespace

// Copies the two settings out of the session, so a later change to the company needs another call
// and setConfiguration(). A null `auth` gives the defaults: service line shown, no custom name. An
// absent description becomes an empty string, which linesOf() replaces with the translated name.
TotalsConfiguration TotalsConfiguration::fromSession(const AuthProvider* auth) {
  TotalsConfiguration configuration;
  if (auth) {
    const Configuration& company = auth->user().company.configuration;
    configuration.hideServicePercentage = company.hideServicePercentage;
    configuration.servicePercentageDescription =
        company.servicePercentageDescription.value_or(QString());
  }
  return configuration;
}

OrderStatusWidget::OrderStatusWidget(const Order& order, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("orderStatusWidget"));
  // Fixed for the life of the row: only the status "opened" takes taps, and an absent status
  // counts as not opened. A new status needs a new widget, which TotalOrderWidget gets by putting
  // the status in its shape string.
  tappable_ = order.status.value_or(QString()) == QLatin1String("opened");
  const KitTheme& theme = KitTheme::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 4);
  row->setSpacing(8);
  row->addWidget(totalsIcon(QStringLiteral("fast_food"), theme.primary, 20, this));
  label_ = kitTextLabel(OrderStatusEnumClientNames::getNameClientFromString(order.status), 14, 600,
                        kit::kText, this);
  label_->setObjectName(QStringLiteral("statusLabel"));
  row->addWidget(label_, 1);
  if (tappable_) {
    auto* arrow = kitTextLabel(QStringLiteral("›"), 20, 600, theme.primary, this);
    arrow->setObjectName(QStringLiteral("statusArrow"));
    row->addWidget(arrow);
    setCursor(Qt::PointingHandCursor);
  }
}

QString OrderStatusWidget::label() const {
  return label_->text();
}

// A tap counts on release of the left button, and only while the pointer is still over the row, so
// dragging off it cancels the tap.
void OrderStatusWidget::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (tappable_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint()))
    Q_EMIT tapped();
}

TotalOrderWidget::TotalOrderWidget(Order order, bool showDetails,
                                   std::function<void(const Order&)> onStatusTap,
                                   std::function<void()> onAttendantTap, QWidget* parent)
    : QWidget(parent),
      order_(std::move(order)),
      showDetails_(showDetails),
      onStatusTap_(std::move(onStatusTap)),
      onAttendantTap_(std::move(onAttendantTap)) {
  setObjectName(QStringLiteral("totalOrderWidget"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 14, 16, 14);
  column_->setSpacing(8);
  if (showDetails_) {
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("detailsSlot"));
    detailsSlot_ = new QVBoxLayout(frame);
    detailsSlot_->setContentsMargins(0, 0, 0, 0);
    detailsSlot_->setSpacing(8);
    detailsSlot_->addWidget(new AppDivider(frame));
    column_->addWidget(frame);
  }
  rebuild();
}

void TotalOrderWidget::setOrder(const Order& order) {
  order_ = order;
  rebuild();
}

void TotalOrderWidget::setConfiguration(TotalsConfiguration configuration) {
  configuration_ = std::move(configuration);
  rebuild();
}

// Deletes the previous details widget before taking the new one; the same pointer given again
// returns early, or it would be deleted and then used. `details_` is a QPointer, so a widget
// destroyed elsewhere reads as null and the delete does nothing.
void TotalOrderWidget::setDetails(QWidget* details) {
  if (details_ == details) return;
  delete details_;
  details_ = details;
  if (!details || !detailsSlot_) {
    // Without the details section nothing is shown; the widget is still ours.
    if (details && !detailsSlot_) {
      details->setParent(this);
      details->hide();
    }
    return;
  }
  details->setParent(detailsSlot_->parentWidget());
  detailsSlot_->addWidget(details);
  details->show();
}

QString TotalOrderWidget::figure(const QString& key) const {
  const QLabel* shown = figures_.value(key);
  return shown ? shown->text() : QString();
}

bool TotalOrderWidget::isHeadline(const QString& key) const {
  return headline_.value(key, false);
}

void TotalOrderWidget::addLine(const Line& line) {
  // With a base of 16 the headline is 22.4 at weight 800 and the other rows are 14.4 at weight
  // 500.
  const double size = line.headline ? kTotalsBaseSize * 1.4 : kTotalsBaseSize * 0.9;
  const int weight = line.headline ? 800 : 500;
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(kitTextLabel(line.label, size, weight, kit::kText, content_));
  if (!line.help.isEmpty()) {
    KitIconButton::Options options;
    options.symbol = KitIcon::HelpOutline;
    options.size = 16;
    options.padding = 2;
    options.color = kit::kHint;
    // The help key is copied into the lambda because `line` belongs to a vector local to rebuild()
    // and is gone by the time of a press; it is translated only then.
    options.onPressed = [help = line.help] {
      AlertOptions alert;
      alert.ownText = true;
      fireAndForget(Alerts::showAlert(Translations::tr(help), std::move(alert)));
    };
    auto* helpButton = new KitIconButton(options, content_);
    helpButton->setObjectName(QStringLiteral("help_") + line.key);
    row->addWidget(helpButton);
  }
  row->addStretch(1);
  QLabel* figure = kitTextLabel(CurrencyInputMask::formatDouble(line.amount), size, weight,
                                kit::kText, content_);
  figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  figure->setObjectName(QStringLiteral("figure_") + line.key);
  row->addWidget(figure);
  lines_->addLayout(row);
  figures_.insert(line.key, figure);
  headline_.insert(line.key, line.headline);
  lineKeys_.append(line.key);
}

// The order of the pushes is the order on screen. Exactly one line is the headline: with no
// payment and no discount it is total; otherwise total is plain and valor_a_pagar takes its place.
// An order totalling 100 with neither shows 100 as the headline; once it has a payment it gains
// valor_pago and the headline becomes pendingTotal().
std::vector<TotalOrderWidget::Line> TotalOrderWidget::linesOf(const Order& order) const {
  std::vector<Line> lines;
  const bool hasPayments = !order.payments.empty();
  if (order.discount > 0) {
    lines.push_back({QStringLiteral("descontos"),
                     Translations::tr("descontos"),
                     order.resolveDiscountValue(),
                     false,
                     {}});
  }
  // Hiding the service drops only its row: the total below still comes from order.total(). A
  // description of nothing but spaces is trimmed to empty and falls back to the translation.
  if (order.totalService() > 0 && !configuration_.hideServicePercentage) {
    const QString description = configuration_.servicePercentageDescription.trimmed();
    lines.push_back({QStringLiteral("taxa_de_servico"),
                     description.isEmpty() ? Translations::tr("taxa_de_servico") : description,
                     order.totalService(),
                     false,
                     {}});
  }
  // Both the price and the head count must be positive; 12.50 for 4 people gives a row of 50.
  if (order.couvertValue > 0 && order.peoplesCouvert > 0) {
    lines.push_back({QStringLiteral("couvert_artistico"),
                     Translations::tr("couvert_artistico"),
                     order.couvertValue * double(order.peoplesCouvert),
                     false,
                     {}});
  }
  if (order.taxPayd() > 0) {
    lines.push_back(
        {QStringLiteral("taxa_paga"), Translations::tr("taxa_paga"), order.taxPayd(), false, {}});
  }
  if (order.deliveryValue > 0) {
    lines.push_back(
        {QStringLiteral("frete"), Translations::tr("frete"), order.deliveryValue, false, {}});
  }
  // The surcharge is counted in here as well as having its own row: a totalPayd() of 80 and a
  // taxPayd() of 2 show as 82 paid.
  if (hasPayments) {
    lines.push_back({QStringLiteral("valor_pago"), Translations::tr("valor_pago"),
                     order.totalPayd() + order.taxPayd(), false,
                     QStringLiteral("descricao_valor_pago")});
  }
  const bool showPending = hasPayments || order.discount > 0;
  lines.push_back({QStringLiteral("total"), Translations::tr("total"), order.total(), !showPending,
                   QStringLiteral("descricao_valor_total")});
  if (showPending) {
    lines.push_back({QStringLiteral("valor_a_pagar"),
                     Translations::tr("valor_a_pagar"),
                     order.pendingTotal(),
                     true,
                     {}});
  }
  return lines;
}

void TotalOrderWidget::rebuild() {
  const Order& order = order_;
  const std::vector<Line> lines = linesOf(order);
  const bool withStatus =
      showDetails_ && order.origin == QLatin1String("online_menu") && !order.isOnlineMenuPending();
  QString shape;
  // Control characters separate the fields and rows so that neighbouring texts do not run
  // together. Amounts are left out: a total going from 40 to 45 keeps the shape, while a first
  // discount adds rows and changes it.
  for (const Line& line : lines) {
    shape += line.key + u'\x1f' + line.label + u'\x1f' + (line.headline ? u'h' : u'-') + line.help +
             u'\x1e';
  }
  shape += order.isCredit ? (order.isCreditPaid ? u'p' : u'c') : u'-';
  // The \x1c mark keeps an absent status apart from an empty one.
  if (withStatus) shape += u'\x1d' + order.status.value_or(QStringLiteral("\x1c"));
  if (content_ && shape == shape_) {
    // The same rows: only the amounts change.
    for (const Line& line : lines) {
      QLabel* figure = figures_.value(line.key);
      const QString text = CurrencyInputMask::formatDouble(line.amount);
      if (figure && figure->text() != text) figure->setText(text);
    }
    return;
  }
  shape_ = shape;
  // Deleting the container takes its labels, help buttons, layout and badge with it, so the map of
  // raw label pointers must be cleared before addLine() fills it again.
  delete content_;
  delete status_;
  status_ = nullptr;
  figures_.clear();
  headline_.clear();
  lineKeys_.clear();
  badge_.clear();
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("totalsLines"));
  lines_ = new QVBoxLayout(content_);
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(6);
  for (const Line& line : lines) addLine(line);

  if (order.isCredit) {
    const bool paid = order.isCreditPaid;
    badge_ = paid ? QStringLiteral("fiado_pago") : QStringLiteral("fiado_pendente");
    lines_->addSpacing(4);
    lines_->addWidget(totalsCreditBadge(
        badge_, paid ? kTotalsPaidGreen : KitTheme::current().error,
        paid ? QStringLiteral("check_circle") : QStringLiteral("wallet"), content_));
  }
  // Index 0 puts the rows back above the details frame, which stays in the column; the status row
  // is appended and so ends up below it. Children created under a visible parent start hidden,
  // hence the show() calls.
  column_->insertWidget(0, content_);
  content_->show();

  if (withStatus) {
    status_ = new OrderStatusWidget(order, this);
    // Hands over `order_` as it is at the tap, so the callback also sees an update that changed
    // only amounts and kept this row.
    connect(status_, &OrderStatusWidget::tapped, this, [this] {
      if (onStatusTap_) onStatusTap_(order_);
    });
    column_->addWidget(status_);
    status_->show();
  }
}

void TotalOrderWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  KitPainting::paintCard(painter, rect(), 12, Qt::white, QColor::fromRgba(0xFFE6E6E6));
}

}  // namespace zunaro
