/*
 * Runs one order's payment dialog from opening to the order handed back. The static open sets up a
 * holder, the dialog and the callbacks for nested dialogs, waits until the dialog closes and then
 * reads the order again. The widget keeps no payment state of its own: a press calls the holder,
 * the holder signals a change, and refresh copies the order and the busy state into widgets that
 * build made once. Payment cards are reused, moved or replaced by comparing text keys. Closing
 * goes through the holder, so that its confirm callback can record the order before the dialog is
 * accepted.
 */
#include "widgets/payments/order_payments_widget.h"

#include <QPainterPath>
#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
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
#include "widgets/payments/order_payments_look.h"
#include "widgets/payments/pay_by_item_widget.h"
#include "widgets/payments/payment_card_order_payd.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "widgets/payments/show_pix_widget.h"
#include "widgets/kit/holder_view.h"
#include "zunaro/payment_settings.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

const QColor kOpwCreditOrange = QColor::fromRgba(0xFFEF6C00);

}  // namespace

// The provider must not be null, as build reads its session and order at once. The first refresh
// needs the widgets build makes, and later ones come from the holder's change signal.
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
    // Reached only when the holder is already destroyed and the QPointer reads null; the plain
    // reject then still lets the dialog close.
    KitDialog::reject();
  }
}

bool OrderPaymentsWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize && body_) {
    // The 40 is the content column's left and right margin, 20 each. A viewport 740 wide leaves
    // 700, enough for two sides; at 739 the body gets 699 and stacks them.
    body_->setAvailableWidth(viewport_->width() - 40);
  }
  // The resize is only observed: the base filter still decides whether the event goes on to the
  // viewport.
  return KitDialog::eventFilter(watched, event);
}

// The card's minimum follows the window: 1400 wide gives min(1100, 1368) = 1100, 1000 wide gives
// 968, and 300 wide gives 268, which is raised to the floor of 320.
void OrderPaymentsWidget::resizeEvent(QResizeEvent* event) {
  // 1100 wide, or as wide as a smaller window lets it be.
  card()->setMinimumWidth(std::max(320, std::min(kWidth, event->size().width() - 32)));
  KitDialog::resizeEvent(event);
}

bool OrderPaymentsWidget::sideBySide() const {
  return body_ && body_->sideBySide();
}

// Walks the order's payments rather than the hash, whose iteration order is arbitrary, so the
// cards come back in payment order. A payment without a card yet is skipped.
QList<PaymentCardOrderPayd*> OrderPaymentsWidget::paymentCards() const {
  QList<PaymentCardOrderPayd*> cards;
  if (!provider_) return cards;
  for (const Payment& payment : provider_->order().payments) {
    if (PaymentCardOrderPayd* card = cards_.value(payment.id)) cards.append(card);
  }
  return cards;
}

