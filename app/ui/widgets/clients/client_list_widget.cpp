#include "widgets/clients/client_list_widget.h"

#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/clients/picker_rows.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

ClientListWidgetProvider::ClientListWidgetProvider(OnSelect onSelect, QString requestAction,
                                                   Source source, QObject* parent)
    : NotifierDefault(nullptr, parent),
      onSelect_(std::move(onSelect)),
      requestAction_(std::move(requestAction)),
      clients_(source ? source() : demoClients()) {}

void ClientListWidgetProvider::tap(const Client& client) {
  if (requestAction_ == QLatin1String("selectItem") && onSelect_) onSelect_(client);
}

QList<Client> ClientListWidgetProvider::demoClients() {
  Client ana;
  ana.uuid = QStringLiteral("0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01");
  ana.name = QStringLiteral("Ana Souza");
  ana.phone = QStringLiteral("11987654321");
  ClientAddress home;
  home.uuid = QStringLiteral("a1");
  home.clientId = ana.uuid;
  home.street = QStringLiteral("Rua das Flores");
  home.number = QStringLiteral("120");
  home.neighborhood = QStringLiteral("Centro");
  home.city = QStringLiteral("São Paulo");
  home.uf = QStringLiteral("SP");
  home.cep = QStringLiteral("01010000");
  home.country = QStringLiteral("BR");
  home.principal = true;
  ClientAddress work = home;
  work.uuid = QStringLiteral("a2");
  work.street = QStringLiteral("Avenida Paulista");
  work.number = QStringLiteral("1000");
  work.neighborhood = QStringLiteral("Bela Vista");
  work.cep = QStringLiteral("01310100");
  work.principal = false;
  ana.addresses = {work, home};

  Client bruno;
  bruno.uuid = QStringLiteral("5e2d9c14-8f3b-4b0a-b7d2-6c4e1a9f0b02");
  bruno.name = QStringLiteral("Bruno Lima");
  bruno.phone = QStringLiteral("21912345678");
  ClientAddress flat;
  flat.uuid = QStringLiteral("b1");
  flat.clientId = bruno.uuid;
  flat.street = QStringLiteral("Rua Voluntários da Pátria");
  flat.number = QStringLiteral("45");
  flat.complement = QStringLiteral("apto 302");
  flat.neighborhood = QStringLiteral("Botafogo");
  flat.city = QStringLiteral("Rio de Janeiro");
  flat.uf = QStringLiteral("RJ");
  flat.cep = QStringLiteral("22270000");
  flat.country = QStringLiteral("BR");
  bruno.addresses = {flat};
  return {ana, bruno};
}

ClientListWidget::ClientListWidget(ClientListWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("clientListWidget"));
  provider_->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  for (const Client& client : provider_->clients()) {
    const std::optional<ClientAddress> principal = client.getPrincipal();
    layout->addWidget(picker_rows::row(
        QStringLiteral("client_") + client.uuid, client.name,
        principal ? principal->completeAddress() : QString(),
        [this, client] { provider_->tap(client); }, this));
  }
  layout->addStretch(1);
}

ClientListWidget::~ClientListWidget() {
  provider_->dispose();
}

void ClientListWidget::pick(QWidget* context, std::function<void(const Client&)> onPick,
                            ClientListWidgetProvider::Source source) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new ClientListWidgetProvider(
      [dialogRef, onPick = std::move(onPick)](const Client& client) {
        if (*dialogRef) (*dialogRef)->accept();
        if (onPick) onPick(client);
      },
      QStringLiteral("selectItem"), std::move(source));
  auto* dialog = picker_rows::dialog(context, QStringLiteral("clientPicker"),
                                     Translations::tr(QStringLiteral("clientes")),
                                     new ClientListWidget(provider), 650, true);
  *dialogRef = dialog;
  dialog->open();
}

}  // namespace zunaro
