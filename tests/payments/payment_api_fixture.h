#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "standin_orders.h"
#include "support/standin_api_fixture.h"

namespace payments_test {

using namespace std::chrono_literals;

// The payment services against the stand-in over loopback, signed in as the
// demo owner (user 1) unless a test signs in as someone else.
class PaymentApiFixture : public testing_support::StandinApiFixture {
 protected:
  PaymentApiFixture() { options.timeout = 2000ms; }

  // A seeded open order of the demo company: "Balcão 1", two lines (ids
  // 1001 and 1002), no payments.
  static QString openOrderId() { return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"); }
  // The seeded online-menu order paid online (payment 9001, with fees).
  static QString onlinePaidOrderId() {
    return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000116");
  }
};

}  // namespace payments_test
