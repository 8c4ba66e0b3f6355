// The permission-group and permission catalogue screens of the maker's
// staff against the stand-in: the requests, the pages, the forms' checks and
// bodies, and the rows after each change.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QJsonArray>
#include <QLabel>

#include "pages/default_screens/default_screens.h"
#include "pages/users/permission_group_screen.h"
#include "pages/users/permissions_list_screen.h"
#include "provider/permission_group_register_widget_provider.h"
#include "provider/permission_group_screen_provider.h"
#include "provider/permissions_list_screen_provider.h"
#include "provider/permissions_register_widget_provider.h"
#include "routes/route_page.h"
#include "standin_fault.h"
#include "users/record_screens_fixture.h"
#include "widgets/kit/button_app_delete.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/users/permission_group_register_widget.h"
#include "widgets/users/permissions_register_widget.h"

namespace {

using namespace record_screens_test;
using standin::StandinFault;
using zunaro::PermissionGroupScreen;
using zunaro::PermissionsListScreen;

// These paths serve both to look up recorded requests and to place faults; a fault key may also
// carry the method in front, as in "POST " + kGroupList.
const QString kGroupList = QStringLiteral("permission-groups/list");
const QString kPermissionList = QStringLiteral("permissions/list");

// Opens either catalogue screen over the server and gives access to the forms, the server's stored
// records and a generator for extra permissions. A test signs in before opening a screen, since
// the screen asks for its first page at once.
class PermissionCatalogueScreens : public RecordScreensFixture {
 protected:
  PermissionGroupScreen* openGroups() {
    auto* provider = new zunaro::PermissionGroupScreenProvider(&api(), &fake);
    auto* screen =
        show(new PermissionGroupScreen(provider, &api(), &fake, zunaro::toolbarDepsFrom(scope)));
    // Idle also covers a failed load, so this helper works for the error tests as well. The check
    // is non-fatal because the function returns a value.
    EXPECT_TRUE(waitUntil([provider] { return idle(*provider); }));
    // The sign-in's own route may have come in between.
    stack->setCurrentWidget(screen);
    // Lets pending events run, so that the rows and the current page are in place before a test
    // looks at them.
    QCoreApplication::processEvents();
    return screen;
  }
  // Counterpart of openGroups: the provider is kept in a local so that the wait can watch it, then
  // the screen is brought to the front.
  PermissionsListScreen* openPermissions() {
    auto* provider = new zunaro::PermissionsListScreenProvider(&api(), &fake);
    auto* screen =
        show(new PermissionsListScreen(provider, &api(), &fake, zunaro::toolbarDepsFrom(scope)));
    EXPECT_TRUE(waitUntil([provider] { return idle(*provider); }));
    // The sign-in's own route may have come in between.
    stack->setCurrentWidget(screen);
    QCoreApplication::processEvents();
    return screen;
  }
  // Finds the form inside its dialog and returns null without one; the tests check for that before
  // using it.
  zunaro::PermissionGroupRegisterWidget* groupForm() {
    zunaro::KitDialog* dialog = form("permissionGroupRegister");
    return dialog ? dialog->findChild<zunaro::PermissionGroupRegisterWidget*>() : nullptr;
  }
  zunaro::PermissionsRegisterWidget* permissionForm() {
    zunaro::KitDialog* dialog = form("permissionsRegister");
    return dialog ? dialog->findChild<zunaro::PermissionsRegisterWidget*>() : nullptr;
  }
  // The form's "Salvar", once the group choices have loaded.
  static void pressSave(zunaro::AlertButtons* buttons) { press(buttons->confirmButton()); }
  // Reads the server's own records, so a test can tell what was really saved or deleted apart from
  // what the screen shows.
  QJsonArray stored(const char* name) {
    return server.store().value(QString::fromLatin1(name)).toArray();
  }
  // Adds records through the server's test route and waits for the reply. It has to run before the
  // screen opens for the new records to count in its first page.
  void generatePermissions(int count) {
    zunaro::JsonObject body;
    body["count"] = count;
    drive(api().post(QStringLiteral("_test/permissions/generate"), zunaro::Json(std::move(body))));
  }
};

TEST_F(PermissionCatalogueScreens, FirstPagesAndRows) {
  signInStaff();
  PermissionGroupScreen* groups = openGroups();
  // Exactly one request: opening the screen must not load the first page twice.
  ASSERT_EQ(server.requests(kGroupList).size(), 1);
  EXPECT_EQ(server.requests(kGroupList).first().json().toObject(),
            (QJsonObject{{"page", 1}, {"per_page", 45}}));
  ASSERT_EQ(groups->body()->rows().size(), 8);
  EXPECT_EQ(groups->card(0)->descriptionLabel()->text(), QStringLiteral("Pedidos"));
  EXPECT_EQ(groups->card(0)->editButton()->objectName(), QStringLiteral("editRecord"));
  stack->setCurrentWidget(groups);
  picture(groups, QStringLiteral("permission_group_list"));
  // The first screen is deleted by hand, so the fixture's screen_ is cleared along with it;
  // otherwise it would go on pointing at a deleted widget.
  delete groups;
  screen_ = nullptr;

  PermissionsListScreen* permissions = openPermissions();
  ASSERT_EQ(server.requests(kPermissionList).size(), 1);
  EXPECT_EQ(server.requests(kPermissionList).first().json().toObject(),
            (QJsonObject{{"page", 1}, {"per_page", 45}}));
  // 29 rows are fewer than the 45 of a page, so the whole catalogue arrives with the first
  // request.
  ASSERT_EQ(permissions->body()->rows().size(), 29);
  zunaro::PermissionsCardList* first = permissions->card(0);
  EXPECT_EQ(first->titleLabel()->text(), QStringLiteral("Pedidos fechados"));
  EXPECT_EQ(first->aliasLabel()->text(), QStringLiteral("access_closed_orders"));
  // The alias must stay selectable with the mouse, so that it can be copied from the card.
  EXPECT_TRUE(first->aliasLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
  // A permission without a group has no group label at all, so the pointer is checked before its
  // text is read.
  ASSERT_NE(first->groupLabel(), nullptr);
  EXPECT_EQ(first->groupLabel()->text(), QStringLiteral("1 - Pedidos"));
  stack->setCurrentWidget(permissions);
  picture(permissions, QStringLiteral("permissions_list"));
}

// Error, empty and retry on both screens.
TEST_F(PermissionCatalogueScreens, ErrorAndEmptyPages) {
  signInStaff();
  // Placed before the screen opens so that it meets page 1, and used once so that the retry button
  // gets the real eight groups.
  server.setFault(kGroupList, StandinFault::error(500, QJsonObject{}).once());
  PermissionGroupScreen* groups = openGroups();
  EXPECT_EQ(currentPage(groups->body()), groups->body()->errorPage());
  EXPECT_EQ(groups->body()->errorPage()->messageLabel()->text(),
            QStringLiteral("Não foi possível carregar os grupos. Deseja tentar novamente?"));
  QTest::mouseClick(groups->body()->errorPage()->button(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return groups->provider().count() == 8; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(currentPage(groups->body()), groups->body()->scrollArea());
  delete groups;
  screen_ = nullptr;

  // Here the records themselves are removed, so the empty page results from an ordinary successful
  // reply and not from a fault.
  server.store().set(QStringLiteral("permissions"), QJsonArray());
  PermissionsListScreen* permissions = openPermissions();
  EXPECT_EQ(currentPage(permissions->body()), permissions->body()->emptyPage());
  EXPECT_EQ(permissions->body()->emptyPage()->messageLabel()->text(),
            QStringLiteral("Nenhuma permissão cadastrada"));
  QTest::mouseClick(permissions->body()->emptyPage()->button(), Qt::LeftButton);
  zunaro::PermissionsRegisterWidget* opened = permissionForm();
  ASSERT_NE(opened, nullptr);
  // No permission in the provider means that the form is there to create a record, not to edit
  // one.
  EXPECT_FALSE(opened->provider().permission().has_value());
}

// The permission form checks title, alias and description in order; only
// the first failing one shows, the earlier ones are cleared.
TEST_F(PermissionCatalogueScreens, PermissionFormChecksInOrder) {
  signInStaff();
  PermissionsListScreen* screen = openPermissions();
  screen->provider().onRegister();
  zunaro::PermissionsRegisterWidget* f = permissionForm();
  ASSERT_NE(f, nullptr);
  // Saving is busy until the group choices have arrived, so a press before that would not reach
  // the checks.
  ASSERT_TRUE(waitUntil([&] { return !f->provider().isLoading(); }));
  struct Step {
    const char* name;
    const char* title;
    const char* alias;
    const char* description;
    // Index into the fields vector built in the loop; the other two fields are expected to show no
    // error.
    int failing;  // 0 title, 1 alias, 2 description
    const char* error;
  };
  // The same form goes through the steps in turn, so an error from one step must vanish in the
  // next. Lengths are taken after trimming: "  abcd  " counts as four and is refused. An alias of
  // four fails and one of five passes; a description of 14 still fails.
  const std::vector<Step> steps = {
      {"all short", "abcd", "abc", "short", 0, "Informe o título"},
      {"title of four once trimmed", "  abcd  ", "abc", "short", 0, "Informe o título"},
      {"alias short", "Titulo", "abcd", "short", 1, "Informe o alias"},
      {"description of 14", "Titulo", "alias", "12345678901234", 2, "Informe a descrição"},
  };
  // Taken before the loop and compared after it: a refused form must not send anything to the
  // server.
  const int posts = server.requestCount(QStringLiteral("permissions/"));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    retype(f->titleField(), QString::fromUtf8(step.title));
    retype(f->aliasField(), QString::fromUtf8(step.alias));
    retype(f->descriptionField(), QString::fromUtf8(step.description));
    pressSave(f->buttons());
    QCoreApplication::processEvents();
    const std::vector<zunaro::InputApp*> fields = {f->titleField(), f->aliasField(),
                                                   f->descriptionField()};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(errorOf(fields[i]), i == step.failing ? QString::fromUtf8(step.error) : QString())
          << i;
    }
  }
  EXPECT_EQ(server.requestCount(QStringLiteral("permissions/")), posts);

  // The alias takes no 51st character.
  retype(f->aliasField(), QString(51, u'a'));
  // 51 characters were typed; the last one is dropped at input, not at saving.
  EXPECT_EQ(f->provider().alias().controller.text().size(), 50);
}

// Bodies key by key: defaults, a chosen group, the edited record's id and
// its group kept when the loaded groups do not have it.
TEST_F(PermissionCatalogueScreens, PermissionBodies) {
  signInStaff();
  PermissionsListScreen* screen = openPermissions();
  // Remembered so that the checks below are relative: one creation adds a row, the later edit adds
  // none.
  const int rows = screen->provider().count();
  screen->provider().onRegister();
  zunaro::PermissionsRegisterWidget* f = permissionForm();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !f->provider().isLoading(); }));
  EXPECT_EQ(f->provider().permissionGroups().size(), 8);
  // The form asks for the groups with an empty body, whereas the screen's list sends page and
  // per_page.
  EXPECT_EQ(server.requests(kGroupList).last().body, QByteArray("{}"));
  retype(f->titleField(), QStringLiteral("  Imprimir  "));
  retype(f->aliasField(), QStringLiteral("print_tickets"));
  // Pasted with a line break.
  f->provider().description().controller.setText(QStringLiteral("Imprimir as fichas\ndos pedidos"));
  pressSave(f->buttons());
  ASSERT_TRUE(waitUntil([&] { return screen->provider().count() == rows + 1; }));
  // The raw string holds a backslash and an n, the JSON escape for the line break in the
  // description. The title arrives trimmed, the language defaults to pt_BR, and the group is sent
  // as null instead of being left out.
  EXPECT_EQ(
      server.requests(QStringLiteral("permissions/")).last().body,
      QByteArray(R"({"title":"Imprimir","description":"Imprimir as fichas\ndos pedidos",)"
                 R"("alias":"print_tickets","language":"pt_BR","permission_group_id":null})"));
  EXPECT_TRUE(fake.toastTexts().contains(QStringLiteral("Permissão salva com sucesso!")));
  // Rows count from 0, so index rows is the one just added: the new permission goes to the end of
  // the list.
  EXPECT_EQ(screen->card(rows)->titleLabel()->text(), QStringLiteral("Imprimir"));

  // An edited permission whose group the server no longer lists keeps it.
  zunaro::Permissions edited = screen->provider().at(0);
  // Group 77 is not among the eight loaded ones. The form must still hold on to it, or saving an
  // unrelated change would silently take the permission out of its group.
  auto lost = std::make_shared<zunaro::PermissionGroup>();
  lost->id = 77;
  lost->description = QStringLiteral("Antigo");
  edited.permissionGroup = lost;
  // An edited record without a language must send an empty one; the pt_BR default belongs to new
  // records.
  edited.language.clear();
  // The second argument is the row that the saved record goes back to.
  screen->provider().onRegister(edited, 0);
  zunaro::PermissionsRegisterWidget* e = permissionForm();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !e->provider().isLoading(); }));
  ASSERT_TRUE(e->provider().selectedGroup().has_value());
  picture(e->window(), QStringLiteral("permissions_form"));
  EXPECT_EQ(e->provider().selectedGroup()->id, 77);
  // Read from the body the form would send, before anything is saved, so the three checks do not
  // depend on the server's answer.
  EXPECT_EQ(e->provider().body().as_object().at("permission_group_id").as_int64(), 77);
  EXPECT_EQ(e->provider().body().as_object().at("language").as_string(), "");
  EXPECT_EQ(e->provider().body().as_object().at("id").as_int64(), 1);
  // The stand-in refuses the unknown group: the dialog stays with the alert.
  pressSave(e->buttons());
  ASSERT_TRUE(waitUntil([&] { return !fake.errorAlerts.empty(); }));
  EXPECT_NE(shownDialog(QStringLiteral("permissionsRegister")), nullptr);
  // Without the group it saves in place.
  e->provider().setSelectedGroup(std::nullopt);
  // The dialog survived the refusal, so the same form can be corrected and saved again.
  pressSave(e->buttons());
  ASSERT_TRUE(
      waitUntil([&] { return shownDialog(QStringLiteral("permissionsRegister")) == nullptr; }));
  EXPECT_EQ(server.requests(QStringLiteral("permissions/1")).last().method, QByteArray("PUT"));
  // Still rows + 1: the edit replaced row 0 and did not append a copy.
  EXPECT_EQ(screen->provider().count(), rows + 1);
  EXPECT_EQ(screen->provider().at(0).alias, QStringLiteral("access_closed_orders"));
  // The saved group was empty, so the card was rebuilt without its group label.
  EXPECT_EQ(screen->card(0)->groupLabel(), nullptr);
}

