// The employee form and its permission checklist: what users/employee
// receives by who saves whom, the checks in order, and the checklist's
// switches, against the stand-in.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include "employee_list_fixture.h"
#include "provider/register_employee_screen_provider.h"
#include "provider/user_permissions_register_list_widget_provider.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/users/register_employee_screen.h"
#include "widgets/users/user_permissions_register_list_widget.h"

namespace users_test {
namespace {

using testing_support::waitUntil;
using zunaro::EmployeeTypeChoice;
using zunaro::RegisterEmployeeScreen;
using zunaro::RegisterEmployeeScreenProvider;
using zunaro::User;
using zunaro::UserPermissionCardGroupList;

class EmployeeFormTest : public EmployeeListFixture {
 protected:
  // The form in its dialog for `employee` (none: a new one).
  RegisterEmployeeScreen* openForm(std::optional<User> employee = std::nullopt) {
    // The callback adds an entry even when it is handed nobody. An empty saved thus means it was
    // not called, and an entry without a value means it was called with no user.
    auto* holder = new RegisterEmployeeScreenProvider(
        &api(), &feedback, auth, std::move(employee),
        [this](std::optional<User> user) { saved.append(std::move(user)); });
    dialog = RegisterEmployeeScreen::open(&window, holder);
    return dialog->findChild<RegisterEmployeeScreen*>();
  }
  User storedUser(qint64 id) {
    QJsonObject row = server.store().row(QStringLiteral("users"), id);
    // The stored row holds the password, so it is dropped before parsing; a form opened on the
    // result can't have it from there.
    row.remove(QStringLiteral("password"));
    return User::fromMap(zunaro::parseJson(QJsonDocument(row).toJson()).value());
  }
  // Clears first, so a second call replaces the text instead of adding to it. A failed ASSERT
  // leaves only this helper, and the test goes on.
  static void type(zunaro::InputApp* input, const QString& text) {
    ASSERT_NE(input, nullptr);
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
  }
  // Clicks the centre of the widget, the same point that permissionRow() brings into view.
  static void press(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // Looks only among the types offered to the signed-in user, so a type that isn't offered fails
  // the test instead of being forced on the form.
  void chooseType(RegisterEmployeeScreen* form, const char* value) {
    for (const EmployeeTypeChoice& choice : form->provider()->typeChoices()) {
      if (choice.value == QLatin1String(value)) {
        form->provider()->chooseType(choice);
        return;
      }
    }
    FAIL() << "no type " << value;
  }
  // The checklist once loaded.
  zunaro::UserPermissionsRegisterListWidget* checklistOf(RegisterEmployeeScreen* form) {
    // The checklist may not exist yet, so its presence is tested before isLoaded(). A time-out is
    // recorded as a failure, but the pointer is still returned.
    EXPECT_TRUE(waitUntil(
        [form] { return form->checklist() && form->provider()->checklist()->isLoaded(); }));
    return form->checklist();
  }
  // A permission's row of group `g`, by alias.
  zunaro::UserPermissionCardListPermission* permissionRow(RegisterEmployeeScreen* form, int g,
                                                          const char* alias) {
    // g is the card's position in the list, not the group's id, so a group added ahead of the
    // others shifts it.
    UserPermissionCardGroupList* card = form->checklist()->cards().at(g);
    // The card is opened and its animation ended at once, so that the row has its final place
    // before the scrolling starts.
    card->setExpanded(true);
    card->finishAnimations();
    auto* row = card->findChild<zunaro::UserPermissionCardListPermission*>(
        QStringLiteral("permission_%1").arg(QLatin1String(alias)));
    // Scrolled into view, as the user would.
    auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("employeeFormScroll"));
    // Scrolls again at each poll, because the layout may still be settling. The row counts as
    // reached once its centre, where press() clicks, lies in the visible region.
    EXPECT_TRUE(waitUntil([scroll, row] {
      scroll->ensureWidgetVisible(row);
      return row->isVisible() && row->visibleRegion().boundingRect().contains(row->rect().center());
    }));
    return row;
  }
  // Counts the earlier requests first, so it can be called several times in one test. It waits for
  // one more request and for loading to end, so the reply has been handled before the caller looks
  // at saved or at the stored row.
  QString saveAndReadBody(RegisterEmployeeScreen* form) {
    const int before = int(server.requests(QStringLiteral("users/employee")).size());
    press(form->saveButton());
    EXPECT_TRUE(waitUntil([&] {
      return server.requests(QStringLiteral("users/employee")).size() > before &&
             !form->provider()->isLoading();
    }));
    return QString::fromUtf8(server.requests(QStringLiteral("users/employee")).last().body);
  }

