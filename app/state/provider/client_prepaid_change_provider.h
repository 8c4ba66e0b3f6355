#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/client.h"
#include "models/client_prepaid_statement.h"
#include "models/payment_method.h"
#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/post_once.h"

namespace zunaro {

class Api;
class Feedback;

// The top-up and the debit of a client's prepaid balance: the amount, the
// second text (observations or the reason), the payment method, the rules
// checked all at once, the confirmation and the one request per press.
//
// The operation is posted once (`postOnce`). When the outcome of a request
// is unknown (no reply, a cut one, a time-out) the screen says the
// operation may have gone through and reads the balance and the statement
// again; nothing more is sent until that read has succeeded. When the
// statement shows a movement that was not there before the press, it is
// told done with the server's balance and the form is cleared.
class ClientPrepaidChangeProvider : public NotifierDefault {
  Q_OBJECT

 public:
  enum class Kind { deposit, debit };
  // Hands the chosen method to `picked`; closing the picker calls nothing.
  using PickMethod = std::function<void(std::function<void(const PaymentMethod&)> picked)>;

  ClientPrepaidChangeProvider(Kind kind, Api* api, Feedback* feedback, Client client,
                              double givenBalance, QObject* parent = nullptr);

  Kind kind() const { return kind_; }
  bool isDebit() const { return kind_ == Kind::debit; }
  const Client& client() const { return client_; }
  // Top-up: the client's balance; debit: the balance the opener gave (both
  // replaced by a balance read after an unknown outcome).
  double balance() const;

  const QString& valueText() const { return valueText_; }
  void setValueText(const QString& text) { setAndNotify(valueText_, text); }
  // Top-up: the observations; debit: the reason.
  const QString& secondText() const { return secondText_; }
  void setSecondText(const QString& text);

  double value() const;
  double resultingBalance() const;
  // The debit's value passes the balance by more than half a cent.
  bool exceedsBalance() const;

  const std::optional<PaymentMethod>& selectedPaymentMethod() const { return method_; }
  void setSelectedPaymentMethod(std::optional<PaymentMethod> method);
  void setPickMethod(PickMethod pick) { pickMethod_ = std::move(pick); }
  void selectPaymentMethod();
  // Where the screen shows its help alerts.
  Feedback* feedbackSink() const { return feedback(); }

  const std::optional<QString>& valueError() const { return valueError_; }
  const std::optional<QString>& reasonError() const { return reasonError_; }
  const std::optional<QString>& methodError() const { return methodError_; }
  // Whether a send's outcome is unknown and the balance is being read again.
  bool mustReread() const { return posting_.mustReadBack(); }
  // The statement read after a lost reply showed the operation: the form
  // was cleared.
  bool wasRecorded() const { return wasRecorded_; }

  // The request body, keys in the order the server reads them.
  Json body() const;
  // What a statement movement must match to be the operation sent.
  static QString postingOf(PrepaidMovementTypeEnum type, double value, const QString& observations,
                           qint64 methodId);
  // The texts with their placeholders filled.
  QString confirmationText() const;
  QString insufficientText() const;
  QString successText(double newBalance) const;

  // Called with the new balance when a request succeeded (the screen closes).
  void setOnDone(std::function<void(double balance)> done) { onDone_ = std::move(done); }

  bool validate();
  [[nodiscard]] QCoro::Task<void> confirm();
  // Sends the operation once; with a read still owed after a lost reply,
  // reads the statement back instead.
  [[nodiscard]] QCoro::Task<void> save();

  // The new balance a reply carries: `data`.`balance` as a number or a
  // numeric text; none otherwise.
  static std::optional<double> readBalance(const Json& data);

 private:
  // The statement read back lists the operation sent: done, form cleared.
  void showDone(double newBalance);
  // One page of the statement, for the read-back; page 1 also gives the
  // balance.
  [[nodiscard]] QCoro::Task<ApiReply<PostingPage>> readStatement(int page);

  Kind kind_;
  Api* api_{};
  Client client_;
  double givenBalance_{0};
  QString valueText_;
  QString secondText_;
  std::optional<PaymentMethod> method_;
  std::optional<QString> valueError_;
  std::optional<QString> reasonError_;
  std::optional<QString> methodError_;
  bool wasRecorded_{false};
  PostingState posting_;
  // The balance of the statement's page 1 as last read.
  std::optional<double> statementBalance_;
  PickMethod pickMethod_;
  std::function<void(double)> onDone_;
};

// The top-up of a client's prepaid balance.
class ClientPrepaidDepositScreenProvider : public ClientPrepaidChangeProvider {
  Q_OBJECT

 public:
  ClientPrepaidDepositScreenProvider(Api* api, Feedback* feedback, Client client,
                                     QObject* parent = nullptr)
      : ClientPrepaidChangeProvider(Kind::deposit, api, feedback, std::move(client), 0.0, parent) {}
};

// The debit of a client's prepaid balance, against the balance the opener
// showed.
class ClientPrepaidDebitScreenProvider : public ClientPrepaidChangeProvider {
  Q_OBJECT

 public:
  ClientPrepaidDebitScreenProvider(Api* api, Feedback* feedback, Client client, double balance,
                                   QObject* parent = nullptr)
      : ClientPrepaidChangeProvider(Kind::debit, api, feedback, std::move(client), balance,
                                    parent) {}
};

}  // namespace zunaro