// While the group choices load, "Salvar" and "Cancelar" are busy; the
// header's close button still closes the dialog.
TEST_F(PermissionCatalogueScreens, BusyWhileGroupsLoad) {
  signInStaff();
  PermissionsListScreen* screen = openPermissions();
  // Set before the form opens, because opening it sends the group request. The hanging reply keeps
  // the form loading for the rest of the test.
  server.setFault(QStringLiteral("POST ") + kGroupList, StandinFault::hang().once());
  screen->provider().onRegister();
  zunaro::PermissionsRegisterWidget* f = permissionForm();
  ASSERT_NE(f, nullptr);
  // Waits until the request has reached the server and is being held there, so the busy state
  // below is the lasting one and not a passing moment.
  ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(f->buttons()->confirmButton()->options().isLoading);
  EXPECT_TRUE(f->buttons()->cancelButton()->options().isLoading);
  zunaro::KitDialog* dialog = form("permissionsRegister");
  auto* close = dialog->findChild<QWidget*>(QStringLiteral("closeDialog"));
  ASSERT_NE(close, nullptr);
  // Closing must work although the group request is still unanswered, or a stalled server would
  // trap the user in the form.
  QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
  EXPECT_TRUE(
      waitUntil([&] { return shownDialog(QStringLiteral("permissionsRegister")) == nullptr; }));
}

