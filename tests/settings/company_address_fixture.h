/*
 * Drives the company profile and its address sheet against the fixture's own server. SetUp points
 * the postal-code and map-tile addresses at that server, signs in and waits for the dashboard;
 * only then can open() put the profile on top. openSheet() shows the sheet without the profile and
 * collects what it hands on in saved. Tests read the traffic back through cepRequests() and
 * lastUpdate().
 */
#pragma once

// The company profile opened through its route over the signed-in demo
// company, with the address sheet, the stand-in's map tiles and its
// postal-code service.

#include <QLineEdit>

#include <functional>
#include <optional>

#include "company_fixture.h"
#include "models/company.h"
#include "models/user.h"
#include "pages/company/company_form_screen.h"
#include "provider/company_add_address_widget_provider.h"
#include "routes/navigation_service.h"
#include "standin_request.h"
#include "widgets/company/company_add_address_widget.h"

namespace company_test {

using zunaro::CompanyAddAddressWidget;
using CompanyUpdateScreen = zunaro::CompanyFormScreen;
using Field = zunaro::CompanyAddAddressWidgetProvider::Field;

class CompanyAddressTest : public CompanyFixture {
 protected:
  void SetUp() override {
    CompanyFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it is checked here before
    // going on.
    if (HasFatalFailure()) return;
    env.set("ZUNARO_VIACEP_ORIGIN", server.origin().toUtf8());
    env.set("ZUNARO_MAP_TILE_URL", (server.origin() + "/tiles/{z}/{x}/{y}.png").toUtf8());
    signIn("dono@zunaro.test", "Dono123");
    ASSERT_TRUE(auth->isSignedIn());
    // The sign-in's start-up replaces every page with the dashboard: wait
    // for it before opening the profile on top.
    ASSERT_TRUE(waitUntil(
        [this] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }

  // Changes a copy of the signed-in user and hands it back whole through setUser().
  void changeCompany(const std::function<void(zunaro::Company&)>& change) {
    zunaro::User user = auth->user();
    change(user.company);
    auth->setUser(user);
  }
  CompanyUpdateScreen* open() {
    CompanyUpdateScreen* before = currentScreen<CompanyUpdateScreen>();
    navigation().navigateTo(QStringLiteral("/company/myCompany"));
    // An earlier profile may still be showing, so the wait is for a screen other than that one.
    waitUntil([&] {
      return currentScreen<CompanyUpdateScreen>() != nullptr &&
             currentScreen<CompanyUpdateScreen>() != before;
    });
    return currentScreen<CompanyUpdateScreen>();
  }
  CompanyAddAddressWidget* sheet() {
    for (CompanyAddAddressWidget* found : window.findChildren<CompanyAddAddressWidget*>()) {
      // A closed sheet can linger as a hidden child of the window, so only a visible one counts.
      if (found->isVisible()) return found;
    }
    return nullptr;
  }
  int cepRequests() {
    int count = 0;
    for (const standin::StandinRequest& request : server.requests()) {
      if (request.fullPath.startsWith(QStringLiteral("/ws/"))) ++count;
    }
    return count;
  }
  // A sheet opened straight over the window, as the profile opens it.
  CompanyAddAddressWidget* openSheet(const zunaro::Company& prefill) {
    zunaro::CompanyAddAddressWidgetProvider::Deps deps;
    deps.api = &api();
    deps.feedback = scope.find<zunaro::Feedback>();
    deps.companyId = 1;
    // Both coordinates are exact in binary, so a test can compare their sent text literally.
    CompanyAddAddressWidget::openSheet(
        &window, deps, prefill, -23.5, -46.25,
        [this](std::optional<zunaro::Company> company) { saved.append(company); });
    waitUntil([this] { return sheet() != nullptr; });
    return sheet();
  }
  static void typeCep(CompanyAddAddressWidget* form, const QString& text) {
    type(form->field(Field::cep), text);
  }
  QMap<QString, QString> lastUpdate() {
    QMap<QString, QString> fields;
    const auto sent = server.requests(QStringLiteral("companies/update/"));
    if (sent.isEmpty()) return fields;
    for (const standin::StandinFormPart& part : sent.last().formParts()) {
      // A part name sent twice keeps its last value.
      fields.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.value));
    }
    return fields;
  }

  QList<std::optional<zunaro::Company>> saved;
};

}  // namespace company_test