// Runs once, from the constructor. The body has to exist before the form and the right side, which
// are created inside it, and the form before the bottom bar, which takes its buttons.
void OrderPaymentsWidget::build() {
  const KitTheme& theme = KitTheme::current();
  card()->setMinimumWidth(320);
  card()->setMaximumWidth(kWidth);
  auto* frame = new QVBoxLayout(card());
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);

  // 1. Title bar.
  auto* bar = new QWidget(card());
  bar->setObjectName(QStringLiteral("titleBar"));
  markTitleRow(bar);
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setStyleSheet(QStringLiteral("#titleBar { background: %1; border-top-left-radius: 14px; "
                                    "border-top-right-radius: 14px; }")
                         .arg(theme.primary.name()));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(20, 10, 12, 10);
  barRow->addWidget(kitTextLabel(opwText("pagar_pedido"), 18, 700, Qt::white, bar), 1);
  // Decided once, while building: without a Pix key pix_ stays null, and a later refresh does not
  // add the button.
  if (provider_->session().hasPixKey) {
    KitIconButton::Options pix;
    pix.icon = KitPainting::icon(QStringLiteral("qr_code"));
    pix.color = Qt::white;
    pix.tooltip = opwText("gerar_qrcode_pix");
    pix.onPressed = holderAction(provider_.data(), &OrderPaymentsWidgetProvider::showPix);
    pix_ = new KitIconButton(pix, bar);
    pix_->setObjectName(QStringLiteral("pixButton"));
    barRow->addWidget(pix_);
  }
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.color = Qt::white;
  close.onPressed = holderAction(provider_.data(), &OrderPaymentsWidgetProvider::closeWidget);
  close_ = new KitIconButton(close, bar);
  close_->setObjectName(QStringLiteral("closeButton"));
  barRow->addWidget(close_);
  frame->addWidget(bar);

  // 2. Totals and body, scrolling in the dialog's frame.
  auto* inside = new QWidget(card());
  inside->setObjectName(QStringLiteral("paymentsInside"));
  auto* column = new QVBoxLayout(inside);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(16);
  // The callback given here ignores the order it receives; the totals get new figures through
  // setOrder in refresh.
  totals_ = new TotalOrderWidget(
      provider_->order(), false, [](const Order&) {}, {}, inside);
  column->addWidget(totals_);
  body_ = new order_payments::BodyLayout(inside);
  body_->setObjectName(QStringLiteral("paymentsBody"));
  // The form is a plain object and not a QWidget, so no Qt parent deletes it and the dialog holds
  // it in a unique_ptr. Its card is built inside the body.
  form_ = std::make_unique<OrderPaymentForm>(provider_.data(), body_);
  left_ = form_->card();
  right_ = buildRight();
  body_->addSide(left_);
  body_->addSide(right_);
  column->addWidget(body_);
  column->addStretch(1);
  frame->addWidget(inside, 1);
  viewport_ = cardFrame()->viewport();
  // Without this filter the body would not hear of the viewport's resizes and would keep its
  // initial side-by-side direction.
  viewport_->installEventFilter(this);

  // 3. Bottom bar: back, and the payment's and the closing's buttons, in
  // view however long the form.
  auto* actions = new QWidget(card());
  actions->setObjectName(QStringLiteral("paymentsActions"));
  markActionRow(actions);
  auto* bottom = new QHBoxLayout(actions);
  bottom->setContentsMargins(20, 10, 20, 14);
  bottom->setSpacing(12);
  ButtonApp::Options back;
  back.text = opwText("voltar");
  back.color = Qt::transparent;
  back.textColor = theme.primary;
  back.border = BorderSide{theme.primary, 1};
  back.height = 42;
  back.padding = QMargins(24, 0, 24, 0);
  back.onPressed = holderAction(provider_.data(), &OrderPaymentsWidgetProvider::closeWidget);
  back_ = new ButtonApp(back, card());
  back_->setObjectName(QStringLiteral("backButton"));
  bottom->addWidget(back_);
  bottom->addStretch(1);
  // refresh shows either the two buttons or the credit button, and a box layout gives hidden
  // widgets no space. The stretch before them therefore shares the spare width 1 to 2 outside
  // credit mode and 1 to 1 in it.
  bottom->addWidget(form_->twoButtons(), 2);
  bottom->addWidget(form_->creditButton(), 1);
  frame->addWidget(actions);
}
QWidget* OrderPaymentsWidget::buildRight() {
  QHBoxLayout* header{};
  QVBoxLayout* content{};
  QWidget* card = opwSideCard(QStringLiteral("paymentsList"), QStringLiteral("point_of_sale"),
                              opwText("pagamentos"), &header, &content, body_);
  // This column already holds the title row and the divider, so placeholder and cards come after
  // two leading items; rebuildPayments relies on that when it works out positions.
  paymentsColumn_ = content;
  return card;
}