  // Turns null when the dialog is deleted, so a test can still ask about it after closing it.
  QPointer<zunaro::KitDialog> dialog;
  QList<std::optional<User>> saved;
};

TEST_F(EmployeeFormTest, NewWaiterUntouchedCarriesNoPermissions) {
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm();
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->passwordInput(), nullptr);
  // The blanks around the name must be gone from the body below.
  type(form->nameInput(), QStringLiteral("  Maria Souza  "));
  type(form->emailInput(), QStringLiteral("maria@zunaro.test"));
  type(form->passwordInput(), QStringLiteral("Senha1"));
  chooseType(form, "waiter");
  // Waits for the loaded checklist, so that the missing permissions key comes from leaving it
  // untouched and not from saving too early.
  checklistOf(form);
  // The checklist of a new employee asks without user_id.
  EXPECT_EQ(
      server.requests(QStringLiteral("permission-groups/list-with-my-permissions")).last().body,
      R"({"page":1,"per_page":70})");
  // The whole text is compared, so the order of the keys counts and a permissions key would fail
  // it.
  EXPECT_EQ(saveAndReadBody(form),
            R"({"name":"Maria Souza","email":"maria@zunaro.test","password":"Senha1",)"
            R"("type":"waiter","status":1})");
  ASSERT_EQ(saved.size(), 1);
  ASSERT_TRUE(saved.first().has_value());
  EXPECT_EQ(saved.first()->name, QStringLiteral("Maria Souza"));
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Sucesso"));
}

TEST_F(EmployeeFormTest, NewWaiterWithTwoOnSendsTheirAliasesInGroupOrder) {
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm();
  type(form->nameInput(), QStringLiteral("Maria Souza"));
  type(form->emailInput(), QStringLiteral("maria@zunaro.test"));
  type(form->passwordInput(), QStringLiteral("Senha1"));
  chooseType(form, "waiter");
  checklistOf(form);
  // Switched on in reverse order: the body follows the groups.
  press(permissionRow(form, 2, "apply_discount"));
  press(permissionRow(form, 0, "access_closed_orders"));
  UserPermissionCardGroupList* first = form->checklist()->cards().at(0);
  // The counter reads switched on out of the group's total: one of ten here, one of eight in the
  // third group.
  EXPECT_EQ(first->counter()->text(), QStringLiteral("1/10"));
  EXPECT_EQ(form->checklist()->cards().at(2)->counter()->text(), QStringLiteral("1/8"));
  const QString body = saveAndReadBody(form);
  EXPECT_TRUE(body.endsWith(
      R"("type":"waiter","status":1,"permissions":["access_closed_orders","apply_discount"]})"))
      << body.toStdString();
  // The id is the one the server gave in its reply, reached through the callback's user; the row
  // is then read from the store itself.
  const User stored = storedUser(saved.first()->id);
  ASSERT_EQ(stored.permissions.size(), 2);
  EXPECT_EQ(stored.permissions.at(0).permissionAlias, QStringLiteral("access_closed_orders"));
}

TEST_F(EmployeeFormTest, AdminNeverCarriesPermissions) {
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm();
  type(form->nameInput(), QStringLiteral("Maria Souza"));
  type(form->emailInput(), QStringLiteral("maria@zunaro.test"));
  type(form->passwordInput(), QStringLiteral("Senha1"));
  chooseType(form, "waiter");
  checklistOf(form);
  // A permission is switched on before the change to admin, so the test shows that a grant already
  // made is dropped.
  press(permissionRow(form, 0, "access_closed_orders"));
  chooseType(form, "admin");
  // An admin has no checklist at all, so the earlier one must be gone and not merely hidden.
  EXPECT_EQ(form->checklist(), nullptr);
  EXPECT_EQ(saveAndReadBody(form),
            R"({"name":"Maria Souza","email":"maria@zunaro.test","password":"Senha1",)"
            R"("type":"admin","status":1})");
}

TEST_F(EmployeeFormTest, ExistingWaiterGoesWholeAndAllOffIsAnEmptyList) {
  signInAsOwner();
  // User 3 is a waiter with a single grant, access_closed_orders, which the expected bodies below
  // build on.
  RegisterEmployeeScreen* form = openForm(storedUser(3));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->saveButton()->options().text, QStringLiteral("Alterar"));
  checklistOf(form);
  EXPECT_EQ(
      server.requests(QStringLiteral("permission-groups/list-with-my-permissions")).last().body,
      R"({"page":1,"per_page":70,"user_id":3})");
  // Untouched: what the server marked, whole.
  EXPECT_EQ(saveAndReadBody(form),
            R"({"name":"Carla Garçom","email":"garcom@zunaro.test","id":3,"type":"waiter",)"
            R"("status":1,"permissions":["access_closed_orders"]})");
  // Its only grant switched off: an empty list revokes it.
  press(permissionRow(form, 0, "access_closed_orders"));
  EXPECT_TRUE(saveAndReadBody(form).endsWith(R"("permissions":[]})"));
  // An empty list and a missing key differ: the list sent here removes the stored grant, while the
  // next test sends no key and the grant stays.
  EXPECT_TRUE(storedUser(3).permissions.isEmpty());
}

