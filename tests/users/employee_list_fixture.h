#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QTest>

#include "pages/users/list_employees_screen.h"
#include "provider/list_employees_screen_provider.h"
#include "routes/route_page.h"
#include "support/fake_feedback.h"
#include "users_screen_fixture.h"

namespace users_test {

// The employee list over the application's session and navigator, with a
// recording feedback (pre-set answers for the confirmations).
class EmployeeListFixture : public UsersScreenFixture {
 protected:
  // Signed in, once the start-up the sign-in opens has reached the
  // dashboard: it replaces every page, so a list opened before it would be
  // covered (and the dashboard's buttons would join the window's Tab order
  // after the rows).
  void signIn(const char* email, const char* password) {
    UsersScreenFixture::signIn(email, password);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }
  void signInAsOwner() { signIn("dono@zunaro.test", "Dono123"); }
  void signInAsAdmin() { signIn("admin@zunaro.test", "Admin123"); }
  // The demo waiter, given the registrations permission first.
  void signInAsRegistrarWaiter() {
    QJsonObject waiter = server.store().row(QStringLiteral("users"), 3);
    QJsonArray permissions = waiter.value(QStringLiteral("permissions")).toArray();
    permissions.append(
        QJsonObject{{"id", 32}, {"users_id", 3}, {"permission_alias", "manage_registrations"}});
    waiter.insert(QStringLiteral("permissions"), permissions);
    server.store().replaceRow(QStringLiteral("users"), waiter);
    signIn("garcom@zunaro.test", "Garcom123");
  }

  // The screen on the window, once page 1 has landed.
  zunaro::ListEmployeesScreen* openList() {
    zunaro::ListEmployeesScreen::Deps deps;
    deps.api = &api();
    deps.feedback = &feedback;
    deps.auth = auth;
    list = new zunaro::ListEmployeesScreen(deps);
    stack->addWidget(list);
    stack->setCurrentWidget(list);
    EXPECT_TRUE(testing_support::waitUntil(
        [this] { return !list->provider().isLoading() && !list->rows().isEmpty(); }));
    return list;
  }

  zunaro::EmployeeCardList* row(qint64 id) {
    for (zunaro::EmployeeCardList* card : list->rows()) {
      if (card->user().id == id) return card;
    }
    return nullptr;
  }

  // The row's options menu opened with a click on its button, as a user
  // opens it; null when the row shows none.
  QMenu* openMenuOf(qint64 id) {
    zunaro::EmployeeCardList* card = row(id);
    if (card == nullptr || card->menuButtonRect().isEmpty()) return nullptr;
    QTest::mouseClick(card, Qt::LeftButton, {}, card->menuButtonRect().center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr && menu->isVisible() ? menu : nullptr;
  }

  // The row's menu entries by their values, in order.
  QStringList menuOf(qint64 id) {
    QMenu* menu = openMenuOf(id);
    if (menu == nullptr) return {};
    QStringList values;
    for (QAction* action : menu->actions()) values << action->objectName();
    menu->close();
    return values;
  }

  void choose(qint64 id, const char* value) {
    QMenu* menu = openMenuOf(id);
    ASSERT_NE(menu, nullptr) << id;
    for (QAction* action : menu->actions()) {
      if (action->objectName() == QLatin1String(value)) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
      }
    }
    menu->close();
    FAIL() << "no " << value << " on " << id;
  }

  qint64 storedStatus(qint64 id) {
    return server.store()
        .row(QStringLiteral("users"), id)
        .value(QStringLiteral("status"))
        .toInteger();
  }

  testing_support::FakeFeedback feedback;
  zunaro::ListEmployeesScreen* list{};
};

}  // namespace users_test
