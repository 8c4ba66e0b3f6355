#pragma once

#include <QString>

#include <QCoroTask>

#include <vector>

#include "models/client.h"
#include "models/client_prepaid_statement.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class Feedback;

// One client's prepaid balance: the balance and the last 12 movements from
// the statement, and whether the company has a payment method of the
// prepaid type (every method is examined, page by page). It reads the
// statement again after each screen it opens (top-up, debit, statement);
// every balance read is written into the client it holds.
class ClientPrepaidProfileScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Starts the statement and the payment-method check at once.
  ClientPrepaidProfileScreenProvider(Api* api, Feedback* feedback, Client client,
                                     QObject* parent = nullptr);

  const Client& client() const { return client_; }
  double balance() const { return balance_; }
  const std::vector<ClientPrepaidMovement>& movements() const { return movements_; }
  bool hasPrepaidPaymentMethod() const { return hasPrepaidMethod_; }
  // The check of the payment methods has answered (the warning waits for it).
  bool methodsChecked() const { return methodsChecked_; }

  [[nodiscard]] QCoro::Task<void> loadPrepaid();
  [[nodiscard]] QCoro::Task<void> checkPrepaidPaymentMethod();
  [[nodiscard]] QCoro::Task<void> openDeposit();
  [[nodiscard]] QCoro::Task<void> openDebit();
  [[nodiscard]] QCoro::Task<void> openStatement();
  void openOrder(const ClientPrepaidMovement& movement);

 private:
  [[nodiscard]] QCoro::Task<void> openThenReload(QString route, QVariantMap arguments);

  Api* api_{};
  Client client_;
  double balance_{0};
  std::vector<ClientPrepaidMovement> movements_;
  bool hasPrepaidMethod_{true};
  bool methodsChecked_{false};
  // Each load's number: an older load's reply changes nothing.
  quint64 loadGeneration_{0};
};

}  // namespace zunaro
