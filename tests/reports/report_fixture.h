#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "standin_report_routes.h"
#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"
#include "translations/localization_scope.h"

namespace reports_test {

using namespace std::chrono_literals;

// The texts in Brazilian Portuguese, as on a shown window, while it lives.
struct ReportsPortuguese {
  ReportsPortuguese() {
    scope.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    scope.setContextProbe([] { return true; });
  }
  zunaro::LocalizationScope scope;
};

// The report services and screens against the stand-in over loopback,
// signed in as the demo owner (user 1) unless a test signs in as the
// waiter (user 3, without access_reports).
class ReportFixture : public testing_support::StandinApiFixture {
 protected:
  ReportFixture() { options.timeout = 3000ms; }

  standin::StandinReports& reports() { return *server.findChild<standin::StandinReports*>(); }

  // `count` rows named "Linha 001" … under `path`'s seed.
  void seedRows(const QString& path, int count, QJsonObject extra = {}) {
    QJsonArray rows;
    for (int i = 1; i <= count; ++i) {
      rows.append(QJsonObject{
          {QStringLiteral("name"), QStringLiteral("Linha %1").arg(i, 3, 10, QChar(u'0'))},
          {QStringLiteral("total_amount"), 2},
          {QStringLiteral("total_value"), 10.0 * i},
          {QStringLiteral("total_cost"), 4.0 * i},
          {QStringLiteral("total_profit"), 6.0 * i}});
    }
    extra.insert(QStringLiteral("rows"), rows);
    reports().setSeed(path, extra);
  }

  ReportsPortuguese portuguese;
  testing_support::FakeFeedback feedback;
};

}  // namespace reports_test
