/*
 * Holds a client's contact data, verification flags and order figures as plain values filled in
 * one pass by `fromMap`.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "utils/json.h"

namespace zunaro {

// Summary of a client's account and activity. Read only.
class ClientProfile {
 public:
  QString uuid;
  QString name;
  std::optional<QString> email;
  std::optional<QString> phone;
  // The same fallback that `fromMap` passes, so a default object and one read without a prefix
  // agree.
  QString countryCode{QStringLiteral("+55")};
  std::optional<QString> cpf;
  std::optional<QDateTime> registeredAt;
  bool emailVerified{};
  bool whatsappVerified{};
  std::optional<QDateTime> lastLoginAt;
  qint64 periodMonths{};
  qint64 ordersCount{};
  double totalSpent{};
  double averageTicket{};
  // Optional because a client may have no orders yet; check it before use.
  std::optional<QDateTime> firstOrderAt;
  std::optional<QDateTime> lastOrderAt;
  qint64 unpaidCreditOrdersCount{};
  bool hasPendingCredit{};
  double prepaidBalance{};

  static ClientProfile fromMap(const Json& map);
};

}  // namespace zunaro
