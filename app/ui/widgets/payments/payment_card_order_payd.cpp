/*
 * Draws one payment of an order as a card, and the payment state of an item as a small pill. The
 * card's constructor reads the payment once and adds only the sections that apply: method and
 * amount, observations, online charge, refund, then user and date. Nothing is updated afterwards,
 * so a changed payment needs a new card. Delete and refund are passed to the caller's callbacks
 * together with the payment and its index. The pill works in the same way: its state and text are
 * fixed on construction, and its size and painting follow from them.
 */
#include "widgets/payments/payment_card_order_payd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

const QColor kPaydOrange = QColor::fromRgba(0xFFEF6C00);
const QColor kPaydGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kPaydGrey = QColor::fromRgba(0xFF757575);
const QColor kPaydRed = QColor::fromRgba(0xFFD32F2F);
// Stands for a figure that is not known, which keeps it apart from a real zero.
const QString kPaydDash = QStringLiteral("—");

// The named icon in `color`, `size` pixels square.
QLabel* paydIcon(const QString& name, const QColor& color, int size, QWidget* parent) {
  return kitIconLabel(name, size, color, parent);
}

// A text cut with an ellipsis to the space it gets.
class PaydElidedLabel : public QLabel {
 public:
  // The full text is kept apart from the one on show, because QLabel holds only the cut version
  // and cutting that again could never bring letters back. The Ignored policy lets the layout
  // shrink the label below its text, down to 20 pixels.
  PaydElidedLabel(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text)) {
    setTextFormat(Qt::PlainText);
    setMinimumWidth(20);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QLabel::setText(full_);
  }
  // The text() of QLabel may return the shortened version; this returns the whole one.
  QString fullText() const { return full_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // The cut is measured only on a resize, so the font has to be set before the layout gives the
    // label its width.
    QLabel::setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
  }

 private:
  QString full_;
};

// `name` is used as object name and as selector, which limits the frame to this box and spares the
// widgets inside. It must therefore be valid as a style sheet id.
QWidget* paydFramedBox(const QString& name, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("#%1 { background: #F7F7F7; border: 1px solid #E3E3E3; "
                                    "border-radius: 8px; }")
                         .arg(name));
  return box;
}

}  // namespace

// Adds the tax only to a payment that is neither online nor marked `taxForAccounting`. A value of
// 100 with a tax of 3 shows 103; with either mark it shows 100.
double PaymentCardOrderPayd::shownAmount(const Payment& payment) {
  if (payment.isOnline) return payment.value;
  if (payment.taxForAccounting) return payment.value;
  return payment.value + payment.taxValue;
}

// Empty when there is no online charge or the gateway fee is not known, since a net figure without
// it would be too high. A missing platform fee counts as zero: 100 with fees of 3 and 1.5 leaves
// 95.5, and 97 without the second.
std::optional<double> PaymentCardOrderPayd::netAmount(const Payment& payment) {
  if (!payment.orderPayment || !payment.orderPayment->gatewayFee) return std::nullopt;
  return payment.value - *payment.orderPayment->gatewayFee -
         payment.orderPayment->platformFee.value_or(0.0);
}

