#pragma once

// The stand-in with its catalogue and a REST client signed in to it (the
// seeded owner unless a test signs in someone else): what the product
// tests start from.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "standin_catalog.h"
#include "standin_request.h"
#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"

namespace products_test {

// JSON text written in a test.
inline zunaro::Json parsed(const char* text) {
  return *zunaro::parseJson(std::string_view(text));
}

class StandinFixture : public testing_support::StandinApiFixture {
 protected:
  StandinFixture() { options.timeout = std::chrono::milliseconds(3000); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinApiFixture::SetUp());
    catalog = server.findChild<standin::StandinCatalog*>();
    ASSERT_NE(catalog, nullptr);
  }

  // The next calls go out with that seeded user's token (3 is a waiter
  // without `manage_registrations`, 4 the maker's staff).
  void signIn(qint64 userId) { signInAs(userId); }

  // The stored product row of that id (empty when there is none).
  QJsonObject row(qint64 id) const { return catalog->product(id); }

  // The parts of a received multipart request as "name=value" lines, files as
  // "name:file=fileName;type" (their bytes left out), in the order sent.
  static QStringList partLines(const standin::StandinRequest& request) {
    QStringList lines;
    for (const standin::StandinFormPart& part : request.formParts()) {
      if (part.isFile) {
        lines.append(QString::fromUtf8(part.name) + QStringLiteral(":file=") + part.fileName +
                     u';' + QString::fromUtf8(part.contentType));
      } else {
        lines.append(QString::fromUtf8(part.name) + u'=' + QString::fromUtf8(part.value));
      }
    }
    return lines;
  }

  standin::StandinCatalog* catalog{};
  testing_support::FakeFeedback feedback;
};

}  // namespace products_test
