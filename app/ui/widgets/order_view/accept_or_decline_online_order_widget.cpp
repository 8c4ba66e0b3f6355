/*
 * Builds the two-button panel for a pending online order and offers the decline form as an
 * awaitable step. The base class lays out both buttons, wires accepting to the holder itself and
 * takes the decline action from its subclass, since the two holders decline through their own
 * methods. A press runs a holder method, the holder's `changed` signal leads to `refresh`, and
 * that sets the busy look on both buttons. The subclasses add ownership of the holder.
 */
#include "widgets/order_view/accept_or_decline_online_order_widget.h"

#include <QDialog>
#include <QHBoxLayout>

#include <qcorosignal.h>

#include <memory>

#include "provider/accept_or_decline_online_order_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/orders/cancel_order_widget.h"
#include "widgets/order_money/order_money_parts.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {
namespace {

constexpr int kPanelButtonHeight = 50;

// Tones of the brand's palette, read when the button paints.
ButtonApp* panelButton(const QString& text, QColor ThemePalette::*fill,
                       QColor ThemePalette::*foreground, std::function<void()> onPressed,
                       QWidget* parent) {
  ButtonApp::Options options;
  options.text = text;
  options.themeColor = KitThemeColor::paletteTone(fill);
  options.themeTextColor = KitThemeColor::paletteTone(foreground);
  options.height = kPanelButtonHeight;
  options.radius = 12;
  options.onPressed = std::move(onPressed);
  return new ButtonApp(options, parent);
}

}  // namespace

AcceptOrDeclineButtons::AcceptOrDeclineButtons(AcceptOrDeclineOrderProviderBase* provider,
                                               std::function<void()> onDecline, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  decline_ = panelButton(Translations::tr(QStringLiteral("recusar")), &ThemePalette::l90,
                         &ThemePalette::l20, std::move(onDecline), this);
  decline_->setObjectName(QStringLiteral("declineOnlineOrder"));
  row->addWidget(decline_, 1);
  accept_ = panelButton(
      Translations::tr(QStringLiteral("aceitar")), &ThemePalette::l20, &ThemePalette::l97,
      holderAction(provider_, &AcceptOrDeclineOrderProviderBase::acceptOrder), this);
  accept_->setObjectName(QStringLiteral("acceptOnlineOrder"));
  row->addWidget(accept_, 1);
  // With `this` as the receiver the connection ends with the panel, so a holder that lives longer
  // can't call into a deleted widget.
  connect(provider_, &NotifierDefault::changed, this, &AcceptOrDeclineButtons::refresh);
}

void AcceptOrDeclineButtons::refresh() {
  const bool busy = provider_->isLoading();
  for (ButtonApp* button : {decline_, accept_}) order_money::showLoading(button, busy);
}

// ---- any type but table -----------------------------------------------------------

AcceptOrDeclineOnlineOrderWidget::AcceptOrDeclineOnlineOrderWidget(
    AcceptOrDeclineOnlineOrderWidgetProvider* provider, QWidget* parent)
    : AcceptOrDeclineButtons(
          provider, holderAction(provider, &AcceptOrDeclineOnlineOrderWidgetProvider::declineOrder),
          parent),
      provider_(provider) {
  setObjectName(QStringLiteral("acceptOrDeclineOnlineOrder"));
  // As a child, the holder is deleted by the QWidget base destructor, after the member
  // `holderLink_` has gone. The caller must not delete it or use it past the widget's life.
  provider_->setParent(this);
  holderLink_.own(provider_);
}

QCoro::Task<std::optional<Order>> AcceptOrDeclineOnlineOrderWidget::openDeclineForm(
    OrderPaymentsDeps deps, QPointer<QWidget> context, Order order) {
  // The context may have been deleted before the call; then no sheet opens and the caller gets
  // nothing, the same answer as for a sheet closed without declining.
  if (!context) co_return std::nullopt;
  auto declined = std::make_shared<std::optional<Order>>();
  // The callback needs the sheet that `open` has yet to return, so it captures this shared slot,
  // which the assignment below fills. The slot holds a QPointer: it doesn't keep the sheet alive
  // and reads null once the sheet is deleted.
  auto sheet = std::make_shared<QPointer<BottomSheetDialog>>();
  *sheet = CancelOrderWidget::open(context, std::move(deps), std::move(order),
                                   [declined, sheet](const Order& result) {
                                     *declined = result;
                                     // The result is stored before the sheet closes, because
                                     // closing it lets the coroutine below go on and read
                                     // `declined`.
                                     if (*sheet) (*sheet)->accept();
                                   });
  QPointer<BottomSheetDialog> shown = *sheet;
  co_await untilClosed(shown.data());
  co_return *declined;
}

// ---- table ------------------------------------------------------------------------

AcceptOrDeclineOnlineTableOrderWidget::AcceptOrDeclineOnlineTableOrderWidget(
    AcceptOrDeclineOnlineTableOrderWidgetProvider* provider, QWidget* parent)
    : AcceptOrDeclineButtons(
          provider,
          holderAction(provider, &AcceptOrDeclineOnlineTableOrderWidgetProvider::declineOrder),
          parent),
      provider_(provider) {
  setObjectName(QStringLiteral("acceptOrDeclineOnlineTableOrder"));
  provider_->setParent(this);
  holderLink_.own(provider_);
}

}  // namespace zunaro