TEST_F(EmployeeFormTest, ChecklistNotLoadedSendsNoPermissionsSoTheServerKeepsThem) {
  // Set before the form opens, because opening it on a waiter already asks for the checklist.
  server.setFault(
      "POST permission-groups/list-with-my-permissions",
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "falhou"}}));
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm(storedUser(3));
  // checklistOf() waits for a finished load, so the failure is awaited here through hasError().
  ASSERT_TRUE(waitUntil([form] {
    return form->provider()->checklist() && form->provider()->checklist()->hasError();
  }));
  EXPECT_EQ(form->checklist()->stack()->currentWidget()->objectName(),
            QStringLiteral("permissionsError"));
  EXPECT_EQ(form->checklist()->stack()->shownPage(), zunaro::ListPage::error);
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  // Saving still works without the checklist; the word must not occur anywhere in the body.
  EXPECT_FALSE(saveAndReadBody(form).contains(QStringLiteral("permissions")));
  // The waiter's one grant is still stored after the save.
  EXPECT_EQ(storedUser(3).permissions.size(), 1);
}

// The checklist's pages: the skeleton while the catalogue loads, then its
// groups, or the empty page when the staff keep no group at all.
TEST_F(EmployeeFormTest, TheChecklistShowsTheSkeletonThenTheGroupsOrTheEmptyPage) {
  struct Case {
    const char* name;
    bool catalogueEmptied;
    zunaro::ListPage shown;
    const char* pageName;
    int cards;
  };
  signInAsOwner();
  // The order matters: the second case empties the store's groups and nothing puts them back, so
  // the case with the eight groups has to run first.
  for (const Case& test :
       {Case{"groups", false, zunaro::ListPage::content, "", 8},
        Case{"no groups", true, zunaro::ListPage::empty, "permissionsEmpty", 0}}) {
    SCOPED_TRACE(test.name);
    if (test.catalogueEmptied) {
      for (const QJsonValue& group : server.store().rows(QStringLiteral("permission_groups"))) {
        server.store().removeRow(QStringLiteral("permission_groups"),
                                 group.toObject().value("id").toInteger());
      }
    }
    // Holds the reply back for 300 ms, so that the loading page can be seen before the groups
    // arrive. It is set again for each case.
    server.setFault("POST permission-groups/list-with-my-permissions",
                    standin::StandinFault::delay(300).once());
    RegisterEmployeeScreen* form = openForm(storedUser(3));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([form] { return form->checklist() != nullptr; }));
    zunaro::ListPages* pages = form->checklist()->stack();
    // Checked as soon as the checklist exists, with no further wait, since the reply replaces this
    // page.
    EXPECT_EQ(pages->shownPage(), zunaro::ListPage::loading);
    EXPECT_EQ(pages->currentWidget(), pages->loadingPage());
    checklistOf(form);
    EXPECT_EQ(pages->shownPage(), test.shown);
    // The content page carries no object name, hence the "" in the first case.
    EXPECT_EQ(pages->currentWidget()->objectName(), QLatin1String(test.pageName));
    EXPECT_EQ(form->checklist()->cards().size(), test.cards);
    dialog->reject();
    // The dialog may be deleted or just hidden by now; either will do before the next case opens
    // its own.
    ASSERT_TRUE(waitUntil([this] { return !dialog || !dialog->isVisible(); }));
  }
}