// The group form: description check, the body with its defaults, edit in
// place, and a success without the group.
TEST_F(PermissionCatalogueScreens, GroupFormAndSaves) {
  signInStaff();
  PermissionGroupScreen* screen = openGroups();
  QTest::mouseClick(screen->body()->addButton(), Qt::LeftButton);
  zunaro::PermissionGroupRegisterWidget* f = groupForm();
  ASSERT_NE(f, nullptr);
  // Four letters once trimmed, which is too short: the error shows and the form stays open for the
  // next try.
  retype(f->descriptionField(), QStringLiteral("  abcd  "));
  pressSave(f->buttons());
  EXPECT_EQ(errorOf(f->descriptionField()), QStringLiteral("Informe a descrição"));
  retype(f->descriptionField(), QStringLiteral("  Delivery  "));
  pressSave(f->buttons());
  ASSERT_TRUE(waitUntil([&] { return screen->provider().count() == 9; }));
  // A new group is sent without an id; the edit further down sends its id as the last key.
  EXPECT_EQ(server.requests(QStringLiteral("permission-groups/")).last().body,
            QByteArray(R"({"description":"Delivery","language":"pt_BR"})"));
  EXPECT_TRUE(fake.toastTexts().contains(QStringLiteral("Grupo salvo com sucesso!")));

  // Edit in place: PUT with the id, the row keeps its place.
  press(screen->card(2)->editButton()->button());
  zunaro::PermissionGroupRegisterWidget* e = groupForm();
  ASSERT_NE(e, nullptr);
  // Row 2 is the group with id 3, and the form opens filled with its description.
  EXPECT_EQ(e->descriptionField()->textEdit()->toPlainText(), QStringLiteral("Pagamentos"));
  e->provider().setSelectedLanguage(QStringLiteral("es"));
  retype(e->descriptionField(), QStringLiteral("Pagamentos e troco"));
  pressSave(e->buttons());
  // Waits for the row itself to change, since the count stays at 9 and would not show that the
  // save is done.
  ASSERT_TRUE(
      waitUntil([&] { return screen->provider().at(2).description == u"Pagamentos e troco"; }));
  EXPECT_EQ(server.requests(QStringLiteral("permission-groups/3")).last().body,
            QByteArray(R"({"description":"Pagamentos e troco","language":"es","id":3})"));
  EXPECT_EQ(screen->provider().count(), 9);
  // The provider changes first and the card follows once pending events have run.
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->card(2)->descriptionLabel()->text(), QStringLiteral("Pagamentos e troco"));

  // A success without the group closes the dialog and reads page 1 again.
  const int lists = server.requestCount(kGroupList);
  QTest::mouseClick(screen->body()->addButton(), Qt::LeftButton);
  zunaro::PermissionGroupRegisterWidget* n = groupForm();
  ASSERT_NE(n, nullptr);
  retype(n->descriptionField(), QStringLiteral("Sem retorno"));
  // A 201 reply without data: the save worked, but there is no record to put into the list, so the
  // screen has to load the list again.
  server.setFault(QStringLiteral("POST permission-groups/"),
                  StandinFault::error(201, QJsonObject{{"code", 201}, {"message", "OK"}}).once());
  pressSave(n->buttons());
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(kGroupList) == lists + 1; }));
  EXPECT_TRUE(
      waitUntil([&] { return shownDialog(QStringLiteral("permissionGroupRegister")) == nullptr; }));
  EXPECT_EQ(server.requests(kGroupList).last().json().toObject().value("page").toInt(), 1);
}

