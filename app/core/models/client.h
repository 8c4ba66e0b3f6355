#pragma once

#include "models/client_address.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zunaro {

// A customer of the restaurant, identified by a text uuid.
class Client {
 public:
  Client() = default;

  QString uuid;
  QString name;
  QString phone;                                  // digits only
  QString phoneCountryIso{QStringLiteral("BR")};  // country of the phone
  std::optional<QString> cpf;                     // a CPF or a CNPJ
  std::optional<QString> email;
  // A new client accepts orders; a read one only when the server says so.
  bool acceptOrder{true};
  QString countryCode{QStringLiteral("+55")};  // dialling prefix
  qint64 companyId{};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  QList<ClientAddress> addresses;
  bool allowCredit{};                 // orders may be closed on credit
  std::optional<double> creditLimit;  // most the client may owe; none when null
  qint64 unpaidCreditOrdersCount{};
  double prepaidBalance{};

  // Tick in the client list when several are chosen; never in JSON.
  bool isSelected{};

  static Client fromMap(const Json& map);
  Json toMap() const;

  // The first main address, else the first address; nothing without one.
  std::optional<ClientAddress> getPrincipal() const;
  // The phone for display: the Brazilian mask for Brazilian numbers (by
  // prefix or country), the bare digits otherwise.
  QString maskPhone() const;
  bool isBr() const { return phoneCountryIso == QLatin1String("BR"); }

 private:
  // fromMap sets every date itself: it skips the clock reads of the public
  // constructor.
  struct Unset {};
  explicit Client(Unset) : createdAt(), updatedAt() {}
};

}  // namespace zunaro
