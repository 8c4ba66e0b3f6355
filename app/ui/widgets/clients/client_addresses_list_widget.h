#pragma once

#include <QWidget>

#include <functional>

#include "models/client.h"
#include "provider/notifier_default.h"

namespace zunaro {

// A client's addresses to choose from. This form lists the addresses the
// client record carries; loading them from the server, adding and editing
// them come with the clients' own screens.
class ClientAddressesListWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const ClientAddress&)>;

  ClientAddressesListWidgetProvider(Client client, bool selectMode, OnSelect onSelect,
                                    QObject* parent = nullptr);

  const Client& client() const { return client_; }
  const QList<ClientAddress>& addresses() const { return client_.addresses; }
  void tap(const ClientAddress& address);

 private:
  Client client_;
  bool selectMode_{false};
  OnSelect onSelect_;
};

class ClientAddressesListWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit ClientAddressesListWidget(ClientAddressesListWidgetProvider* provider,
                                     QWidget* parent = nullptr);
  ~ClientAddressesListWidget() override;

  // Opens the list in a dialog that a tap outside does not close; a tapped
  // address closes it and goes to onPick.
  static void pick(QWidget* context, const Client& client,
                   std::function<void(const ClientAddress&)> onPick);

 private:
  ClientAddressesListWidgetProvider* provider_{};
};

}  // namespace zunaro
