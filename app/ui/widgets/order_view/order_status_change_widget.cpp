/*
 * Asks for confirmation of a status change and runs it through a provider. The widget wires the
 * confirm button to the provider's setStatus and follows its changed signal to keep the busy state
 * of both buttons current. The static open hosts the form in a dialog: it creates the provider,
 * gives it the callbacks that hand over the new order and close the dialog, and returns the task
 * of openHolderDialog.
 */
#include "widgets/order_view/order_status_change_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "provider/order_status_change_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_view/holder_dialog.h"
#include "widgets/order_money/order_money_parts.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {
namespace {

constexpr int kStatusDialogWidth = 420;

}  // namespace

// The provider must not be null, as its order is read here for the question. It is kept as a plain
// pointer and has to stay valid while the buttons can be used.
OrderStatusChangeWidget::OrderStatusChangeWidget(OrderStatusChangeWidgetProvider* provider,
                                                 std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent), provider_(provider), onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("orderStatusChangeWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 22);
  column->setSpacing(14);
  auto* title = new QLabel(Translations::tr(QStringLiteral("alterarStatus")), this);
  title->setObjectName(QStringLiteral("statusTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  title->setFont(kit::font(18, 700));
  column->addWidget(title);
  auto* question = new QLabel(
      Translations::tr(OrderStatusChangeWidgetProvider::questionKey(provider_->order())), this);
  question->setObjectName(QStringLiteral("statusQuestion"));
  question->setTextFormat(Qt::PlainText);
  question->setWordWrap(true);
  question->setAlignment(Qt::AlignCenter);
  question->setFont(kit::font(15));
  column->addWidget(question);
  AlertButtons::Options pair;
  pair.confirmText = Translations::tr(QStringLiteral("alterar"));
  pair.onConfirm = holderAction(provider_, &OrderStatusChangeWidgetProvider::setStatus);
  pair.onCancel = [this] {
    // An empty callback is allowed; calling an empty std::function would throw.
    if (onCancel_) onCancel_();
  };
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), this);
  cancel_ = buttons->cancelButton();
  cancel_->setObjectName(QStringLiteral("statusCancel"));
  change_ = buttons->confirmButton();
  change_->setObjectName(QStringLiteral("statusChange"));
  column->addWidget(buttons);
  connect(provider_, &NotifierDefault::changed, this, &OrderStatusChangeWidget::refresh);
  // The signal reports later changes only, so the state at this moment is applied by hand.
  refresh();
}

void OrderStatusChangeWidget::refresh() {
  const bool busy = provider_->isLoading();
  for (ButtonApp* button : {cancel_, change_}) order_money::showLoading(button, busy);
}

QCoro::Task<std::optional<Order>> OrderStatusChangeWidget::open(
    Api& api, Feedback* feedback, std::function<void(const Json&)> replyErrors,
    QPointer<QWidget> context, Order order) {
  // api is captured by reference and feedback as a plain pointer, so both must outlive the dialog.
  return openHolderDialog(
      context, QStringLiteral("orderStatusChangeDialog"), true, kStatusDialogWidth,
      [&api, feedback, replyErrors = std::move(replyErrors), order = std::move(order)](
          KitDialog* dialog, std::function<void(Order)> handOver) {
        QPointer<KitDialog> guard(dialog);
        // The lambda is not mutable, so its captures are const: the order and the error handler
        // are copied here, while handOver, a parameter, can be moved.
        auto* provider = new OrderStatusChangeWidgetProvider(
            api, feedback, order, std::move(handOver),
            [guard] {
              if (guard) guard->accept();
            },
            replyErrors, dialog);
        return HolderDialogParts{
            provider, new OrderStatusChangeWidget(provider, rejectOf(dialog), dialog->card())};
      });
}

}  // namespace zunaro
