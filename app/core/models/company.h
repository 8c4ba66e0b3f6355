#pragma once

#include "models/company_business_hour.h"
#include "models/configuration.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zunaro {

// The restaurant the signed-in user works for, nested in the user. An `id`
// of 0 means the user has no company yet.
class Company {
 public:
  static inline const QString kDefaultPrimaryColor = QStringLiteral("FF1e487b");
  static inline const QString kDefaultSecondaryColor = QStringLiteral("FF000000");
  static inline const QString kDefaultTertiaryColor = QStringLiteral("FFd9a21b");
  static inline const QString kDefaultOutlineColor = QStringLiteral("FF00c19d");

  qint64 id{};
  QString name;
  QString slug;
  std::optional<QString> logo;
  std::optional<QString> logoThumb;
  QString document;
  std::optional<QString> phone;
  // Brand colours as AARRGGBB texts, taken as sent.
  QString primaryColor{kDefaultPrimaryColor};
  QString secondaryColor{kDefaultSecondaryColor};
  QString tertiaryColor{kDefaultTertiaryColor};
  QString outlineColor{kDefaultOutlineColor};
  qint64 usersId{};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;
  Configuration configuration;
  QString cep;
  QString street;
  QString number;
  QString neighborhood;
  QString city;
  QString uf;
  QString country;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<QString> coordinatesSource;
  std::optional<QDateTime> coordinatesDefinedAt;
  QList<CompanyBusinessHour> hours;
  bool hasPaymentMethod{false};
  QString deliveryMessage;
  std::optional<QString> timezone;

  static Company fromMap(const Json& map);
  Json toMap() const;

  // The address on one line; empty when the company has none.
  QString completeAddress() const;
  // The online menu's public links.
  QString menuLink() const;
  QString delievryLink() const;
  QString tableLink(const QString& tableRef) const;
};

}  // namespace zunaro