struct NameCase {
  const char* name;
  QString typed;
  bool accepted;
};

TEST_F(EmployeeFormTest, NamesAreTrimmedAndNeedTenCharactersWithABlank) {
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm();
  type(form->emailInput(), QStringLiteral("maria@zunaro.test"));
  type(form->passwordInput(), QStringLiteral("Senha1"));
  // With a valid e-mail, password and type, the name alone can hold the save back, and an admin
  // needs no checklist.
  chooseType(form, "admin");
  const NameCase cases[] = {
      {"nine characters", QStringLiteral("Ana Silva"), false},
      {"ten without a blank", QStringLiteral("AnaSilvaXY"), false},
      {"ten with a blank inside, blanks around", QStringLiteral("  Ana Silvas  "), true},
  };
  // One form serves all the rows, so the accepted name comes last: it is the first to reach saved,
  // and it must also clear the error left by the refused ones.
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = int(server.requests(QStringLiteral("users/employee")).size());
    type(form->nameInput(), c.typed);
    press(form->saveButton());
    if (c.accepted) {
      // "  Ana Silvas  " trims to "Ana Silvas", which has ten characters with a blank inside,
      // while "Ana Silva" has nine.
      ASSERT_TRUE(waitUntil([&] { return saved.size() == 1; }));
      EXPECT_TRUE(server.requests(QStringLiteral("users/employee"))
                      .last()
                      .body.startsWith(R"({"name":"Ana Silvas",)"));
      EXPECT_FALSE(form->provider()->nameError().has_value());
    } else {
      // Read right after the press, as the name is checked before anything is sent. The provider's
      // error and the one on the input must agree.
      EXPECT_EQ(form->provider()->nameError(), QStringLiteral("Informe um nome válido"));
      EXPECT_EQ(form->nameInput()->options().error, QStringLiteral("Informe um nome válido"));
      EXPECT_EQ(server.requests(QStringLiteral("users/employee")).size(), before);
    }
  }
}

TEST_F(EmployeeFormTest, ChecksShowEveryFailureAtOnce) {
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm();
  type(form->nameInput(), QStringLiteral("Maria Souza"));
  // Nothing follows the @, so the address is refused; the password and the type are left unset.
  type(form->emailInput(), QStringLiteral("maria@"));
  press(form->saveButton());
  EXPECT_EQ(form->provider()->emailError(), QStringLiteral("Informe um e-mail válido"));
  // The password and the type are said at the same press.
  EXPECT_EQ(form->provider()->passwordError(), QStringLiteral("Informe uma senha válida"));
  EXPECT_EQ(form->provider()->typeError(), QStringLiteral("Selecione um tipo"));
  type(form->emailInput(), QStringLiteral("maria@zunaro.test"));
  type(form->passwordInput(), QStringLiteral("senha1"));  // no upper case
  press(form->saveButton());
  // Each press runs the checks afresh: the mended e-mail loses its error while the password, which
  // lacks an upper-case letter, keeps its own.
  EXPECT_FALSE(form->provider()->emailError().has_value());
  EXPECT_EQ(form->provider()->passwordError(), QStringLiteral("Informe uma senha válida"));
  type(form->passwordInput(), QStringLiteral("Senha1"));
  press(form->saveButton());
  EXPECT_FALSE(form->provider()->passwordError().has_value());
  EXPECT_EQ(form->provider()->typeError(), QStringLiteral("Selecione um tipo"));
  EXPECT_TRUE(form->typeErrorLabel()->isVisible());
  // Covers all three presses: as long as one check fails, nothing is sent.
  EXPECT_TRUE(server.requests(QStringLiteral("users/employee")).isEmpty());
}