PaymentCardOrderPayd::PaymentCardOrderPayd(int index, Payment payment, Rights rights,
                                           Action onDelete, Action onRefund, QWidget* parent)
    : Hoverable<QWidget>(parent), index_(index), payment_(std::move(payment)) {
  setObjectName(QStringLiteral("paymentCard"));
  const KitTheme& theme = KitTheme::current();
  // Refers to the member, not to the parameter, which has been moved from by now.
  const Payment& p = payment_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);

  // 1. Method, amount and action.
  auto* main = new QHBoxLayout;
  main->setSpacing(8);
  main->addWidget(paydIcon(QStringLiteral("payment"), theme.primary, 22, this), 0, Qt::AlignTop);
  auto* method = new PaydElidedLabel(
      p.paymentMethod ? p.paymentMethod->name : Translations::tr("metodo_nao_informado"), this);
  method->setObjectName(QStringLiteral("methodName"));
  method->setFont(kit::font(15, 600));
  main->addWidget(method, 1, Qt::AlignTop);
  if (p.isOnline) {
    // A charge without a provider name, or an online payment without charge details, falls back to
    // the plain "online" chip.
    const bool named = p.orderPayment && !p.orderPayment->gatewayProvider.isEmpty();
    auto* chip = kitTextLabel(named ? p.orderPayment->providerLabel() : QStringLiteral("online"),
                              11, 700, theme.primary, this);
    chip->setObjectName(QStringLiteral("providerChip"));
    // The 12% tint carries its transparency in the colour name, hence the form with alpha.
    chip->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px; padding: 2px 8px;")
                            .arg(kit::withAlpha(theme.primary, 0.12).name(QColor::HexArgb)));
    main->addWidget(chip, 0, Qt::AlignTop);
  }
  auto* amounts = new QVBoxLayout;
  amounts->setSpacing(2);
  amount_ =
      kitTextLabel(CurrencyInputMask::formatDouble(shownAmount(p)), 16, 700, kit::kText, this);
  amount_->setObjectName(QStringLiteral("amount"));
  amount_->setAlignment(Qt::AlignRight);
  amounts->addWidget(amount_);
  // Left out when there is an online charge, whose fees have their own box further down. With
  // `taxForAccounting` the line still appears although the amount above does not include the tax.
  if (p.taxValue > 0 && !p.orderPayment) {
    tax_ = kitTextLabel(Translations::tr("taxa") + QStringLiteral(": ") +
                            CurrencyInputMask::formatDouble(p.taxValue),
                        12, 500, kPaydGrey, this);
    tax_->setObjectName(QStringLiteral("taxLine"));
    tax_->setAlignment(Qt::AlignRight);
    amounts->addWidget(tax_);
  }
  main->addLayout(amounts);
  // For payments that are not online. A busy one shows the spinner in place of the delete button,
  // so it cannot be deleted twice; without the right to delete, an idle one shows neither.
  if (!p.isOnline) {
    if (p.isBusy) {
      progress_ = new KitSpinner(24, this);
      progress_->setObjectName(QStringLiteral("progress"));
      main->addWidget(progress_, 0, Qt::AlignTop);
    } else if (rights.deletePartialPayments) {
      KitIconButton::Options options;
      options.icon = KitPainting::icon(QStringLiteral("delete"));
      options.color = kPaydRed;
      options.size = 22;
      options.tooltip = Translations::tr("excluir");
      // Capturing `this` is enough: the button is a child of the card and is destroyed with it.
      // The callback may be empty.
      options.onPressed = [this, onDelete] {
        if (onDelete) onDelete(payment_, index_);
      };
      delete_ = new KitIconButton(options, this);
      delete_->setObjectName(QStringLiteral("deletePayment"));
      main->addWidget(delete_, 0, Qt::AlignTop);
    }
  }
  column->addLayout(main);

  // 2. Observations.
  if (p.observations && !p.observations->trimmed().isEmpty()) {
    // Text made only of spaces gets no box, but the text shown is the original, not the trimmed
    // one.
    auto* box = paydFramedBox(QStringLiteral("observationsBox"), this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(paydIcon(QStringLiteral("edit"), kPaydGrey, 16, box), 0, Qt::AlignTop);
    auto* text = kitTextLabel(*p.observations, 13, 400, kit::kText, box);
    QFont italic = text->font();
    italic.setItalic(true);
    text->setFont(italic);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addWidget(box);
  }

  // 3. The online charge.
  if (p.orderPayment) {
    const OrderPaymentGatewayInfo& gateway = *p.orderPayment;
    gateway_ = paydFramedBox(QStringLiteral("gatewayBox"), this);
    auto* rows = new QVBoxLayout(gateway_);
    rows->setContentsMargins(10, 8, 10, 8);
    rows->setSpacing(4);
    // `key` serves as translation key and as part of the object name, so "liquido" gives
    // "gateway_liquido". A missing value becomes the dash. Capturing by reference is fine because
    // the lambda is used only within the constructor.
    auto addRow = [&](const char* key, const std::optional<double>& value, bool bold) {
      auto* row = new QHBoxLayout;
      row->addWidget(kitTextLabel(Translations::tr(QString::fromUtf8(key)), 12, bold ? 700 : 400,
                                  kit::kText, gateway_));
      row->addStretch(1);
      auto* figure = kitTextLabel(value ? CurrencyInputMask::formatDouble(*value) : kPaydDash, 12,
                                  bold ? 700 : 500, kit::kText, gateway_);
      figure->setObjectName(QStringLiteral("gateway_") + QString::fromUtf8(key));
      row->addWidget(figure);
      rows->addLayout(row);
    };
    addRow("taxa_do_provedor", gateway.gatewayFee, false);
    addRow("comissao_zunaro", gateway.platformFee, false);
    addRow("liquido", netAmount(p), true);
    const QString chargeId = gateway.gatewayChargeId.value_or(QString());
    if (!chargeId.isEmpty()) {
      auto* row = new QHBoxLayout;
      auto* id = new PaydElidedLabel(
          Translations::tr("id_no_provedor") + QStringLiteral(": ") + chargeId, gateway_);
      id->setObjectName(QStringLiteral("chargeId"));
      id->setFont(kit::font(12, 400));
      row->addWidget(id, 1);
      KitIconButton::Options copy;
      copy.icon = KitPainting::icon(QStringLiteral("library_books"));
      copy.size = 16;
      copy.color = kPaydGrey;
      // Copies the whole id, even where the label beside it is cut.
      copy.onPressed = [chargeId] { Alerts::copyToClipBoard(chargeId); };
      auto* copyButton = new KitIconButton(copy, gateway_);
      copyButton->setObjectName(QStringLiteral("copyChargeId"));
      row->addWidget(copyButton);
      rows->addLayout(row);
    }
    column->addWidget(gateway_);
  }

  // 4. Refund.
  if (p.isOnline && rights.refundOnlinePayment) {
    KitFlatButton::Look look;
    look.fill = Qt::transparent;
    look.foreground = kPaydOrange;
    look.height = 36;
    look.textSize = 14;
    look.image = KitPainting::icon(QStringLiteral("swap"));
    look.iconSize = 18;
    look.iconFirst = true;
    refund_ = new KitFlatButton(Translations::tr("estornar_pagamento"), look, this);
    refund_->setObjectName(QStringLiteral("refundPayment"));
    if (p.isBusy) {
      // While busy the button stays visible but is disabled, and no click is connected to it.
      refund_->setEnabled(false);
      auto* spinner = new KitSpinner(18, refund_);
      spinner->setObjectName(QStringLiteral("progress"));
      // Placed by hand, as the button has no layout for it: (36 - 18) / 2 = 9 centres the spinner
      // vertically. A change of `look.height` or of the spinner's size has to be carried over
      // here.
      spinner->move(8, 9);
      progress_ = spinner;
    } else {
      connect(refund_, &QAbstractButton::clicked, this, [this, onRefund] {
        if (onRefund) onRefund(payment_, index_);
      });
    }
    column->addWidget(refund_);
  }

  // 5. Who and when.
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(6);
  if (p.user) {
    bottom->addWidget(paydIcon(QStringLiteral("people"), kPaydGrey, 16, this));
    auto* user = kitTextLabel(p.user->name, 12, 400, kPaydGrey, this);
    user->setObjectName(QStringLiteral("userName"));
    bottom->addWidget(user);
  }
  bottom->addStretch(1);
  // A retroactive payment is marked in three ways at once: the history icon, the orange colour and
  // a bold date.
  const bool retroactive = p.isRetroactive();
  const QColor dateColor = retroactive ? kPaydOrange : kPaydGrey;
  auto* clock = paydIcon(retroactive ? QStringLiteral("history") : QStringLiteral("pending"),
                         dateColor, 16, this);
  clock->setObjectName(retroactive ? QStringLiteral("retroactiveIcon")
                                   : QStringLiteral("clockIcon"));
  bottom->addWidget(clock);
  date_ = kitTextLabel(DateUtilsApp::parseDateTime(p.eventDate, QStringLiteral("dd/MM/yyyy HH:mm")),
                       12, retroactive ? 700 : 400, dateColor, this);
  date_->setObjectName(QStringLiteral("eventDate"));
  bottom->addWidget(date_);
  column->addLayout(bottom);
}

