#include "widgets/payments/payment_method_widget_select.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "widgets/clients/picker_rows.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

PaymentMethodWidgetSelectProvider::PaymentMethodWidgetSelectProvider(
    OnSelect onSelect, QString requestAction, QList<PaymentMethodTypeEnum> hiddenTypes,
    Source source, QObject* parent)
    : NotifierDefault(nullptr, parent),
      onSelect_(std::move(onSelect)),
      requestAction_(std::move(requestAction)) {
  for (const PaymentMethod& method : source ? source() : demoMethods()) {
    if (!hiddenTypes.contains(method.type)) methods_.append(method);
  }
}

void PaymentMethodWidgetSelectProvider::tap(const PaymentMethod& method) {
  if (requestAction_ == QLatin1String("selectItem") && onSelect_) onSelect_({method});
}

QList<PaymentMethod> PaymentMethodWidgetSelectProvider::demoMethods() {
  PaymentMethod cash;
  cash.id = 1;
  cash.name = QStringLiteral("Dinheiro");
  cash.type = PaymentMethodTypeEnum::cash;
  cash.isCash = true;
  PaymentMethod pix;
  pix.id = 2;
  pix.name = QStringLiteral("Pix");
  pix.type = PaymentMethodTypeEnum::pix;
  PaymentMethod card;
  card.id = 3;
  card.name = QStringLiteral("Cartão de crédito");
  card.type = PaymentMethodTypeEnum::creditCard;
  return {cash, pix, card};
}

PaymentMethodWidgetSelect::PaymentMethodWidgetSelect(PaymentMethodWidgetSelectProvider* provider,
                                                     QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("paymentMethodWidgetSelect"));
  provider_->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  for (const PaymentMethod& method : provider_->methods()) {
    layout->addWidget(picker_rows::row(
        QStringLiteral("method_%1").arg(method.id), method.name, QString(),
        [this, method] { provider_->tap(method); }, this));
  }
  layout->addStretch(1);
}

PaymentMethodWidgetSelect::~PaymentMethodWidgetSelect() {
  provider_->dispose();
}

void PaymentMethodWidgetSelect::pick(QWidget* context,
                                     std::function<void(const QList<PaymentMethod>&)> onPick,
                                     PaymentMethodWidgetSelectProvider::Source source) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new PaymentMethodWidgetSelectProvider(
      [dialogRef, onPick = std::move(onPick)](const QList<PaymentMethod>& methods) {
        if (onPick) onPick(methods);
        if (*dialogRef) (*dialogRef)->accept();
      },
      QStringLiteral("selectItem"), {}, std::move(source));
  auto* dialog = picker_rows::dialog(context, QStringLiteral("paymentMethodPicker"),
                                     Translations::tr(QStringLiteral("formas_de_pagamento")),
                                     new PaymentMethodWidgetSelect(provider), 650, false);
  *dialogRef = dialog;
  dialog->open();
}

}  // namespace zunaro