TEST_F(EmployeeFormTest, AdminEditingSeesNoPasswordAndSendsNone) {
  signInAsAdmin();
  RegisterEmployeeScreen* form = openForm(storedUser(9));
  ASSERT_NE(form, nullptr);
  // For an admin the password input isn't there at all, unlike the owner's, which may be left
  // empty.
  EXPECT_EQ(form->passwordInput(), nullptr);
  EXPECT_EQ(form->provider()->typeChoices().size(), 2);
  // Waits for the load, so the body is that of a complete form.
  checklistOf(form);
  EXPECT_FALSE(saveAndReadBody(form).contains(QStringLiteral("password")));
}

TEST_F(EmployeeFormTest, OwnerEditingWithAnEmptyPasswordSendsNone) {
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm(storedUser(8));
  // The owner does get the input; left empty, it must add no password key, not an empty one.
  ASSERT_NE(form->passwordInput(), nullptr);
  // User 8 is an admin, so there is no checklist to wait for and no permissions key either.
  EXPECT_EQ(saveAndReadBody(form),
            R"({"name":"Lucas Souza 1","email":"funcionario1@zunaro.test","id":8,)"
            R"("type":"admin","status":1})");
}

TEST_F(EmployeeFormTest, RegistrarWaiterIsNotOfferedTheAdminType) {
  signInAsRegistrarWaiter();
  RegisterEmployeeScreen* form = openForm();
  // Asserted before first() is read. With admin missing from the choices, chooseType() couldn't
  // pick it here either.
  ASSERT_EQ(form->provider()->typeChoices().size(), 1);
  EXPECT_EQ(form->provider()->typeChoices().first().value, QStringLiteral("waiter"));
}

TEST_F(EmployeeFormTest, SelectAllSwitchesOnTheRestThenEverythingOff) {
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm(storedUser(3));
  checklistOf(form);
  UserPermissionCardGroupList* orders = form->checklist()->cards().at(0);
  // One of the ten is on already, so the first press adds the other nine and the second, finding
  // all ten on, clears them.
  EXPECT_EQ(orders->counter()->text(), QStringLiteral("1/10"));
  // The button is pressed with the card still closed, so selecting all doesn't depend on the rows
  // being shown.
  EXPECT_FALSE(orders->isExpanded());
  press(orders->selectAllButton());
  EXPECT_EQ(orders->counter()->text(), QStringLiteral("10/10"));
  EXPECT_EQ(orders->counterColor(), zunaro::KitTheme::current().primary);
  EXPECT_EQ(orders->selectAllButton()->toolTip(), QStringLiteral("Desativar todas"));
  // The provider's list has to follow the switches, since the counter only shows what the widget
  // believes.
  EXPECT_EQ(form->provider()->permissions()->size(), 10);
  press(orders->selectAllButton());
  EXPECT_EQ(orders->counter()->text(), QStringLiteral("0/10"));
  // The list is there but empty, the state that goes out as "permissions":[] when an existing
  // waiter is saved.
  EXPECT_TRUE(form->provider()->permissions()->isEmpty());
  EXPECT_EQ(orders->selectAllButton()->toolTip(), QStringLiteral("Ativar todas"));
  press(permissionRow(form, 0, "delete_order"));
  EXPECT_EQ(orders->counter()->text(), QStringLiteral("1/10"));
  savePicture(form, QStringLiteral("employee_form_checklist"));
}

