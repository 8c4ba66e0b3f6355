#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "interface/platform_plugins.h"
#include "standin_clients.h"
#include "support/fake_feedback.h"
#include "support/fake_plugins.h"
#include "support/standin_api_fixture.h"
#include "support/test_support.h"
#include "widgets/clients/client_list_widget.h"

namespace clients_test {

using namespace std::chrono_literals;

using testing_support::FakeSaveDialog;

// The client services and screens against the stand-in over loopback,
// signed in as the demo owner (user 1) unless a test signs in as someone
// else. Users: 1 owner, 2 admin, 3 waiter (no registrations permission).
class ClientFixture : public testing_support::StandinApiFixture {
 protected:
  ClientFixture() { options.timeout = 3000ms; }

  void signInAs(qint64 userId) {
    StandinApiFixture::signInAs(userId);
    userType = userId == 1 ? "owner" : userId == 2 ? "admin" : "waiter";
  }

  standin::StandinClients& clients() { return *server.findChild<standin::StandinClients*>(); }

  // What the screens get: the signed-in user's rights as the session
  // answers them (owners and admins everything, the waiter none of these).
  zunaro::ClientListDeps deps() {
    zunaro::ClientListDeps out;
    out.api = api.get();
    out.feedback = &feedback;
    const std::string type = userType;
    out.can = [type](const QString&) { return type != "waiter"; };
    out.companyId = 1;
    out.files = {&saveDialog, &feedback};
    return out;
  }

  testing_support::FakeFeedback feedback;
  FakeSaveDialog saveDialog;
  std::string userType{"owner"};
};

}  // namespace clients_test
