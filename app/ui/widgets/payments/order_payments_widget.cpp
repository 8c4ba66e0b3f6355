#include "widgets/payments/order_payments_widget.h"

#include <QPainterPath>
#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcorosignal.h>

#include "provider/auth_provider.h"
#include "service/api/order_service.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/order_view/total_order_widget.h"
#include "widgets/payments/pay_by_item_widget.h"
#include "widgets/payments/payment_card_order_payd.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "widgets/payments/show_pix_widget.h"
#include "zunaro/payment_settings.h"

namespace zunaro {

namespace order_payments {

// The body's two sides: next to each other with equal widths from 700
// pixels on, the left one above the right one below that.
class BodyLayout : public QWidget {
 public:
  explicit BodyLayout(QWidget* parent) : QWidget(parent) {
    box_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(16);
  }
  void addSide(QWidget* side) { box_->addWidget(side, 1, Qt::AlignTop); }
  bool sideBySide() const { return box_->direction() == QBoxLayout::LeftToRight; }
  // The width the body may take (the scrolling area's, less its margins);
  // its own width cannot tell, as two sides never shrink below their
  // minimum.
  void setAvailableWidth(int width) {
    const auto direction = OrderPaymentsWidget::sidesBesideAt(width) ? QBoxLayout::LeftToRight
                                                                     : QBoxLayout::TopToBottom;
    if (box_->direction() != direction) box_->setDirection(direction);
  }

