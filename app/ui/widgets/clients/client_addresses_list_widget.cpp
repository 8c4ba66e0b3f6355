#include "widgets/clients/client_addresses_list_widget.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "widgets/clients/picker_rows.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

ClientAddressesListWidgetProvider::ClientAddressesListWidgetProvider(Client client, bool selectMode,
                                                                     OnSelect onSelect,
                                                                     QObject* parent)
    : NotifierDefault(nullptr, parent),
      client_(std::move(client)),
      selectMode_(selectMode),
      onSelect_(std::move(onSelect)) {}

void ClientAddressesListWidgetProvider::tap(const ClientAddress& address) {
  if (selectMode_ && onSelect_) onSelect_(address);
}

ClientAddressesListWidget::ClientAddressesListWidget(ClientAddressesListWidgetProvider* provider,
                                                     QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("clientAddressesListWidget"));
  provider_->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  int index = 0;
  for (const ClientAddress& address : provider_->addresses()) {
    const QString title = address.description && !address.description->isEmpty()
                              ? *address.description
                              : address.completeAddress();
    const QString subtitle = address.description && !address.description->isEmpty()
                                 ? address.completeAddress()
                                 : QString();
    layout->addWidget(picker_rows::row(
        QStringLiteral("address_%1").arg(index++), title, subtitle,
        [this, address] { provider_->tap(address); }, this));
  }
  layout->addStretch(1);
}

ClientAddressesListWidget::~ClientAddressesListWidget() {
  provider_->dispose();
}

void ClientAddressesListWidget::pick(QWidget* context, const Client& client,
                                     std::function<void(const ClientAddress&)> onPick) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new ClientAddressesListWidgetProvider(
      client, true, [dialogRef, onPick = std::move(onPick)](const ClientAddress& address) {
        if (onPick) onPick(address);
        if (*dialogRef) (*dialogRef)->accept();
      });
  auto* dialog = picker_rows::dialog(context, QStringLiteral("clientAddressPicker"),
                                     Translations::tr(QStringLiteral("enderecos")),
                                     new ClientAddressesListWidget(provider), 650, false);
  *dialogRef = dialog;
  dialog->open();
}

}  // namespace zunaro