void PaymentCardOrderPayd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The larger inset at the bottom makes room for the shadow, which is the same box moved down by
  // 2: its lower edge ends 1.5 pixels above the widget's. The half pixels keep the thin border
  // sharp.
  const QRectF box = QRectF(rect()).adjusted(2.5, 1.5, -2.5, -3.5);
  if (isHovered()) {
    QPainterPath shadow;
    shadow.addRoundedRect(box.translated(0, 2), 10, 10);
    painter.fillPath(shadow, QColor(0, 0, 0, 28));
  }
  QPainterPath card;
  card.addRoundedRect(box, 10, 10);
  painter.fillPath(card, Qt::white);
  painter.setPen(QPen(isHovered() ? QColor::fromRgba(0xFFBDBDBD) : QColor::fromRgba(0xFFE6E6E6),
                      isHovered() ? 1.5 : 1));
  painter.drawPath(card);
}

// The 0.01 tolerance absorbs rounding in the sums: for an amount of 10, 9.995 counts as paid and
// 9.98 as partial. An amount of zero is never paid, so it gives partial if something was paid and
// none otherwise.
PaymentStatusPill::State PaymentStatusPill::stateOf(double amount, double amountPaid) {
  if (amount > 0 && amountPaid >= amount - 0.01) return State::paid;
  if (amountPaid > 0) return State::partial;
  return State::none;
}