 private:
  QBoxLayout* box_{};
};

}  // namespace order_payments

namespace {

const QColor kOpwCreditOrange = QColor::fromRgba(0xFFEF6C00);
const QColor kOpwPrepaidGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kOpwMuted = QColor::fromRgba(0xFF6B6B6B);

QString opwText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

// The named icon in `color`, `size` pixels square.
QLabel* opwIcon(const QString& name, const QColor& color, int size, QWidget* parent) {
  return kitIconLabel(name, size, color, parent);
}

QIcon opwTintedIcon(const QString& name, const QColor& color) {
  QPixmap pixmap = KitPainting::icon(name).pixmap(24, 24);
  QPainter tint(&pixmap);
  tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
  tint.fillRect(pixmap.rect(), color);
  tint.end();
  return QIcon(pixmap);
}

QWidget* opwFramed(const QString& name, const QColor& border, const QColor& fill, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; "
                                    "border-radius: 10px; }")
                         .arg(name, fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  return box;
}

// A side card with its icon and title and the layout for its content.
QWidget* opwSideCard(const QString& name, const QString& icon, const QString& title,
                     QHBoxLayout** header, QVBoxLayout** content, QWidget* parent) {
  auto* card = opwFramed(name, QColor::fromRgba(0xFFE6E6E6), Qt::white, parent);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 16);
  column->setSpacing(12);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(opwIcon(icon, KitTheme::current().primary, 22, card));
  top->addWidget(kitTextLabel(title, 17, 700, kit::kText, card), 1);
  column->addLayout(top);
  column->addWidget(new AppDivider(card));
  *header = top;
  *content = column;
  return card;
}

// A caption over its control.
QWidget* opwCaptioned(const QString& caption, QWidget* control, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(kitTextLabel(caption, 14, 600, kit::kText, box));
  control->setParent(box);
  column->addWidget(control);
  return box;
}

// The tappable method field: a grey box with the chosen method's name or
// the hint.
class OpwMethodField : public QWidget {
 public:
  OpwMethodField(QLabel** text, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("methodField"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    *text = kitTextLabel(QString(), 15, 500, kit::kText, this);
    (*text)->setObjectName(QStringLiteral("methodText"));
    row->addWidget(*text, 1);
    row->addWidget(opwIcon(QStringLiteral("arrow_down"), kOpwMuted, 18, this));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(box, kit::kFieldFill);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
      onTap_();
    }
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

OrderPaymentsWidget::OrderPaymentsWidget(OrderPaymentsWidgetProvider* provider, QWidget* parent)
    : KitDialog(parent), provider_(provider) {
  setObjectName(QStringLiteral("orderPaymentsWidget"));
  build();
  connect(provider_, &NotifierDefault::changed, this, &OrderPaymentsWidget::refresh);
  refresh();
}

void OrderPaymentsWidget::reject() {
  // Esc closes like the close button: the order goes back through the holder.
  if (provider_) {
    provider_->closeWidget();
  } else {
    KitDialog::reject();
  }
}

bool OrderPaymentsWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize && body_) {
    body_->setAvailableWidth(viewport_->width() - 40);
  }
  return KitDialog::eventFilter(watched, event);
}

void OrderPaymentsWidget::resizeEvent(QResizeEvent* event) {
  // 1100 wide, or as wide as a smaller window lets it be.
  card()->setMinimumWidth(std::max(320, std::min(kWidth, event->size().width() - 32)));
  KitDialog::resizeEvent(event);
}

bool OrderPaymentsWidget::sideBySide() const {
  return body_ && body_->sideBySide();
}

QList<PaymentCardOrderPayd*> OrderPaymentsWidget::paymentCards() const {
  QList<PaymentCardOrderPayd*> cards;
  if (!provider_) return cards;
  for (const Payment& payment : provider_->order().payments) {
    if (PaymentCardOrderPayd* card = cards_.value(payment.id)) cards.append(card);
  }
  return cards;
}

void OrderPaymentsWidget::build() {
  const KitTheme& theme = KitTheme::current();
  card()->setMinimumWidth(320);
  card()->setMaximumWidth(kWidth);
  int maxHeight = 1100;
  if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
    maxHeight = std::min(maxHeight, std::max(400, window->height() - 40));
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    maxHeight = std::min(maxHeight, std::max(400, screen->availableGeometry().height() - 40));
  }
  card()->setMaximumHeight(maxHeight);
  auto* frame = new QVBoxLayout(card());
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);

  // 1. Title bar.
  auto* bar = new QWidget(card());
  bar->setObjectName(QStringLiteral("titleBar"));
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setStyleSheet(QStringLiteral("#titleBar { background: %1; border-top-left-radius: 14px; "
                                    "border-top-right-radius: 14px; }")
                         .arg(theme.primary.name()));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(20, 10, 12, 10);
  barRow->addWidget(kitTextLabel(opwText("pagar_pedido"), 18, 700, Qt::white, bar), 1);
  if (provider_->session().hasPixKey) {
    KitIconButton::Options pix;
    pix.icon = KitPainting::icon(QStringLiteral("qr_code"));
    pix.color = Qt::white;
    pix.tooltip = opwText("gerar_qrcode_pix");
    pix.onPressed = [this] {
      if (provider_) provider_->showPix();
    };
    pix_ = new KitIconButton(pix, bar);
    pix_->setObjectName(QStringLiteral("pixButton"));
    barRow->addWidget(pix_);
  }
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.color = Qt::white;
  close.onPressed = [this] {
    if (provider_) provider_->closeWidget();
  };
  close_ = new KitIconButton(close, bar);
  close_->setObjectName(QStringLiteral("closeButton"));
  barRow->addWidget(close_);
  frame->addWidget(bar);

  // 2. Totals and body, scrolling.
  auto* scroll = new QScrollArea(card());
  scroll->setObjectName(QStringLiteral("paymentsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inside = new QWidget(scroll);
  inside->setObjectName(QStringLiteral("paymentsInside"));
  // Never squeezed below what it needs: the area scrolls instead.
  inside->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* column = new QVBoxLayout(inside);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(16);
  totals_ = new TotalOrderWidget(
      provider_->order(), false, [](const Order&) {}, {}, inside);
  column->addWidget(totals_);
  body_ = new order_payments::BodyLayout(inside);
  body_->setObjectName(QStringLiteral("paymentsBody"));
  left_ = buildLeft();
  right_ = buildRight();
  body_->addSide(left_);
  body_->addSide(right_);
  column->addWidget(body_);
  column->addStretch(1);
  scroll->setWidget(inside);
  // Tall enough for the form; the area scrolls the rest.
  scroll->setMinimumHeight(std::max(240, std::min(760, maxHeight - 140)));
  frame->addWidget(scroll, 1);
  viewport_ = scroll->viewport();
  viewport_->installEventFilter(this);

  // 3. Bottom bar.
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(20, 10, 20, 14);
  bottom->addStretch(1);
  ButtonApp::Options back;
  back.text = opwText("voltar");
  back.color = Qt::transparent;
  back.textColor = theme.primary;
  back.border = BorderSide{theme.primary, 1};
  back.height = 42;
  back.padding = QMargins(24, 0, 24, 0);
  back.onPressed = [this] {
    if (provider_) provider_->closeWidget();
  };
  back_ = new ButtonApp(back, card());
  back_->setObjectName(QStringLiteral("backButton"));
  bottom->addWidget(back_);
  frame->addLayout(bottom);
}

QWidget* OrderPaymentsWidget::buildLeft() {
  const KitTheme& theme = KitTheme::current();
  QHBoxLayout* header{};
  QVBoxLayout* content{};
  QWidget* card = opwSideCard(QStringLiteral("paymentForm"), QStringLiteral("payments"),
                              opwText("informar_pagamentos"), &header, &content, body_);
  ButtonApp::Options byItem;
  byItem.text = opwText("pagar_por_item");
  byItem.color = kit::withAlpha(theme.primary, 0.1);
  byItem.textColor = theme.primary;
  byItem.height = 36;
  byItem.icon = opwTintedIcon(QStringLiteral("receipt"), theme.primary);
  byItem.iconSize = 18;
  byItem.padding = QMargins(12, 0, 12, 0);
  byItem.onPressed = [this] {
    if (provider_) provider_->showPayByItem();
  };
  payByItem_ = new ButtonApp(byItem, card);
  payByItem_->setObjectName(QStringLiteral("payByItemButton"));
  payByItem_->setToolTip(opwText("pagar_por_item"));
  header->addWidget(payByItem_);

  // A. The payment being entered.
  partA_ = new QWidget(card);
  partA_->setObjectName(QStringLiteral("partA"));
  auto* a = new QVBoxLayout(partA_);
  a->setContentsMargins(0, 0, 0, 0);
  a->setSpacing(12);
  methodField_ = new OpwMethodField(
      &methodText_,
      [this] {
        if (!provider_) return;
        if (provider_->ensureCanPayOrClose()) provider_->selectMethodType();
      },
      partA_);
  a->addWidget(opwCaptioned(opwText("forma_de_pagamento"), methodField_, partA_));

  prepaid_ = opwFramed(QStringLiteral("prepaidBox"), kOpwPrepaidGreen,
                       kit::withAlpha(kOpwPrepaidGreen, 0.06), partA_);
  auto* prepaidRow = new QHBoxLayout(prepaid_);
  prepaidRow->setContentsMargins(12, 8, 12, 8);
  prepaidRow->addWidget(opwIcon(QStringLiteral("wallet"), kOpwPrepaidGreen, 20, prepaid_));
  prepaidRow->addWidget(
      kitTextLabel(opwText("saldo_pre_pago"), 14, 600, kOpwPrepaidGreen, prepaid_), 1);
  prepaidFigure_ = kitTextLabel(QString(), 15, 700, kOpwPrepaidGreen, prepaid_);
  prepaidFigure_->setObjectName(QStringLiteral("prepaidFigure"));
  prepaidRow->addWidget(prepaidFigure_);
  a->addWidget(prepaid_);

  auto* valueRow = new QHBoxLayout;
  valueRow->setSpacing(12);
  InputApp::Options value;
  value.controller = &provider_->valueController();
  value.focusNode = &provider_->valueFocusNode();
  value.keyboardType = InputApp::KeyboardType::number;
  value.textInputAction = InputApp::TextInputAction::next;
  value.hint = opwText("placeholder_valor")
                   .replace(QLatin1Char('#'), CurrencyInputMask::getCurrencySymbol());
  auto mask = std::make_shared<CurrencyInputMask>();
  value.inputFormatters.append([mask](const QString& before, const QString& after) {
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  value.onEditingComplete = [this] {
    if (provider_) provider_->valueFocusNode().nextFocus();
  };
  value_ = new InputApp(value, partA_);
  value_->setObjectName(QStringLiteral("valueInput"));
  valueRow->addWidget(opwCaptioned(opwText("valor_do_pagamento"), value_, partA_), 1, Qt::AlignTop);
  taxBox_ = new QWidget(partA_);
  taxBox_->setObjectName(QStringLiteral("taxBox"));
  auto* taxColumn = new QVBoxLayout(taxBox_);
  taxColumn->setContentsMargins(0, 0, 0, 0);
  taxColumn->setSpacing(6);
  taxColumn->addWidget(kitTextLabel(opwText("valor_da_taxa"), 14, 600, kit::kText, taxBox_));
  taxFigure_ = kitTextLabel(QString(), 17, 700, kit::kText, taxBox_);
  taxFigure_->setObjectName(QStringLiteral("taxFigure"));
  taxFigure_->setMinimumHeight(48);
  taxColumn->addWidget(taxFigure_);
  valueRow->addWidget(taxBox_, 0, Qt::AlignTop);
  a->addLayout(valueRow);

  noTaxRow_ = new QWidget(partA_);
  auto* noTaxColumn = new QVBoxLayout(noTaxRow_);
  noTaxColumn->setContentsMargins(0, 0, 0, 0);
  noTaxColumn->setSpacing(4);
  noTaxColumn->addWidget(
      kitTextLabel(opwText("desconsiderarTaxa"), 14, 600, kit::kText, noTaxRow_));
  SwitchAppOptions noTax;
  noTax.label = opwText("descricaoDesconsiderarTaxa");
  noTax_ = new SwitchApp(noTax, noTaxRow_);
  noTax_->setObjectName(QStringLiteral("noTaxSwitch"));
  noTaxColumn->addWidget(noTax_);
  a->addWidget(noTaxRow_);

  withIncrease_ = kitTextLabel(QString(), 15, 700, theme.primary, partA_);
  withIncrease_->setObjectName(QStringLiteral("withIncrease"));
  a->addWidget(withIncrease_);

  selectedItems_ = opwFramed(QStringLiteral("selectedItemsBox"), QColor::fromRgba(0xFFD6D6D6),
                             QColor::fromRgba(0xFFFAFAFA), partA_);
  auto* itemsColumn = new QVBoxLayout(selectedItems_);
  itemsColumn->setContentsMargins(12, 10, 12, 10);
  itemsColumn->setSpacing(6);
  auto* itemsHeader = new QHBoxLayout;
  itemsHeader->addWidget(opwIcon(QStringLiteral("receipt"), theme.primary, 18, selectedItems_));
  itemsHeader->addWidget(
      kitTextLabel(opwText("itens_selecionados"), 14, 700, kit::kText, selectedItems_), 1);
  KitFlatButton::Look clearLook;
  clearLook.fill = Qt::transparent;
  clearLook.foreground = theme.error;
  clearLook.height = 30;
  clearLook.textSize = 13;
  clearLook.icon = KitIcon::Close;
  clearLook.iconSize = 16;
  clearLook.iconFirst = true;
  auto* clear = new KitFlatButton(opwText("limpar_selecao"), clearLook, selectedItems_);
  clear->setObjectName(QStringLiteral("clearSelection"));
  connect(clear, &QAbstractButton::clicked, this, [this] {
    if (provider_) provider_->clearSelectedItems();
  });
  itemsHeader->addWidget(clear);
  itemsColumn->addLayout(itemsHeader);
  itemsColumn->addWidget(new AppDivider(selectedItems_));
  selectedRows_ = new QVBoxLayout;
  selectedRows_->setSpacing(4);
  itemsColumn->addLayout(selectedRows_);
  a->addWidget(selectedItems_);

  InputApp::Options observations;
  observations.controller = &provider_->observationsController();
  observations.focusNode = &provider_->observationsFocusNode();
  observations.hint = opwText("observacoes_do_pagamento");
  observations.textInputAction = InputApp::TextInputAction::done;
  observations.onSubmitted = [this](const QString&) {
    if (provider_) provider_->observationsFocusNode().unfocus();
  };
  observations_ = new InputApp(observations, partA_);
  observations_->setObjectName(QStringLiteral("observationsInput"));
  a->addWidget(opwCaptioned(opwText("observacoes"), observations_, partA_));
  content->addWidget(partA_);

  // B. Credit sale.
  creditRow_ = new QWidget(card);
  auto* creditColumn = new QVBoxLayout(creditRow_);
  creditColumn->setContentsMargins(0, 0, 0, 0);
  creditColumn->setSpacing(4);
  creditColumn->addWidget(
      kitTextLabel(opwText("fechar_como_fiado"), 14, 600, kit::kText, creditRow_));
  SwitchAppOptions credit;
  credit.label = opwText("descricao_venda_fiado");
  credit_ = new SwitchApp(credit, creditRow_);
  credit_->setObjectName(QStringLiteral("creditSwitch"));
  creditColumn->addWidget(credit_);
  content->addWidget(creditRow_);

  // C. Table cleaning.
  cleaningRow_ = new QWidget(card);
  auto* cleaningColumn = new QVBoxLayout(cleaningRow_);
  cleaningColumn->setContentsMargins(0, 0, 0, 0);
  cleaningColumn->setSpacing(4);
  cleaningColumn->addWidget(
      kitTextLabel(opwText("limpeza_da_mesa"), 14, 600, kit::kText, cleaningRow_));
  SwitchAppOptions cleaning;
  cleaning.label = opwText("solicitar_limpeza_mesa_apos_fechamento");
  cleaning_ = new SwitchApp(cleaning, cleaningRow_);
  cleaning_->setObjectName(QStringLiteral("cleaningSwitch"));
  cleaningColumn->addWidget(cleaning_);
  content->addWidget(cleaningRow_);

  // D. Close date.
  RetroactiveDatePickerField::Options date;
  date.label = opwText("data_do_fechamento");
  date.description = opwText("data_do_fechamento_descricao");
  date.value = provider_->retroactiveCloseDate();
  date.mayLaunchRetroactive = provider_->session().launchRetroactiveOrder;
  date.hideRetroactiveFields = provider_->session().hideRetroactiveFields;
  date.feedback = provider_->session().feedback;
  date.clock = provider_->session().clock;
  date.onChanged = [this](QDateTime picked) {
    if (provider_) provider_->setRetroactiveCloseDate(picked);
  };
  closeDate_ = new RetroactiveDatePickerField(date, card);
  closeDate_->setObjectName(QStringLiteral("closeDateField"));
  content->addWidget(closeDate_);

  // E. Buttons.
  twoButtons_ = new QWidget(card);
  auto* buttons = new QHBoxLayout(twoButtons_);
  buttons->setContentsMargins(0, 4, 0, 0);
  buttons->setSpacing(12);
  closeOrder_ = new ButtonApp(ButtonApp::Options{}, twoButtons_);
  closeOrder_->setObjectName(QStringLiteral("closeOrderButton"));
  insert_ = new ButtonApp(ButtonApp::Options{}, twoButtons_);
  insert_->setObjectName(QStringLiteral("insertButton"));
  markDefaultButton(insert_);
  buttons->addWidget(closeOrder_, 1);
  buttons->addWidget(insert_, 1);
  content->addWidget(twoButtons_);
  creditClose_ = new ButtonApp(ButtonApp::Options{}, card);
  creditClose_->setObjectName(QStringLiteral("creditCloseButton"));
  content->addWidget(creditClose_);
  return card;
}

QWidget* OrderPaymentsWidget::buildRight() {
  QHBoxLayout* header{};
  QVBoxLayout* content{};
  QWidget* card = opwSideCard(QStringLiteral("paymentsList"), QStringLiteral("point_of_sale"),
                              opwText("pagamentos"), &header, &content, body_);
  paymentsColumn_ = content;
  return card;
}

namespace {

// What a payment card shows; a card whose payment reads the same is kept.
QString paymentCardKey(const Payment& payment) {
  QString key = QString::number(payment.value, 'g', 17) + u'|' +
                QString::number(payment.taxValue, 'g', 17) + u'|' +
                payment.observations.value_or(QString()) + u'|' +
                QString::number(payment.eventDate.toMSecsSinceEpoch()) + u'|' +
                QString::number(payment.createdAt.toMSecsSinceEpoch()) + u'|' +
                (payment.paymentMethod ? payment.paymentMethod->name : QString()) + u'|' +
                (payment.user ? payment.user->name : QString()) + u'|' +
                (payment.taxForAccounting ? u'a' : u'-') + (payment.isOnline ? u'o' : u'-') +
                (payment.isBusy ? u'*' : u'-');
  if (payment.orderPayment) {
    const OrderPaymentGatewayInfo& gateway = *payment.orderPayment;
    key += u'|' + gateway.gatewayProvider + u'|' + gateway.gatewayChargeId.value_or(QString()) +
           u'|' + QString::number(gateway.gatewayFee.value_or(-1), 'g', 17) + u'|' +
           QString::number(gateway.platformFee.value_or(-1), 'g', 17);
  }
  return key;
}

}  // namespace

void OrderPaymentsWidget::rebuildPayments() {
  const Order& order = provider_->order();
  if (order.payments.empty()) {
    for (PaymentCardOrderPayd* card : std::as_const(cards_)) delete card;
    cards_.clear();
    cardKeys_.clear();
    if (!empty_) {
      empty_ = new QWidget(right_);
      empty_->setObjectName(QStringLiteral("noPayments"));
      auto* column = new QVBoxLayout(empty_);
      column->setContentsMargins(0, 24, 0, 24);
      column->setSpacing(8);
      column->addWidget(opwIcon(QStringLiteral("archive"), kOpwMuted, 40, empty_), 0,
                        Qt::AlignHCenter);
      auto* text = kitTextLabel(opwText("nenhumResultadoEncontrado"), 14, 500, kOpwMuted, empty_);
      text->setAlignment(Qt::AlignCenter);
      column->addWidget(text);
      paymentsColumn_->addWidget(empty_);
      empty_->show();
    }
    return;
  }
  delete empty_;
  empty_ = nullptr;
  PaymentCardOrderPayd::Rights rights;
  rights.deletePartialPayments = provider_->session().deletePartialPayments;
  rights.refundOnlinePayment = provider_->session().refundOnlinePayment;
  QPointer<OrderPaymentsWidgetProvider> holder = provider_;
  auto onDelete = [holder](const Payment& payment, int index) {
    if (holder) fireAndForget(holder->alertDelete(payment, index));
  };
  auto onRefund = [holder](const Payment& payment, int index) {
    if (holder) fireAndForget(holder->alertRefund(payment, index));
  };
  // Cards are kept by payment while they read the same (a reply after a
  // payment changes one card, not fifty); each is put at its place.
  QHash<qint64, PaymentCardOrderPayd*> kept;
  QHash<qint64, QString> keys;
  const int first = paymentsColumn_->count() - int(cards_.size());
  for (size_t i = 0; i < order.payments.size(); ++i) {
    const Payment& payment = order.payments[i];
    const QString key = paymentCardKey(payment) + QString::number(i);
    PaymentCardOrderPayd* card = cards_.take(payment.id);
    if (card && cardKeys_.value(payment.id) != key) {
      delete card;
      card = nullptr;
    }
    if (!card) {
      card = new PaymentCardOrderPayd(int(i), payment, rights, onDelete, onRefund, right_);
      paymentsColumn_->insertWidget(first + int(i), card);
      card->show();
    } else if (paymentsColumn_->indexOf(card) != first + int(i)) {
      paymentsColumn_->removeWidget(card);
      paymentsColumn_->insertWidget(first + int(i), card);
    }
    kept.insert(payment.id, card);
    keys.insert(payment.id, key);
  }
  for (PaymentCardOrderPayd* gone : std::as_const(cards_)) delete gone;
  cards_ = std::move(kept);
  cardKeys_ = std::move(keys);
}

void OrderPaymentsWidget::rebuildSelectedItems() {
  const auto& data = provider_->payByItemData();
  const QString shown = data ? writeJsonString(Json(*data)) : QString();
  if (shown == itemsShown_) return;
  itemsShown_ = shown;
  while (QLayoutItem* item = selectedRows_->takeAt(0)) {
    if (QLayout* row = item->layout()) {
      while (QLayoutItem* part = row->takeAt(0)) {
        delete part->widget();
        delete part;
      }
    }
    delete item->widget();
    delete item;
  }
  if (!provider_->hasSelectedItems()) return;
  const Json& items = data->at("items");
  if (!items.is_array()) return;
  for (const Json& entry : items.as_array()) {
    if (!entry.is_object()) continue;
    const JsonObject& map = entry.as_object();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const auto* quantity = map.if_contains("quantity");
    auto* chip = kitTextLabel(
        (quantity ? Convert::textForm(*quantity) : QStringLiteral("0")) + QStringLiteral("x"), 12,
        700, KitTheme::current().primary, selectedItems_);
    chip->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 6px; padding: 2px 6px;")
            .arg(kit::withAlpha(KitTheme::current().primary, 0.12).name(QColor::HexArgb)));
    row->addWidget(chip);
    const auto* name = map.if_contains("name");
    auto* nameLabel = kitTextLabel(name ? Convert::textForm(*name) : QString(), 13, 500, kit::kText,
                                   selectedItems_);
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(nameLabel, 1);
    const auto* value = map.if_contains("value");
    row->addWidget(
        kitTextLabel(CurrencyInputMask::formatDouble(value ? Convert::toDoubleOrZero(*value) : 0.0),
                     13, 600, kit::kText, selectedItems_));
    selectedRows_->addLayout(row);
  }
}

void OrderPaymentsWidget::refresh() {
  if (!provider_) return;
  OrderPaymentsWidgetProvider& p = *provider_;
  const Order& order = p.order();
  const KitTheme& theme = KitTheme::current();
  const bool open = order.canPayOrClose();
  const bool busy = p.isBusy();
  const std::optional<PaymentMethod>& method = p.selectedPaymentMethod();

  totals_->setOrder(order);
  payByItem_->setVisible(open);

  partA_->setVisible(!p.isCreditMode());
  methodText_->setText(method ? method->name : opwText("toque_para_selecionar"));
  QPalette palette = methodText_->palette();
  palette.setColor(QPalette::WindowText, method ? kit::kText : kit::kHint);
  methodText_->setPalette(palette);
  prepaid_->setVisible(p.isPayingWithPrepaid());
  prepaidFigure_->setText(CurrencyInputMask::formatDouble(p.clientPrepaidBalance()));
  const bool hasIncrease = method && method->increase > 0;
  taxBox_->setVisible(hasIncrease && !p.noTax());
  taxFigure_->setText(CurrencyInputMask::formatDouble(p.increaseValue()));
  InputApp::Options value = value_->options();
  value.error = p.valueError();
  value_->setOptions(std::move(value));
  noTaxRow_->setVisible(hasIncrease);
  SwitchAppOptions noTax = noTax_->options();
  noTax.value = p.noTax();
  noTax.onChanged = [this](bool on) {
    if (provider_) provider_->setNoTax(on);
  };
  noTax_->setOptions(std::move(noTax));
  withIncrease_->setVisible(p.increaseValue() > 0 && !(method && method->taxForAccounting) &&
                            !p.noTax());
  withIncrease_->setText(
      opwText("valor_com_acrescimo")
          .replace(u'#', CurrencyInputMask::formatDouble(p.valueWithIncrease())));
  rebuildSelectedItems();
  selectedItems_->setVisible(p.hasSelectedItems());

  const bool mayCredit = order.client && order.client->allowCredit && p.session().allowCreditSales;
  creditRow_->setVisible(mayCredit);
  SwitchAppOptions credit = credit_->options();
  credit.value = p.isCreditMode();
  credit.onChanged = [this](bool on) {
    if (provider_ && provider_->ensureCanPayOrClose()) provider_->setIsCreditMode(on);
  };
  credit_->setOptions(std::move(credit));
  cleaningRow_->setVisible(order.orderType == OrderTypeEnum::table);
  SwitchAppOptions cleaning = cleaning_->options();
  cleaning.value = p.needsCleaning();
  cleaning.onChanged = [this](bool on) {
    if (provider_ && provider_->ensureCanPayOrClose()) provider_->setNeedsCleaning(on);
  };
  cleaning_->setOptions(std::move(cleaning));
  closeDate_->setValue(p.retroactiveCloseDate());

  // E. The buttons: grey while the order cannot be paid or closed, busy
  // while a request (or the reading after a lost reply) runs.
  QPointer<OrderPaymentsWidgetProvider> holder = provider_;
  auto action = [holder, open](QCoro::Task<void> (OrderPaymentsWidgetProvider::*call)()) {
    std::function<void()> pressed;
    if (open) {
      pressed = [holder, call] {
        if (holder && !holder->isBusy()) fireAndForget((holder.data()->*call)());
      };
    }
    return pressed;
  };
  twoButtons_->setVisible(!p.isCreditMode());
  creditClose_->setVisible(p.isCreditMode());
  ButtonApp::Options closeOrder;
  closeOrder.text = opwText("fechar_pedido");
  closeOrder.color = theme.outline;
  closeOrder.icon = opwTintedIcon(QStringLiteral("money_off"), Qt::white);
  closeOrder.iconSize = 20;
  closeOrder.isDisabled = !open;
  closeOrder.isLoading = busy;
  closeOrder.onPressed = action(&OrderPaymentsWidgetProvider::closeOrder);
  closeOrder_->setOptions(std::move(closeOrder));
  ButtonApp::Options insert;
  insert.text = opwText("inserir");
  insert.color = theme.primary;
  insert.icon = opwTintedIcon(QStringLiteral("check"), Qt::white);
  insert.iconSize = 20;
  insert.isDisabled = !open;
  insert.isLoading = busy;
  insert.onPressed = action(&OrderPaymentsWidgetProvider::payOrder);
  insert_->setOptions(std::move(insert));
  ButtonApp::Options creditClose;
  creditClose.text = opwText("fechar_como_fiado");
  creditClose.color = kOpwCreditOrange;
  creditClose.icon = opwTintedIcon(QStringLiteral("payment"), Qt::white);
  creditClose.iconSize = 20;
  creditClose.isDisabled = !open;
  creditClose.isLoading = busy;
  creditClose.onPressed = action(&OrderPaymentsWidgetProvider::closeAsCredit);
  creditClose_->setOptions(std::move(creditClose));
  rebuildPayments();
}

QCoro::Task<std::optional<Order>> OrderPaymentsWidget::open(OrderPaymentsDeps deps,
                                                            DialogService& dialogs, Order order) {
  Api& api = *deps.api;
  OrderPaymentsSession session;
  if (deps.session) {
    session = OrderPaymentsSession::fromAuth(*deps.session, deps.feedback);
  } else {
    session.feedback = deps.feedback;
  }
  session.pendingPayments = deps.pending;
  // The holder outlives the dialog: a request still running when the dialog
  // goes away ends (and the order is read again) before the order is handed
  // back.
  auto holder = std::make_unique<OrderPaymentsWidgetProvider>(api, nullptr, std::move(order),
                                                              std::move(session));
  OrderPaymentsWidgetProvider* provider = holder.get();
  auto* dialog = new OrderPaymentsWidget(provider);
  dialog->totals()->setConfiguration(TotalsConfiguration::fromSession(deps.session));
  QPointer<OrderPaymentsWidget> shown(dialog);
  std::optional<Order> handed;
  // The holder's callback only records the order and closes the dialog; the
  // dialog never runs past this frame.
  provider->setOnConfirm([shown, &handed](const Order& result) {
    handed = result;
    if (shown) shown->KitDialog::accept();
  });
  OrderPaymentsWidgetProvider::Openers openers;
  openers.methodPicker = [shown, deps](bool hidePrepaid,
                                       std::function<void(const PaymentMethod&)> onPick) {
    if (!shown) return;
    QList<PaymentMethodTypeEnum> hidden;
    if (hidePrepaid) hidden.append(PaymentMethodTypeEnum::prepaidCredit);
    PaymentMethodWidgetSelect::pick(
        shown, *deps.api, deps.feedback,
        [onPick](const QList<PaymentMethod>& chosen) {
          if (!chosen.isEmpty() && onPick) onPick(chosen.first());
        },
        hidden);
  };
  const bool hideService =
      deps.session && deps.session->user().company.configuration.hideServicePercentage;
  openers.payByItem = [shown, hideService](const Order& current,
                                           std::function<void(const JsonObject&)> onConfirm) {
    if (shown) PayByItemWidget::open(shown, current, hideService, std::move(onConfirm));
  };
  const PixCompany company = deps.session ? PixCompany::fromAuth(*deps.session) : PixCompany{};
  openers.pix = [shown, company](const Order& current, double amount) {
    if (shown) ShowPixWidget::open(shown, current, amount, company);
  };
  openers.openLink = [launcher = deps.launcher](const QUrl& url) {
    Alerts::openExternalLink(launcher, url);
  };
  provider->setOpeners(std::move(openers));
  provider->setProviderPanelUrl(QUrl(qEnvironmentVariableIsSet("ZUNARO_ASAAS_PANEL_URL")
                                         ? qEnvironmentVariable("ZUNARO_ASAAS_PANEL_URL")
                                         : QString::fromUtf8(deployment::kAsaasPanelUrl)));

  QCoro::Task<int> showing = dialogs.show(dialog);
  co_await std::move(showing);
  if (!handed) {
    // Closed from outside (a pre-set answer, the window going away).
    if (provider->inFlight() > 0) {
      provider->closeWidget();
      co_await qCoro(provider, &OrderPaymentsWidgetProvider::settled);
    } else {
      provider->closeWidget();
    }
  }
  std::optional<Order> result = handed ? handed : std::optional<Order>(provider->order());
  provider->dispose();
  // Read once more: an online payment refunded at the gateway meanwhile (a
  // live change the dialog did not make) reaches the opener too.
  QCoro::Task<ApiReply<Order>> reading = OrderService::getById(api, result->id);
  ApiReply<Order> fresh = co_await std::move(reading);
  if (fresh) result = std::move(fresh).value();
  co_return result;
}

}  // namespace zunaro
