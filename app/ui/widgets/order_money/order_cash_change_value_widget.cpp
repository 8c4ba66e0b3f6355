/*
 * Builds the cash change form, with the cash handed over on the left and the resulting change on
 * the right, and opens it in a bottom sheet. Typing goes straight into the provider's cash
 * controller, and the provider supplies the change. On its notifications refresh writes that
 * change, the cash error and the loading state into the widgets. Saving starts either from the
 * button or from submitting the cash field.
 */
#include "widgets/order_money/order_cash_change_value_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "utils/text_editing_controller.h"
#include "provider/order_cash_change_value_widget_provider.h"
#include "widgets/order_money/order_money_parts.h"

namespace zunaro {

OrderCashChangeValueWidget::OrderCashChangeValueWidget(OrderCashChangeValueWidgetProvider* provider,
                                                       QWidget* parent)
    : HolderView(provider, "orderCashChangeValue", parent) {
  QVBoxLayout* layout = order_money::sheetColumn(this, Translations::tr("atencao"),
                                                 Translations::tr("instrucoes_troco"));

  // A guarded pointer, so a submit that arrives after the provider is gone does nothing.
  QPointer<OrderCashChangeValueWidgetProvider> held(provider_);
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  auto* left = new QVBoxLayout();
  left->addWidget(order_money::text(Translations::tr("valor_em_dinheiro"), 15, 600, this));
  InputApp::Options cash =
      order_money::moneyField(&provider_->cash().controller, &provider_->cash().focus,
                              OrderCashChangeValueWidgetProvider::kCashMaxLength);
  cash.textInputAction = InputApp::TextInputAction::done;
  cash.onSubmitted = [held](const QString&) {
    if (held) fireAndForget(held->save());
  };
  cash_ = new InputApp(cash, this);
  cash_->setObjectName(QStringLiteral("cashField"));
  left->addWidget(cash_);
  left->addStretch(1);
  // Spare width is shared 3 to 2: of 500 pixels left after the spacing, cash gets 300 and change
  // 200, unless a minimum size asks for more.
  row->addLayout(left, 3);

  auto* right = new QVBoxLayout();
  right->addWidget(order_money::text(Translations::tr("troco"), 15, 600, this));
  // The change has its own controller, apart from the provider's, because it is display text that
  // refresh overwrites each time. It starts empty and is owned by this widget.
  auto* shown = new TextEditingController(QString(), this);
  InputApp::Options change;
  change.controller = shown;
  change.enabled = false;
  change_ = new InputApp(change, this);
  change_->setObjectName(QStringLiteral("changeField"));
  right->addWidget(change_);
  right->addStretch(1);
  row->addLayout(right, 2);
  layout->addLayout(row);

  save_ = order_money::addSaveButton(
      layout, holderAction(provider_.data(), &OrderCashChangeValueWidgetProvider::save), this);

  // Linked last: refresh needs the change field, the cash field and the save button to exist.
  holderLink_.follow(this, provider_.data(), &OrderCashChangeValueWidget::refresh);
}

void OrderCashChangeValueWidget::refresh() {
  change_->options().controller->setText(CurrencyInputMask::formatDouble(provider_->value()));
  // The cash field alone shows an error, as the change can't be edited.
  order_money::showError(cash_, provider_->cash().error);
  order_money::showLoading(save_, provider_->isLoading());
}

BottomSheetDialog* OrderCashChangeValueWidget::openSheet(QWidget* context, Order order,
                                                         OrderDialogDeps deps,
                                                         std::function<void(Order)> onUpdate) {
  auto* provider = new OrderCashChangeValueWidgetProvider(std::move(onUpdate), std::move(order),
                                                          std::move(deps));
  auto* content = new OrderCashChangeValueWidget(provider);
  return order_money::sheet(context, "cashChangeSheet", Translations::tr("valor_do_troco"), "swap",
                            content);
}

}  // namespace zunaro
