#pragma once

#include <QString>
#include <QStringList>

namespace zunaro {

// Route names used by code outside the route table.
struct RoutesEnum {
  static inline const QString start{};
  static inline const QString login = QStringLiteral("/login");
  static inline const QString dashboard = QStringLiteral("/dashboard");
  static inline const QString companyRegistration = QStringLiteral("/company/registration");
  static inline const QString userRegistration = QStringLiteral("/user/registration");
  static inline const QString update = QStringLiteral("/update");
  static inline const QString notFound = QStringLiteral("/not-found");
  static inline const QString accessDenied = QStringLiteral("/access-denied");
  static inline const QString order = QStringLiteral("/order");

  // Name prefixes open only to the maker's staff, in this order.
  static inline const QStringList adminRoutes{QStringLiteral("/versions"),
                                              QStringLiteral("/permissions")};
  // The routes open while nobody is signed in.
  static inline const QStringList signedOutRoutes{start,  login,    userRegistration,
                                                  update, notFound, accessDenied};
};

}  // namespace zunaro
