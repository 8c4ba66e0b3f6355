/*
 * Builds the sheet for refusing an order, which takes one of two forms. For an order paid online
 * it shows a refund notice and the main button leads to the payments; otherwise it asks for a
 * reason and the main button declines. open() makes the provider and wraps the widget in a bottom
 * sheet; the constructor creates the controls once, and refresh() then sets texts, visibility and
 * actions from the provider's state.
 */
#include "widgets/orders/cancel_order_widget.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/payments/order_payments_widget.h"
#include "widgets/orders/order_board_deps.h"

namespace zunaro {
namespace {

// The refund notice's orange.
constexpr QRgb kRefundOrange = 0xFFFFAE71;

QWidget* refundNotice(QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("refundNotice"));
  // The rgb part repeats kRefundOrange (0xFFAE71 is 255, 174, 113), so a new colour must be
  // changed in both places; the alphas are about 10% for the fill and 30% for the border.
  box->setStyleSheet(
      QStringLiteral("#refundNotice { background: rgba(255, 174, 113, 26); "
                     "border: 1px solid rgba(255, 174, 113, 77); "
                     "border-radius: 10px; }"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  auto* icon = new QLabel(box);
  icon->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("swap")), 28,
                                      QColor::fromRgba(kRefundOrange), box->devicePixelRatioF()));
  icon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  row->addWidget(icon, 0, Qt::AlignTop);
  KitText::Options style;
  style.style.size = 15;
  style.style.weight = 500;
  auto* text =
      new KitText(Translations::tr(QStringLiteral("estorne_pagamento_antes_cancelar")), style, box);
  text->setObjectName(QStringLiteral("refundText"));
  text->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  row->addWidget(text, 1);
  return box;
}

}  // namespace

CancelOrderWidget::CancelOrderWidget(CancelOrderWidgetProvider* provider, QWidget* parent)
    : HolderView(provider, "cancelOrderWidget", parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);

  KitText::Options textStyle;
  textStyle.style.size = 16;
  text_ =
      new KitText(CancelOrderWidgetProvider::confirmationText(provider_->order()), textStyle, this);
  text_->setObjectName(QStringLiteral("confirmation"));
  layout->addWidget(text_);

  notice_ = refundNotice(this);
  layout->addWidget(notice_);

  InputApp::Options field;
  // The controller and focus node are the provider's own, so the typed text and the focus belong
  // to it rather than to this field.
  field.controller = &provider_->reason();
  field.focusNode = &provider_->reasonFocus();
  field.hint = Translations::tr(QStringLiteral("motivoCancelamentoVisivelCliente"));
  field.minLines = 3;
  field.maxLines = 5;
  field.keyboardType = InputApp::KeyboardType::multiline;
  // Enter in the reason refuses nothing: only "recusar" does.
  field.textInputAction = InputApp::TextInputAction::done;
  reason_ = new InputApp(field, this);
  reason_->setObjectName(QStringLiteral("reason"));
  layout->addWidget(reason_);

  // The kit's pair under another cancel caption; refusing an order does not
  // answer an Enter pressed by habit. Both actions are set by refresh.
  AlertButtons::Options pair;
  pair.cancelText = Translations::tr(QStringLiteral("voltar"));
  pair.destructive = true;
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), this);
  back_ = buttons->cancelButton();
  back_->setObjectName(QStringLiteral("voltar"));
  main_ = buttons->confirmButton();
  main_->setObjectName(QStringLiteral("recusar"));
  layout->addWidget(buttons);

  // Must stay last: refresh() uses the controls created above without null checks.
  holderLink_.follow(this, provider_.data(), &CancelOrderWidget::refresh);
}

// Brings the controls in line with the provider. Options are copied, changed and set back whole,
// so what the constructor chose, such as the field's hint and the cancel caption, is kept.
void CancelOrderWidget::refresh() {
  if (!provider_) return;
  const Order& order = provider_->order();
  const bool paidOnline = order.isOnlinePaid;
  const bool loading = provider_->isLoading();
  text_->setFullText(CancelOrderWidgetProvider::confirmationText(order));
  notice_->setVisible(paidOnline);
  reason_->setVisible(!paidOnline);
  InputApp::Options field = reason_->options();
  field.error = provider_->reasonError();
  reason_->setOptions(std::move(field));

  ButtonApp::Options back = back_->options();
  back.isLoading = loading;
  back.onPressed = [this] { closeSheet(); };
  back_->setOptions(std::move(back));

  ButtonApp::Options main = main_->options();
  main.isLoading = loading;
  if (paidOnline) {
    main.text = Translations::tr(QStringLiteral("pagamentos"));
    main.color = QColor::fromRgba(kRefundOrange);
    main.onPressed = holderAction(provider_.data(), &CancelOrderWidgetProvider::openPayments);
  } else {
    main.text = Translations::tr(QStringLiteral("recusar"));
    // The options come from the previous refresh, so without the reset a button turned orange by
    // the paid branch would stay orange here.
    main.color.reset();
    main.onPressed = holderAction(provider_.data(), &CancelOrderWidgetProvider::declineOrder);
  }
  main_->setOptions(std::move(main));
}

// Closes by rejecting the dialog around the widget; outside a dialog it does nothing.
void CancelOrderWidget::closeSheet() {
  if (QDialog* dialog = enclosingDialog(this)) dialog->reject();
}

// `deps.api` is dereferenced at once and must not be null; `order` and `onCancelOrder` are moved
// into the provider.
BottomSheetDialog* CancelOrderWidget::open(QWidget* context, OrderPaymentsDeps deps, Order order,
                                           CancelOrderWidgetProvider::OnCancelOrder onCancelOrder) {
  auto* provider = new CancelOrderWidgetProvider(*deps.api, std::move(order),
                                                 std::move(onCancelOrder), deps.feedback);
  // The opener can run after this function has returned, so it captures `deps` by value. The order
  // to show comes as an argument at that time, not from the one given to open(), which has been
  // moved away.
  provider->setPaymentsOpener([deps](Order current) {
    return OrderPaymentsWidget::open(deps, DialogService::instance(), std::move(current));
  });
  BottomSheetOptions options;
  options.icon = KitIcon::Close;
  return DynamicBottomSheet::bottomSheet(new CancelOrderWidget(provider), context,
                                         Translations::tr(QStringLiteral("recusar")) + u' ' +
                                             Translations::tr(QStringLiteral("pedido")),
                                         options);
}

}  // namespace zunaro