namespace {

// What a payment card shows; a card whose payment reads the same is kept.
QString paymentCardKey(const Payment& payment) {
  // A field the card displays has to be part of this key, or a change to it would leave the old
  // card standing. Seventeen significant digits tell any two different doubles apart: 0.1 reads
  // 0.10000000000000001. The flags follow each other without separators, so a busy payment that is
  // not online and has accounting tax gives "a-*".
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
    // An absent fee is written as -1, which keeps it distinct from a fee of 0.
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
    // Deleting a widget also takes it out of its layout, so only the title row and the divider
    // remain before the placeholder is added.
    for (PaymentCardOrderPayd* card : std::as_const(cards_)) delete card;
    cards_.clear();
    cardKeys_.clear();
    // Repeated refreshes of an order without payments keep the one placeholder.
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
      // A child added to a parent that is already visible does not appear at once by itself, hence
      // the explicit show, here and for new cards.
      empty_->show();
    }
    return;
  }
  // Has to go before the leading items are counted below, or the placeholder would count as one of
  // them and shift the cards by one. Deleting null is harmless.
  delete empty_;
  empty_ = nullptr;
  PaymentCardOrderPayd::Rights rights;
  rights.deletePartialPayments = provider_->session().deletePartialPayments;
  rights.refundOnlinePayment = provider_->session().refundOnlinePayment;
  // The cards outlive this call, so their callbacks hold a QPointer and do nothing once the holder
  // is gone.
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
  // What is in the column besides cards comes first: 5 items with 3 cards give 2, so payment 0
  // belongs at position 2 and payment 1 at 3.
  const int first = paymentsColumn_->count() - int(cards_.size());
  for (size_t i = 0; i < order.payments.size(); ++i) {
    const Payment& payment = order.payments[i];
    // The index is part of the key because the card is constructed with it. When the first of
    // three payments is removed, the other two move up one place and get new cards.
    const QString key = paymentCardKey(payment) + QString::number(i);
    // Taking the card out of the old hash leaves there, after the loop, just the cards whose
    // payments are gone.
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
      // A kept card can be displaced by its neighbours. If A, B becomes X, B, the new X goes in at
      // 2 and pushes A to 3 and B to 4; B is then moved back to 3, and A is deleted after the
      // loop.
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

// Runs on each change signal and can be repeated freely, since it sets the widgets from the
// holder's present state and adds nothing twice.
void OrderPaymentsWidget::refresh() {
  if (!provider_) return;
  OrderPaymentsWidgetProvider& p = *provider_;
  const Order& order = p.order();
  const KitTheme& theme = KitTheme::current();
  const bool open = order.canPayOrClose();
  const bool busy = p.isBusy();

  totals_->setOrder(order);
  form_->refresh();

  // E. The buttons: grey while the order cannot be paid or closed, busy
  // while a request (or the reading after a lost reply) runs.
  form_->twoButtons()->setVisible(!p.isCreditMode());
  form_->creditButton()->setVisible(p.isCreditMode());
  // One row for each closing or paying button, so that all three follow the same rules for being
  // disabled, loading and pressed.
  struct Action {
    ButtonApp* button;
    const char* text;
    // None: the confirm colour of the kit's pair, read when painting.
    std::optional<QColor> color;
    const char* icon;
    QCoro::Task<void> (OrderPaymentsWidgetProvider::*call)();
  };
  const Action actions[] = {
      {form_->closeOrderButton(), "fechar_pedido", theme.outline, "money_off",
       &OrderPaymentsWidgetProvider::closeOrder},
      {form_->insertButton(), "inserir", std::nullopt, "check",
       &OrderPaymentsWidgetProvider::payOrder},
      {form_->creditButton(), "fechar_como_fiado", kOpwCreditOrange, "payment",
       &OrderPaymentsWidgetProvider::closeAsCredit},
  };
  QPointer<OrderPaymentsWidgetProvider> holder = provider_;
  for (const Action& action : actions) {
    ButtonApp::Options options;
    options.text = opwText(action.text);
    options.color = action.color;
    options.icon = opwTintedIcon(QString::fromLatin1(action.icon), Qt::white);
    options.iconSize = 20;
    options.isDisabled = !open;
    options.isLoading = busy;
    if (open) {
      options.onPressed = [holder, call = action.call] {
        // The busy state is asked again at the press, as it may have changed since the options
        // were set. The member pointer is captured by value because the actions table is gone by
        // then.
        if (holder && !holder->isBusy()) fireAndForget((holder.data()->*call)());
      };
    }
    action.button->setOptions(std::move(options));
  }
  rebuildPayments();
}

QCoro::Task<std::optional<Order>> OrderPaymentsWidget::open(OrderPaymentsDeps deps,
                                                            DialogService& dialogs, Order order) {
  // The reference is to the client itself, not to the copied deps. It and `dialogs` have to stay
  // alive until this coroutine completes, as both are used across its waits.
  Api& api = *deps.api;
  OrderPaymentsSession session;
  if (deps.session) {
    session = OrderPaymentsSession::fromAuth(*deps.session, deps.feedback);
  } else {
    // Without a signed-in session the remaining fields keep their defaults, and only the feedback
    // and the pending payments are filled in.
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
  // The openers and the confirm callback can be called after the dialog was destroyed; this
  // pointer then reads null and they skip the dialog.
  QPointer<OrderPaymentsWidget> shown(dialog);
  std::optional<Order> handed;
  // The holder's callback only records the order and closes the dialog; the
  // dialog never runs past this frame.
  provider->setOnConfirm([shown, &handed](const Order& result) {
    handed = result;
    // Named with its class so that the base accept runs directly; reject would lead back into
    // closeWidget.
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
          // The picker answers with a list, but one payment takes one method: the first is passed
          // on, and an empty choice leaves the method as it was.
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
  // The environment variable, when set, takes precedence over the address built into the program.
  provider->setProviderPanelUrl(QUrl(qEnvironmentVariableIsSet("ZUNARO_ASAAS_PANEL_URL")
                                         ? qEnvironmentVariable("ZUNARO_ASAAS_PANEL_URL")
                                         : QString::fromUtf8(deployment::kAsaasPanelUrl)));

  QCoro::Task<int> showing = dialogs.show(dialog);
  // Suspends until the dialog has closed. The result code is dropped, since `handed` tells whether
  // the order came back through the holder.
  co_await std::move(showing);
  if (!handed) {
    // Closed from outside (a pre-set answer, the window going away).
    if (provider->inFlight() > 0) {
      provider->closeWidget();
      // The wait completes only when the signal fires, so it is entered only if a request was
      // running when the dialog closed.
      co_await qCoro(provider, &OrderPaymentsWidgetProvider::settled);
    } else {
      provider->closeWidget();
    }
  }
  // closeWidget above may have filled `handed` by now; if not, the holder's own order is taken.
  // Either way there is a value, which the read by id below depends on, and it is copied before
  // the holder is disposed.
  std::optional<Order> result = handed ? handed : std::optional<Order>(provider->order());
  provider->dispose();
  // Read once more: an online payment refunded at the gateway meanwhile (a
  // live change the dialog did not make) reaches the opener too.
  QCoro::Task<ApiReply<Order>> reading = OrderService::getById(api, result->id);
  ApiReply<Order> fresh = co_await std::move(reading);
  // A failed read keeps the order from the dialog, so the caller gets an order in both cases.
  if (fresh) result = std::move(fresh).value();
  co_return result;
}

}  // namespace zunaro