QString PaymentStatusPill::formatQuantity(double value) {
  // Whole quantities lose their decimals, so 2.0 gives "2", while 2.5 goes on to the two-decimal
  // form. The isfinite test keeps infinity, which equals its own truncation, away from the integer
  // conversion.
  if (std::isfinite(value) && value == std::trunc(value)) return QString::number(qint64(value));
  return NumberText::fixed(value, 2);
}

PaymentStatusPill::PaymentStatusPill(double amount, double amountPaid, QWidget* parent)
    : QWidget(parent), state_(stateOf(amount, amountPaid)) {
  setObjectName(QStringLiteral("paymentStatusPill"));
  if (state_ == State::paid) {
    text_ = Translations::tr("item_pago");
  } else if (state_ == State::partial) {
    // Shows the paid part over the whole: 1 of 2.5 reads as "1/" followed by 2.5 with two
    // decimals.
    text_ = Translations::tr("item_parcial") + u' ' + formatQuantity(amountPaid) + u'/' +
            formatQuantity(amount);
  }
  setFont(kit::font(11, 700));
  // With nothing paid the pill hides itself and its text stays empty. sizeHint and paintEvent test
  // the state again, so showing it by hand still draws nothing.
  setVisible(state_ != State::none);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PaymentStatusPill::sizeHint() const {
  if (state_ == State::none) return {0, 0};
  // Side margins of 8 each, the 14 pixel icon and a gap of 4 add 34 to the text: a text 40 wide
  // gives 74. paintEvent places its parts with the same numbers, so they must change together.
  return {fontMetrics().horizontalAdvance(text_) + 16 + 14 + 4, 22};
}

void PaymentStatusPill::paintEvent(QPaintEvent*) {
  if (state_ == State::none) return;
  const QColor color = state_ == State::paid ? kPaydGreen : kPaydOrange;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath pill;
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // A radius of half the height makes the ends fully round.
  pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.fillPath(pill, kit::withAlpha(color, 0.12));
  painter.setPen(QPen(kit::withAlpha(color, 0.6), 1));
  painter.drawPath(pill);
  const QString icon = state_ == State::paid ? QStringLiteral("check") : QStringLiteral("pending");
  QPixmap pixmap = KitPainting::icon(icon).pixmap(14, 14);
  QPainter tint(&pixmap);
  // SourceIn keeps the icon's transparency and replaces its colour, which tints the shape alone.
  // This painter must end before the pixmap is drawn by the other one.
  tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
  tint.fillRect(pixmap.rect(), color);
  tint.end();
  painter.drawPixmap(QPointF(8, (height() - 14) / 2.0), pixmap);
  painter.setPen(color);
  // The text starts after margin, icon and gap, 8 + 14 + 4 = 26. At a width of 74 that leaves 48:
  // 40 for the text and 8 for the right margin.
  painter.drawText(QRectF(8 + 14 + 4, 0, width() - 26, height()), Qt::AlignVCenter, text_);
}

}  // namespace zunaro
