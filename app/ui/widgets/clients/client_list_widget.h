#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/client.h"
#include "provider/notifier_default.h"

namespace zunaro {

// The client picker's state. This is the small form the order sheet needs:
// its rows come from a source the caller gives (the demo clients by
// default), because the client list, its search and the client form come
// with the clients' own screens.
class ClientListWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const Client&)>;
  using Source = std::function<QList<Client>()>;

  ClientListWidgetProvider(OnSelect onSelect, QString requestAction, Source source = {},
                           QObject* parent = nullptr);

  const QList<Client>& clients() const { return clients_; }
  const QString& requestAction() const { return requestAction_; }
  // A tap on a row: reported in "selectItem" mode.
  void tap(const Client& client);

  // Two clients with addresses, for the demo run until the list is loaded.
  static QList<Client> demoClients();

 private:
  OnSelect onSelect_;
  QString requestAction_;
  QList<Client> clients_;
};

class ClientListWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit ClientListWidget(ClientListWidgetProvider* provider, QWidget* parent = nullptr);
  ~ClientListWidget() override;

  // Opens the picker in a dialog (at most 650 wide, closed by a tap
  // outside) over the window of `context`; a tapped client closes it and
  // goes to onPick.
  static void pick(QWidget* context, std::function<void(const Client&)> onPick,
                   ClientListWidgetProvider::Source source = {});

 private:
  ClientListWidgetProvider* provider_{};
};

}  // namespace zunaro
