#include "widgets/order_view/total_order_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/dashed_divider.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

QString totalsText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

QLabel* totalsLabel(const QString& value, double size, int weight, const QColor& color,
                    QWidget* parent) {
  auto* shown = new QLabel(value, parent);
  shown->setTextFormat(Qt::PlainText);
  shown->setFont(kit::font(size, weight));
  QPalette palette = shown->palette();
  palette.setColor(QPalette::WindowText, color);
  shown->setPalette(palette);
  return shown;
}

QString totalsMoney(double value) {
  return CurrencyInputMask::formatDouble(value);
}

}  // namespace

TotalOrderWidget::TotalOrderWidget(Order order, bool showDetails,
                                   std::function<void()> onChangeStatus,
                                   std::function<void()> onChangeAttendant, QWidget* parent)
    : QWidget(parent),
      order_(std::move(order)),
      showDetails_(showDetails),
      onChangeStatus_(std::move(onChangeStatus)),
      onChangeAttendant_(std::move(onChangeAttendant)) {
  setObjectName(QStringLiteral("totalOrderWidget"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 14, 16, 14);
  column_->setSpacing(0);
  rebuild();
}

void TotalOrderWidget::setOrder(const Order& order) {
  order_ = order;
  rebuild();
}

void TotalOrderWidget::setDetails(QWidget* details) {
  if (details == details_) return;
  delete details_;
  details_ = details;
  if (details_) {
    details_->setParent(this);
    column_->insertWidget(0, details_);
    column_->insertSpacing(1, 10);
    details_->show();
  }
  rebuild();
}

QString TotalOrderWidget::figure(const QString& key) const {
  const QLabel* shown = figures_.value(key);
  return shown ? shown->text() : QString();
}

void TotalOrderWidget::addRow(const QString& key, const QString& value, bool strong) {
  const int row = rows_->rowCount();
  const double size = strong ? 17 : 14;
  const int weight = strong ? 700 : 400;
  rows_->addWidget(totalsLabel(Translations::tr(key), size, weight, kit::kText, content_), row, 0);
  QLabel* figure = totalsLabel(value, size, strong ? 700 : 500, kit::kText, content_);
  figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  figure->setObjectName(QStringLiteral("figure_") + key);
  rows_->addWidget(figure, row, 1);
  figures_.insert(key, figure);
}

void TotalOrderWidget::rebuild() {
  delete content_;
  figures_.clear();
  content_ = new QWidget(this);
  auto* inner = new QVBoxLayout(content_);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(8);
  const KitTheme& theme = KitTheme::current();

  if (showDetails_ && !details_) {
    auto* kind = totalsLabel(order_.resolveDescriptionType(), 13, 600, theme.primary, content_);
    inner->addWidget(kind);
    if (order_.client && !order_.client->name.isEmpty()) {
      inner->addWidget(
          totalsLabel(totalsText("cliente") + QStringLiteral(": ") + order_.client->name, 13, 400,
                      kit::kText, content_));
    }
    auto* attendantRow = new QHBoxLayout;
    attendantRow->setSpacing(8);
    const QString attendant =
        order_.attendant ? order_.attendant->name : totalsText("sem_atendente");
    attendantRow->addWidget(totalsLabel(totalsText("atendente") + QStringLiteral(": ") + attendant,
                                        13, 400, kit::kText, content_),
                            1);
    if (onChangeAttendant_) {
      KitFlatButton::Look look;
      look.fill = kit::withAlpha(theme.primary, 0.1);
      look.foreground = theme.primary;
      look.height = 28;
      look.textSize = 12;
      look.horizontalPadding = 10;
      auto* change = new KitFlatButton(totalsText("alterar"), look, content_);
      change->setObjectName(QStringLiteral("changeAttendant"));
      connect(change, &QAbstractButton::clicked, this, [this] {
        if (onChangeAttendant_) onChangeAttendant_();
      });
      attendantRow->addWidget(change);
    }
    inner->addLayout(attendantRow);
    inner->addWidget(
        new DashedDivider(DashedDivider::Options{QColor::fromRgba(0xFFBDBDBD)}, content_));
  }

  // The delivery status of an online-menu order past its acceptance; only an
  // order being prepared ("opened") moves on from here.
  const QString status = order_.status.value_or(QString());
  if (showDetails_ && order_.isOnlineMenu() && !order_.isOnlineMenuPending() && onChangeStatus_ &&
      (order_.orderType == OrderTypeEnum::delivery ||
       order_.orderType == OrderTypeEnum::withdrawal)) {
    KitFlatButton::Look look;
    look.fill = kit::withAlpha(theme.primary, 0.1);
    look.foreground = theme.primary;
    look.height = 30;
    look.textSize = 12;
    const bool movable = status == QLatin1String("opened");
    auto* change = new KitFlatButton(totalsText("status_do_pedido"), look, content_);
    change->setObjectName(QStringLiteral("changeStatus"));
    change->setEnabled(movable);
    connect(change, &QAbstractButton::clicked, this, [this, movable] {
      if (movable && onChangeStatus_) onChangeStatus_();
    });
    inner->addWidget(change);
  }

  auto* figures = new QWidget(content_);
  rows_ = new QGridLayout(figures);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setHorizontalSpacing(12);
  rows_->setVerticalSpacing(6);
  addRow(QStringLiteral("subtotal"), totalsMoney(order_.totalItems()));
  if (order_.totalService() != 0)
    addRow(QStringLiteral("taxa_de_servico"), totalsMoney(order_.totalService()));
  if (order_.couvertValue != 0) addRow(QStringLiteral("couvert"), totalsMoney(order_.couvertValue));
  if (order_.deliveryValue != 0) addRow(QStringLiteral("frete"), totalsMoney(order_.deliveryValue));
  const double discount = order_.resolveDiscountValue();
  if (discount != 0)
    addRow(QStringLiteral("desconto"), QStringLiteral("- ") + totalsMoney(discount));
  addRow(QStringLiteral("total"), totalsMoney(order_.total()), true);
  if (order_.totalPayd() != 0)
    addRow(QStringLiteral("total_pago"), totalsMoney(order_.totalPayd()));
  addRow(QStringLiteral("restante"), totalsMoney(order_.pendingTotal()), true);
  inner->addWidget(figures);
  column_->addWidget(content_);
}

void TotalOrderWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(card, Qt::white);
  painter.setPen(QPen(QColor::fromRgba(0xFFE6E6E6), 1));
  painter.drawPath(card);
}

}  // namespace zunaro
