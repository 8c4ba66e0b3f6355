#include "widgets/payments/order_payments_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"

namespace zunaro {
namespace {

QLabel* paymentsText(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

OrderPaymentsWidget::OrderPaymentsWidget(const Order& order, QWidget* parent) : KitDialog(parent) {
  setObjectName(QStringLiteral("orderPaymentsWidget"));
  card()->setFixedWidth(520);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(26, 22, 26, 22);
  layout->setSpacing(10);
  auto* title = paymentsText(
      Translations::tr(QStringLiteral("pagamentos")) + QStringLiteral(" — ") + order.name,
      QStringLiteral("font-size: 14pt; font-weight: 600; color: #232323;"), card());
  title->setObjectName(QStringLiteral("title"));
  layout->addWidget(title);
  layout->addWidget(new AppDivider(card()));
  for (const Payment& payment : order.payments) {
    if (payment.deletedAt) continue;
    const QString method =
        payment.paymentMethod ? payment.paymentMethod->name : QStringLiteral("—");
    auto* row = paymentsText(method + QStringLiteral(": ") +
                                 CurrencyInputMask::formatDouble(payment.value) +
                                 (payment.isOnline ? QStringLiteral(" (online)") : QString()),
                             QStringLiteral("font-size: 11pt; color: #232323;"), card());
    row->setObjectName(QStringLiteral("payment"));
    layout->addWidget(row);
  }
  layout->addSpacing(8);
  ButtonApp::Options close;
  close.text = Translations::tr(QStringLiteral("fechar"));
  close.onPressed = [this] { accept(); };
  auto* button = new ButtonApp(close, card());
  button->setObjectName(QStringLiteral("fechar"));
  layout->addWidget(button);
}

QCoro::Task<std::optional<Order>> OrderPaymentsWidget::open(Api& api, DialogService& dialogs,
                                                            Order order) {
  QCoro::Task<int> shown = dialogs.show(new OrderPaymentsWidget(order));
  co_await std::move(shown);
  QCoro::Task<ApiReply<Order>> reading = OrderService::getById(api, order.id);
  ApiReply<Order> fresh = co_await std::move(reading);
  if (fresh) co_return std::move(fresh).value();
  co_return order;
}

}  // namespace zunaro