// The checklist is the catalogue the staff keep on the groups and
// permissions screens: a group and a permission they add show, in the
// group's order, and the new alias may be granted.
TEST_F(EmployeeFormTest, TheChecklistIsTheStaffsCatalogue) {
  // Order 0 puts the new group ahead of the seeded ones, so each of those moves one card down. The
  // rows go in before the form opens and loads its checklist.
  const qint64 groupId =
      server.store()
          .insertRow(QStringLiteral("permission_groups"),
                     QJsonObject{{"description", "Entregas"}, {"language", "pt_BR"}, {"order", 0}})
          .value("id")
          .toInteger();
  server.store().insertRow(QStringLiteral("permissions"),
                           QJsonObject{{"title", "Despachar entregas"},
                                       {"description", "Enviar pedidos para a entrega"},
                                       {"alias", "dispatch_deliveries"},
                                       {"language", "pt_BR"},
                                       {"permission_group_id", groupId}});
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm(storedUser(3));
  checklistOf(form);
  // The eight seeded groups and the new one.
  ASSERT_EQ(form->checklist()->cards().size(), 9);
  EXPECT_EQ(form->checklist()->cards().at(0)->counter()->text(), QStringLiteral("0/1"));
  // The first seeded group is now the second card, with the waiter's grant still counted.
  EXPECT_EQ(form->checklist()->cards().at(1)->counter()->text(), QStringLiteral("1/10"));
  press(permissionRow(form, 0, "dispatch_deliveries"));
  // The new alias comes first although it was granted last: the order follows the groups, not the
  // time of the press.
  EXPECT_TRUE(saveAndReadBody(form).endsWith(
      R"("permissions":["dispatch_deliveries","access_closed_orders"]})"));
  const User stored = storedUser(3);
  ASSERT_EQ(stored.permissions.size(), 2);
  EXPECT_EQ(stored.permissions.at(0).permissionAlias, QStringLiteral("dispatch_deliveries"));
}

TEST_F(EmployeeFormTest, GroupsWithoutPermissionsAndOddGroupsAreHarmless) {
  // One group has no permissions. The other holds a permission with a text where a map belongs,
  // and then a bare number in place of a permission.
  QJsonArray groups{
      QJsonObject{{"id", 1}, {"description", "Vazio"}, {"permissions", QJsonArray()}},
      QJsonObject{{"id", 2},
                  {"description", "Estranho"},
                  {"permissions",
                   QJsonArray{QJsonObject{{"id", 7},
                                          {"title", "Desconto"},
                                          {"alias", "apply_discount"},
                                          {"permission_group", "não é um mapa"},
                                          {"user_permission_for_user", QJsonObject{{"id", 1}}}},
                              5}}}};
  // Despite its name, error() is used with status 200 here, so the client takes these groups for a
  // normal reply.
  server.setFault(
      "POST permission-groups/list-with-my-permissions",
      standin::StandinFault::error(
          200,
          QJsonObject{{"code", 200},
                      {"data", QJsonObject{{"data", groups}, {"pagination", QJsonObject{}}}}}));
  signInAsOwner();
  RegisterEmployeeScreen* form = openForm(storedUser(3));
  checklistOf(form);
  ASSERT_EQ(form->checklist()->cards().size(), 2);
  UserPermissionCardGroupList* empty = form->checklist()->cards().at(0);
  EXPECT_EQ(empty->counter()->text(), QStringLiteral("0/0"));
  // Selecting all in an empty group has nothing to switch, so the counter stays at 0/0.
  press(empty->selectAllButton());
  EXPECT_EQ(empty->counter()->text(), QStringLiteral("0/0"));
  // The total is 1, so the bare number was skipped. The permission counts as on because its
  // user_permission_for_user holds an object.
  EXPECT_EQ(form->checklist()->cards().at(1)->counter()->text(), QStringLiteral("1/1"));
  EXPECT_EQ(*form->provider()->permissions(), QStringList{QStringLiteral("apply_discount")});
}