// Deletes: the question names the record; a refusal (a group that still
// has permissions) puts the row back at its place; a success removes it.
TEST_F(PermissionCatalogueScreens, DeletesComeBackWhenRefused) {
  signInStaff();
  PermissionGroupScreen* groups = openGroups();
  // Answers handed out in turn to the questions the screen asks; one is enough for a single
  // delete.
  fake.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  press(groups->card(1)->deleteButton()->button());
  ASSERT_EQ(fake.alerts.size(), 1u);
  EXPECT_EQ(fake.alerts.front().message,
            QStringLiteral("Você tem certeza que deseja excluir a permissão 'Itens do pedido'?"));
  EXPECT_EQ(fake.alerts.front().options.title, QStringLiteral("Atenção"));
  // The error alert marks the end of the refused delete. Checking the rows earlier could catch the
  // moment when the row is gone and not yet back.
  ASSERT_TRUE(waitUntil([&] { return !fake.errorAlerts.empty(); }));
  EXPECT_EQ(groups->provider().count(), 8);
  // The position is checked too: a row put back at the end would also make the count 8.
  EXPECT_EQ(groups->provider().at(1).description, QStringLiteral("Itens do pedido"));
  QCoreApplication::processEvents();
  EXPECT_EQ(groups->card(1)->descriptionLabel()->text(), QStringLiteral("Itens do pedido"));
  delete groups;
  screen_ = nullptr;

  PermissionsListScreen* permissions = openPermissions();
  fake.alerts.clear();
  // Two answers for two presses on the same card: the first is declined and leaves the 29 rows
  // alone, the second deletes.
  fake.alertAnswers = {zunaro::AlertAnswer::Cancelled, zunaro::AlertAnswer::Confirmed};
  press(permissions->card(3)->deleteButton()->button());
  EXPECT_EQ(permissions->provider().count(), 29);
  press(permissions->card(3)->deleteButton()->button());
  // Waits for the server's records instead of the screen, because the row may leave the screen
  // before the reply has come.
  ASSERT_TRUE(waitUntil([&] { return stored("permissions").size() == 28; }));
  EXPECT_EQ(permissions->provider().count(), 28);
  // The card at index 3 carries id 4, as the ids here start at 1.
  EXPECT_EQ(server.requests(QStringLiteral("permissions/4")).last().method, QByteArray("DELETE"));
}

