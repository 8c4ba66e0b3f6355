#pragma once

// The stand-in with its coupons and a REST client signed in to it (the
// seeded owner; 3 is a waiter without `manage_registrations`), with a search
// wait the test fires by hand.
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

#include "catalog/catalog_support.h"
#include "models/coupon.h"
#include "translations/translations.h"

namespace coupons_test {

using catalog_test::ManualTimer;
using catalog_test::parsed;
using testing_support::drive;
using testing_support::waitUntil;

// Saves the widget's picture as <name>.png under $ZUNARO_TEST_SHOTS, when
// set (to look at a screen once); nothing otherwise.
inline void saveShot(QWidget& widget, const QString& name) {
  const QString folder = qEnvironmentVariable("ZUNARO_TEST_SHOTS");
  if (!folder.isEmpty()) widget.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// The current language's text of a key.
inline QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

class CouponFixture : public catalog_test::CatalogFixture {
 protected:
  // Adds `count` coupons of company 1 ("LOTE001" …), newest last.
  void addCoupons(int count) {
    for (int i = 1; i <= count; ++i) {
      server.store().insertRow(
          QStringLiteral("coupons"),
          QJsonObject{{"company_id", 1},
                      {"code", QStringLiteral("LOTE%1").arg(i, 3, 10, QChar(u'0'))},
                      {"benefit_type", "percent"},
                      {"benefit_value", 5 + i % 10},
                      {"is_active", i % 3 != 0},
                      {"usages_count", i % 4}});
    }
  }
  QJsonObject storedCoupon(qint64 id) { return server.store().row(QStringLiteral("coupons"), id); }
  // The codes of company 1's stored coupons.
  QStringList storedCodes() {
    QStringList codes;
    for (const QJsonValue& row : server.store().rows(QStringLiteral("coupons"))) {
      if (row["company_id"].toInteger() == 1) codes << row["code"].toString();
    }
    return codes;
  }
  static QStringList codes(const QList<zunaro::Coupon>& coupons) {
    QStringList out;
    for (const zunaro::Coupon& coupon : coupons) out << coupon.code;
    return out;
  }
  static zunaro::Coupon couponFrom(const char* json) {
    return zunaro::Coupon::fromMap(catalog_test::parsed(json));
  }
};

}  // namespace coupons_test