// A new employee whose reply is cut may be stored already: the form is done
// as after a success that handed back nobody (the list reads itself again)
// and warns once, so a second press cannot store them twice. A change sent
// again stores nothing twice: its cut reply stays a failure, the form open.
TEST_F(EmployeeFormTest, ANewEmployeeWhoseReplyIsLostIsNotLeftToBeSentAgain) {
  signInAsOwner();
  const struct {
    const char* name;
    std::optional<User> employee;
    // Whether the form must end as after a success once its reply is cut.
    bool done;
  } cases[] = {
      {"a new employee", std::nullopt, true},
      {"a change", storedUser(8), false},
  };
  const QString warning = zunaro::Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo"));
  const QString fault = QStringLiteral("POST users/employee");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The callback's list, the toasts and the requests are shared by both rows, so each row starts
    // from none.
    saved.clear();
    feedback.toasts.clear();
    server.clearRequests();
    RegisterEmployeeScreen* form = openForm(c.employee);
    ASSERT_NE(form, nullptr);
    type(form->nameInput(), QStringLiteral("Maria Souza"));
    // A change already has its e-mail and type from user 8, so only the name is typed.
    if (!c.employee) {
      type(form->emailInput(), QStringLiteral("maria@zunaro.test"));
      type(form->passwordInput(), QStringLiteral("Senha1"));
      chooseType(form, "admin");
    }
    // Covers two requests though one is expected: a second sending would have its reply cut as
    // well, and the count below would show it.
    server.setFault(fault, standin::StandinFault::truncate().repeat(2));
    press(form->saveButton());
    // The new employee ends the wait through the callback, the change by loading that stops with
    // nothing saved.
    ASSERT_TRUE(waitUntil([&] {
      return !server.requests(QStringLiteral("users/employee")).isEmpty() &&
             (!saved.isEmpty() || !form->provider()->isLoading());
    }));
    // Removes what is left of the fault, so it can't reach the next row.
    server.clearFault(fault);
    EXPECT_EQ(server.requests(QStringLiteral("users/employee")).size(), 1);
    if (c.done) {
      ASSERT_EQ(saved.size(), 1);
      // The callback did run, but with no user, since the cut reply gave none to hand back.
      EXPECT_FALSE(saved.front().has_value());
      // The whole list is compared, so a second warning or a success toast beside it would fail.
      EXPECT_EQ(feedback.toastTexts(), QStringList{warning});
    } else {
      EXPECT_TRUE(saved.isEmpty());
      EXPECT_FALSE(feedback.toastTexts().contains(warning));
      EXPECT_EQ(form->nameInput()->lineEdit()->text(), QStringLiteral("Maria Souza"));
    }
    // The dialog may be gone already after the row that is done; the other row leaves it open.
    if (dialog) dialog->close();
  }
}

TEST_F(EmployeeFormTest, HungSaveKeepsTheButtonBusyAndSendsOnce) {
  signInAsOwner();
  // The request is never answered during the test, so the form stays in its loading state.
  server.setFault("POST users/employee", standin::StandinFault::hang());
  RegisterEmployeeScreen* form = openForm(storedUser(8));
  press(form->saveButton());
  ASSERT_TRUE(
      waitUntil([this] { return server.requests(QStringLiteral("users/employee")).size() == 1; }));
  EXPECT_TRUE(form->saveButton()->options().isLoading);
  // The second press comes while the first save is still running and must be ignored.
  press(form->saveButton());
  // There is no event to wait for when nothing should happen, so a second request is given 100 ms
  // to show up.
  QTest::qWait(100);
  EXPECT_EQ(server.requests(QStringLiteral("users/employee")).size(), 1);
  // Without a reply the callback must not have run.
  EXPECT_TRUE(saved.isEmpty());
}

}  // namespace
}  // namespace users_test