// Later pages: appended on scroll; a refused later page keeps the rows and
// shows the reply's errors.
TEST_F(PermissionCatalogueScreens, LaterPages) {
  signInStaff();
  // 100 on top of the 29 already there makes 129, enough for two full pages and part of a third.
  generatePermissions(100);
  window.resize(1100, 600);
  PermissionsListScreen* screen = openPermissions();
  ASSERT_EQ(screen->provider().count(), 45);
  // Placed after page 1 has loaded, so the refusal falls on page 2.
  server.setFault(
      kPermissionList,
      StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Falhou"}}).once());
  scrollToEnd(screen->body());
  // Both conditions are needed: the alert shows that the refusal arrived, and idle that the
  // provider can take the next request.
  ASSERT_TRUE(waitUntil([&] { return !fake.errorAlerts.empty() && idle(screen->provider()); }));
  EXPECT_EQ(screen->provider().count(), 45);
  EXPECT_EQ(currentPage(screen->body()), screen->body()->scrollArea());
  // The bar already stands at its end, and a scroll bar reports a change just when its value
  // differs. Moving it to the top first makes the second scroll to the end count.
  screen->body()->scrollArea()->verticalScrollBar()->setValue(0);
  scrollToEnd(screen->body());
  ASSERT_TRUE(waitUntil([&] { return screen->provider().count() == 90; }));
  // 90 different aliases show that the second half is page 2 and not page 1 appended again.
  EXPECT_TRUE(allDistinct(90, [&](int i) { return screen->provider().at(i).alias; }));
}

// The staff screens' routes: staff get them; a waiter on the groups and an
// owner on the permissions get the access-denied page.
TEST_F(PermissionCatalogueScreens, RouteAccess) {
  // One sign-in and one route per case; denied tells whether the access-denied page is expected in
  // place of the screen.
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    const char* route;
    bool denied;
  };
  const std::vector<Case> cases = {
      {"staff on groups", "suporte@zunaro.test", "Suporte123", "/permission-groups", false},
      {"staff on permissions", "suporte@zunaro.test", "Suporte123", "/permissions", false},
      {"waiter on groups", "garcom@zunaro.test", "Garcom123", "/permission-groups", true},
      {"owner on permissions", "dono@zunaro.test", "Dono123", "/permissions", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signIn(c.email, c.password);
    navigation().navigateTo(QString::fromLatin1(c.route));
    QWidget* shown = navigation().currentPage()->screen();
    // The cast gives null for another kind of screen, so the comparison covers both outcomes:
    // denied where expected, and not denied for staff.
    EXPECT_EQ(qobject_cast<zunaro::AccessDeniedScreen*>(shown) != nullptr, c.denied);
  }
  // The stand-in refuses the catalogue to anybody but staff.
  signInOwner();
  // The provider is built without a screen, which bypasses the route's check and lets the server's
  // own refusal show.
  auto* provider = new zunaro::PermissionGroupScreenProvider(&api(), &fake);
  ASSERT_TRUE(waitUntil([provider] { return idle(*provider); }));
  // Idle is reached after a refusal too, so the error flag is what tells the two apart.
  EXPECT_TRUE(provider->hasError());
  // No screen has taken this provider over, so the test deletes it itself.
  delete provider;
}

}  // namespace
