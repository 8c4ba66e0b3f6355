#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/client.h"
#include "models/client_address.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class Feedback;

// A client's addresses as the server lists them (the principal one first),
// to pick one from or to add one. A refused or unreadable list is an error
// page with retry, never an empty list that looks like a client without
// addresses.
class ClientAddressesListWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const ClientAddress&)>;
  // What the add form hands back: the stored address, or none when the
  // server stored it without answering it (the list then reloads).
  using OnAdded = std::function<void(std::optional<ClientAddress> stored)>;
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    // Opens the add form for the client; the form calls onAdded once.
    std::function<void(const Client& client, OnAdded onAdded)> openAddForm;
  };

  // Starts loadAddresses at once.
  ClientAddressesListWidgetProvider(Client client, bool selectMode, OnSelect onSelect, Deps deps,
                                    QObject* parent = nullptr);

  const Client& client() const { return client_; }
  bool selectMode() const { return selectMode_; }
  const QList<ClientAddress>& addresses() const { return addresses_; }

  [[nodiscard]] QCoro::Task<void> loadAddresses();
  // The error page's retry.
  [[nodiscard]] QCoro::Task<void> retry();
  void addAddress();
  // Calls the select callback in select mode; nothing otherwise.
  void selectAddress(const ClientAddress& address);
  // A stored address from the add form: a principal one takes the flag from
  // the others; it goes on top. None: the list is read again.
  void addressAdded(std::optional<ClientAddress> stored);

 private:
  Client client_;
  bool selectMode_{false};
  OnSelect onSelect_;
  Deps deps_;
  QList<ClientAddress> addresses_;
  quint64 loadGeneration_{0};
};

}  // namespace zunaro
