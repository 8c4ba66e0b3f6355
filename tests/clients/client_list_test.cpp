// The client list as a user drives it: the single picker handing over a
// client created there, ticks across pages and after a search in the
// multiple picker, the delete that comes back, the rows by right, and the
// export saved only as a real workbook.
#include <gtest/gtest.h>
#include <QImage>
#include "widgets/kit/kit_theme.h"
#include "support/export_look.h"
#include "support/pixel_colours.h"

#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "client_fixture.h"
#include "provider/client_list_widget_provider.h"
#include "provider/client_register_widget_provider.h"
#include "standin_store.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/clients/client_register_widget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/record_list_body.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::Client;
using zunaro::ClientCardList;
using zunaro::ClientListScreen;
using zunaro::ClientListWidget;

void click(QWidget* widget) {
  // A fatal assertion in a helper ends the helper alone; the test goes on with the failure
  // recorded.
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A click on the row's tick, as drawn.
void tick(ClientCardList* row) {
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->hasCheck());
  QTest::mouseClick(row, Qt::LeftButton, {}, row->checkRect().center());
}

// A click on one of the row's action buttons, as drawn.
void clickAction(ClientCardList* row, const QString& action) {
  ASSERT_NE(row, nullptr);
  // An empty rectangle means the row does not show that action, so there is nothing to click.
  ASSERT_FALSE(row->actionRect(action).isEmpty()) << action.toStdString();
  QTest::mouseClick(row, Qt::LeftButton, {}, row->actionRect(action).center());
}

// Names in row order, so comparing two results also checks positions.
QStringList rowNames(const ClientListWidget& list) {
  QStringList names;
  for (const ClientCardList* row : list.rows()) names.append(row->client().name);
  return names;
}

// Covers both the first page and further pages being fetched; waiting for just one of them could
// read rows too early.
bool loaded(const ClientListWidget& list) {
  return !list.provider().isLoading() && !list.provider().isLoadingMore();
}

class ClientListTest : public ClientFixture {
 protected:
  // The base fixture is set up first. The window is then shown so that picker dialogs have a
  // visible parent.
  void SetUp() override {
    ClientFixture::SetUp();
    window.resize(1100, 800);
    window.show();
  }

  // Builds a new screen and waits for its first page. It returns a value, so it can only use
  // EXPECT, and a list that never loads is still returned. List and row pointers from an earlier
  // call are dead afterwards.
  ClientListWidget* openScreen() {
    screen = std::make_unique<ClientListScreen>(deps(), std::nullopt, zunaro::ToolbarDeps{});
    screen->resize(1100, 800);
    screen->show();
    ClientListWidget* list = screen->list();
    EXPECT_TRUE(waitUntil([list] { return loaded(*list); }));
    return list;
  }

  // Finds the list inside a picker and waits for its first page. It may return null, so callers
  // assert on the result before using it.
  ClientListWidget* pickerIn(QDialog* dialog) {
    auto* list = dialog->findChild<ClientListWidget*>();
    EXPECT_NE(list, nullptr);
    if (list) {
      EXPECT_TRUE(waitUntil([list] { return loaded(*list); }));
    }
    return list;
  }

  // Replaces the name filter and searches with the button. An empty name types nothing and so
  // searches without that filter.
  void search(ClientListWidget* list, const QString& name) {
    list->nameField()->clear();
    QTest::keyClicks(list->nameField(), name);
    click(list->searchButton());
    ASSERT_TRUE(waitUntil([list] { return loaded(*list); }));
  }

  QWidget window;
  std::unique_ptr<ClientListScreen> screen;
};

TEST_F(ClientListTest, AClientCreatedInTheSinglePickerIsHandedOverAtOnce) {
  std::optional<Client> picked;
  // The guarded pointer turns null if the dialog is deleted on closing, which keeps the last check
  // of this test valid either way.
  QPointer<zunaro::KitDialog> dialog =
      ClientListWidget::pick(&window, deps(), [&](const Client& client) { picked = client; });
  ClientListWidget* list = pickerIn(dialog);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rows().size(), 5);
  // With a single choice there is nothing to confirm, so neither the select button nor the ticks
  // exist.
  EXPECT_EQ(list->selectButton(), nullptr);
  EXPECT_FALSE(list->rows().at(0)->hasCheck());

  // Typing searches nothing; Enter does.
  server.clearRequests();
  QTest::keyClicks(list->nameField(), QStringLiteral("ana"));
  // Leaves time for a search started by typing to reach the server; without the wait the zero
  // below would prove little.
  QTest::qWait(50);
  EXPECT_EQ(server.requestCount("clients/list"), 0);
  QTest::keyClick(list->nameField(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([list] { return list->rows().size() == 1; }));
  // Compared as raw bytes, so the order of the keys counts: page, per_page, then the filter.
  EXPECT_EQ(server.lastRequest().body, QByteArray(R"({"page":1,"per_page":45,"name":"ana"})"));

  click(list->body()->addButton());
  zunaro::ClientRegisterWidget* form = nullptr;
  // The condition also stores the form it finds, because the form appears only after the click has
  // been handled.
  ASSERT_TRUE(
      waitUntil([&] { return (form = window.findChild<zunaro::ClientRegisterWidget*>()); }));
  QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Zeca Novo"));
  QTest::keyClicks(form->phoneField()->lineEdit(), QStringLiteral("41999998888"));
  click(form->saveButton());

  ASSERT_TRUE(waitUntil([&] { return picked.has_value(); }));
  EXPECT_EQ(picked->name, QStringLiteral("Zeca Novo"));
  // Nobody typed a uuid, so having one shows that the picker hands over the saved client and not
  // just the contents of the form.
  EXPECT_FALSE(picked->uuid.isEmpty());
  const QJsonObject sent = server.requests("clients/save").at(0).json().toObject();
  EXPECT_EQ(sent.value("phone").toString(), QStringLiteral("41999998888"));
  EXPECT_EQ(sent.value("country_code").toString(), QStringLiteral("+55"));
  EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
}

// The phone field shows the number laid out as it is typed and as it was
// stored, while the form keeps its digits alone and sends them as before.
TEST_F(ClientListTest, ThePhoneShowsLaidOutWhileTheDigitsAloneAreSent) {
  ClientListWidget* list = openScreen();
  ClientCardList* ana = list->rows().at(0);
  ASSERT_EQ(ana->client().name, QStringLiteral("Ana Souza"));
  clickAction(ana, QStringLiteral("update"));
  zunaro::ClientRegisterWidget* form = nullptr;
  ASSERT_TRUE(
      waitUntil([&] { return (form = screen->findChild<zunaro::ClientRegisterWidget*>()); }));
  // Keeps track of this form through its closing, both to wait for that and to tell it from the
  // second form opened later.
  QPointer<zunaro::ClientRegisterWidget> edited(form);
  QLineEdit* phone = form->phoneField()->lineEdit();
  // Stored as "11987654321" with "+55".
  EXPECT_EQ(phone->text(), QStringLiteral("(11) 98765-4321"));
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    // Three widths, each given a few event rounds to lay out before its picture. The screen then
    // returns to its usual size so the rest runs the same with or without pictures.
    for (const int width : {800, 1100, 1366}) {
      screen->resize(width, 800);
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      form->window()->grab().save(out + QStringLiteral("/client_form_phone_%1.png").arg(width));
    }
    screen->resize(1100, 800);
  }
  // Copied before the save, so the lookups below do not depend on the row still being there.
  const QString uuid = ana->client().uuid;
  click(form->saveButton());
  ASSERT_TRUE(waitUntil(
      [&] { return server.requests(QStringLiteral("clients/update/") + uuid).size() == 1; }));
  const QJsonObject untouched =
      server.requests(QStringLiteral("clients/update/") + uuid).at(0).json().toObject();
  // Saving without a change must send the stored digits, not the brackets and dash on screen.
  EXPECT_EQ(untouched.value("phone").toString(), QStringLiteral("11987654321"));
  EXPECT_EQ(untouched.value("country_code").toString(), QStringLiteral("+55"));
  ASSERT_TRUE(waitUntil([&] { return !edited || !edited->isVisible(); }));

  // A new client, typed key by key.
  form = nullptr;
  click(list->body()->addButton());
  // The edited form may still exist as a hidden child, so a plain findChild could return it. The
  // loop takes only a visible form other than that one.
  ASSERT_TRUE(waitUntil([&] {
    for (auto* shown : screen->findChildren<zunaro::ClientRegisterWidget*>()) {
      if (shown != edited && shown->isVisible()) form = shown;
    }
    return form != nullptr;
  }));
  QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Zeca Novo"));
  phone = form->phoneField()->lineEdit();
  // One field and one caret serve all the steps. Focus given by mouse does not select the text, as
  // focus by Tab does in a line edit.
  phone->setFocus(Qt::MouseFocusReason);
  struct Step {
    const char* what;
    const char* typed;  // text typed, or empty for the key below
    Qt::Key key;
    int times;
    const char* shown;
    const char* digits;
    bool refused;
  };
  // Each step starts from the text and caret the previous one left, so the order matters. Left
  // also steps over punctuation: from the end of "(11) 98765-4321", position 15, eight presses
  // reach position 7, just after the 8, and four reach position 11, just after the dash. Backspace
  // removes digits only, so eleven of them empty a text of fifteen characters.
  const Step steps[] = {
      {"ten digits: a landline", "1198765432", Qt::Key_unknown, 0, "(11) 9876-5432", "1198765432",
       false},
      {"the eleventh moves the dash", "1", Qt::Key_unknown, 0, "(11) 98765-4321", "11987654321",
       false},
      {"back to after the 8", "", Qt::Key_Left, 8, "(11) 98765-4321", "11987654321", false},
      {"a comma there is refused", ",", Qt::Key_unknown, 0, "(11) 98765-4321", "11987654321", true},
      {"backspace takes the 8", "", Qt::Key_Backspace, 1, "(11) 9765-4321", "1197654321", false},
      {"an 8 typed where it was", "8", Qt::Key_unknown, 0, "(11) 98765-4321", "11987654321", false},
      {"to the end", "", Qt::Key_End, 1, "(11) 98765-4321", "11987654321", false},
      {"to just after the dash", "", Qt::Key_Left, 4, "(11) 98765-4321", "11987654321", false},
      {"backspace on the dash takes the 5 before it", "", Qt::Key_Backspace, 1, "(11) 9876-4321",
       "1198764321", false},
      {"a 5 typed there", "5", Qt::Key_unknown, 0, "(11) 98765-4321", "11987654321", false},
      {"to the end again", "", Qt::Key_End, 1, "(11) 98765-4321", "11987654321", false},
      {"eleven backspaces empty it", "", Qt::Key_Backspace, 11, "", "", false},
      {"another number", "41999998888", Qt::Key_unknown, 0, "(41) 99999-8888", "41999998888",
       false},
  };
  zunaro::ClientRegisterWidgetProvider& holder = form->provider();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // An empty text marks a step that presses its key the given number of times.
    if (*step.typed != '\0') {
      QTest::keyClicks(phone, QString::fromLatin1(step.typed));
    } else {
      for (int i = 0; i < step.times; ++i) QTest::keyClick(phone, step.key);
    }
    EXPECT_EQ(phone->text(), QString::fromLatin1(step.shown));
    // The controller must hold bare digits after every step, whatever the field shows.
    EXPECT_EQ(holder.phoneNumberController().text(), QString::fromLatin1(step.digits));
    zunaro::KitText* error = form->phoneField()->errorText();
    // Only the comma step expects the message, so this also checks that the next key takes it
    // away.
    EXPECT_EQ(error != nullptr && error->isVisible(), step.refused);
    if (step.refused && error != nullptr) {
      EXPECT_EQ(error->text(), zunaro::InputApp::numberRefusal());
    }
  }
  click(form->saveButton());
  // Waits for the request itself, because the body below is read from it.
  ASSERT_TRUE(
      waitUntil([&] { return server.requests(QStringLiteral("clients/save")).size() == 1; }));
  const QJsonObject sent = server.requests(QStringLiteral("clients/save")).at(0).json().toObject();
  EXPECT_EQ(sent.value("phone").toString(), QStringLiteral("41999998888"));
  EXPECT_EQ(sent.value("country_code").toString(), QStringLiteral("+55"));
  EXPECT_EQ(sent.value("phone_country_iso").toString(), QStringLiteral("BR"));
}

TEST_F(ClientListTest, TicksStayAcrossPagesAndGoWithANewSearch) {
  // Added to the five clients already in the store this makes 65: a first page of 45 and a second
  // of 20.
  clients().generateClients(60);
  std::vector<QList<Client>> handed;
  QPointer<zunaro::KitDialog> dialog = ClientListWidget::pickMany(
      &window, deps(), [&](const QList<Client>& chosen) { handed.push_back(chosen); });
  ClientListWidget* list = pickerIn(dialog);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows().size(), 45);
  ASSERT_NE(list->selectButton(), nullptr);
  // In the multiple picker the add button sits in the bar, not in the body of the list.
  EXPECT_EQ(list->body()->addButton(), nullptr);
  ASSERT_NE(list->barAddButton(), nullptr);
  tick(list->rows().at(1));
  click(list->rows().at(3));  // a tap on the card ticks too
  EXPECT_TRUE(list->rows().at(1)->isChecked());
  EXPECT_TRUE(list->rows().at(3)->isChecked());

  // Scrolling to the end asks for page 2; the ticks stay.
  QScrollBar* bar = list->body()->scrollArea()->verticalScrollBar();
  // Moving the bar to its end is what makes the list ask for the next page.
  bar->setValue(bar->maximum());
  ASSERT_TRUE(waitUntil([list] { return list->rows().size() == 65; }));
  // With no filter typed the name key is left out altogether, not sent empty.
  EXPECT_EQ(server.lastRequest().body, QByteArray(R"({"page":2,"per_page":45})"));
  // Rows count from 0 and the first page ends at 44, so row 50 came with page 2.
  tick(list->rows().at(50));
  click(list->selectButton());
  ASSERT_EQ(handed.size(), 1u);
  QStringList names;
  for (const Client& client : handed[0]) names.append(client.name);
  // One call hands over the whole choice, with the clients of both pages in list order.
  EXPECT_EQ(names,
            (QStringList{list->provider().items().at(1).name, list->provider().items().at(3).name,
                         list->provider().items().at(50).name}));
  EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));

  // A fresh picker: two ticks, then a new search drops them.
  dialog = ClientListWidget::pickMany(
      &window, deps(), [&](const QList<Client>& chosen) { handed.push_back(chosen); });
  list = pickerIn(dialog);
  ASSERT_NE(list, nullptr);
  // A new picker starts without the choice made in the one before it.
  EXPECT_FALSE(list->rows().at(1)->isChecked());
  tick(list->rows().at(0));
  tick(list->rows().at(2));
  search(list, QStringLiteral("cliente"));
  // Confirming with nothing ticked still calls back, with an empty list, so the receiver must cope
  // with that.
  click(list->selectButton());
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_TRUE(handed[1].isEmpty());
}

TEST_F(ClientListTest, ADeleteTakesTheRowAtOnceAndARefusalOrALostCallPutsItBack) {
  ClientListWidget* list = openScreen();
  const QStringList before = rowNames(*list);
  ASSERT_EQ(before.at(1), QStringLiteral("Bruno Lima"));
  // Copied because the row disappears during the test, while its path is needed until the end.
  const QString bruno = list->rows().at(1)->client().uuid;
  const QString path = QStringLiteral("clients/") + bruno;

  // Gone before the server answers; an answer that never comes (504 from
  // the gateway) puts it back.
  server.setFault(QStringLiteral("DELETE ") + path, standin::StandinFault::hang().once());
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  clickAction(list->rows().at(1), QStringLiteral("delete"));
  // Once the server holds the request, the confirmation has been answered and the delete is really
  // under way.
  ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
  EXPECT_EQ(rowNames(*list).size(), 4);
  EXPECT_FALSE(rowNames(*list).contains(QStringLiteral("Bruno Lima")));
  server.releaseHung();
  // The whole list is compared, so Bruno must come back in his old position, not at the end.
  ASSERT_TRUE(waitUntil([&] { return rowNames(*list) == before; }));
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);

  struct Failure {
    const char* name;
    standin::StandinFault fault;
  };
  const Failure failures[] = {
      {"refused",
       standin::StandinFault::error(
           422, QJsonObject{{"code", 422},
                            {"message", "Cliente com pedidos"},
                            {"data", QJsonObject{{"errors", QJsonArray{"Cliente com pedidos"}}}}})},
      {"server error",
       standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Erro"}})},
  };
  // Each round needs Bruno back in row 1, since the next one deletes by that index. Alerts are
  // cleared so that the wait counts only this round's failure.
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    feedback.errorAlerts.clear();
    server.setFault(QStringLiteral("DELETE ") + path, f.fault.once());
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    clickAction(list->rows().at(1), QStringLiteral("delete"));
    ASSERT_TRUE(waitUntil([&] { return feedback.errorAlerts.size() == 1; }));
    EXPECT_EQ(rowNames(*list), before);
  }
  // The newest alert is the confirmation, as the failures are kept in a list of their own.
  EXPECT_EQ(feedback.alerts.back().message, QStringLiteral("confirmarExclusaoCliente"));
  EXPECT_EQ(feedback.alerts.back().options.titleOk, QStringLiteral("excluir"));

  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  clickAction(list->rows().at(1), QStringLiteral("delete"));
  // Four requests on this path: the held one, the two refused ones and this one, which has no
  // fault and succeeds.
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(path) == 4; }));
  ASSERT_TRUE(waitUntil([&] { return loaded(*list); }));
  // Gives a mistaken restore time to show before the row is declared gone.
  QTest::qWait(50);
  EXPECT_FALSE(rowNames(*list).contains(QStringLiteral("Bruno Lima")));
  EXPECT_EQ(server.lastRequest().method, QByteArray("DELETE"));
}

// The row actions and the credit badge have separate expectations, so a failure tells which of the
// two was wrong.
struct RightsCase {
  const char* name;
  qint64 user;
  bool actions;
  bool creditBadge;
};

TEST_F(ClientListTest, OwnerAndAdminSeeTheRowActionsAndTheCreditBadgeTheWaiterOnlyTheRows) {
  // Carla: credit allowed, two orders on credit unpaid; a client with
  // nothing but a name and no orders accepted.
  QJsonObject carla = server.store().row(QStringLiteral("clients"), 3);
  carla.insert(QStringLiteral("unpaid_credit_orders_count"), 2);
  carla.insert(QStringLiteral("email"), QStringLiteral("carla@exemplo.com"));
  // Both clients must be in the store before a screen opens, because the rows come from what the
  // server answers then.
  server.store().replaceRow(QStringLiteral("clients"), carla);
  QJsonObject bare = server.store().row(QStringLiteral("clients"), 4);
  bare.insert(QStringLiteral("phone"), QString());
  bare.insert(QStringLiteral("accept_order"), false);
  server.store().replaceRow(QStringLiteral("clients"), bare);

  const RightsCase cases[] = {
      {"owner", 1, true, true}, {"admin", 2, true, true}, {"waiter", 3, false, false}};
  for (const RightsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Signing in comes before opening the screen, so that the rows are built for this user.
    signInAs(c.user);
    feedback.routes.clear();
    ClientListWidget* list = openScreen();
    ASSERT_EQ(list->rows().size(), 5);
    // Adding a client is open to the waiter too; only the actions on a row are held back.
    ASSERT_NE(list->body()->addButton(), nullptr);
    const ClientCardList* carlaRow = list->rows().at(2);
    const ClientCardList* diegoRow = list->rows().at(3);
    EXPECT_EQ(carlaRow->chipTexts(), (QStringList{QStringLiteral("(11) 95555-0003"),
                                                  QStringLiteral("carla@exemplo.com")}));
    // The count of unpaid orders shows for everyone. The credit badge comes before it and only for
    // owner and admin, so the waiter sees one badge and the others two.
    QStringList badges{QStringLiteral("2 ") + QStringLiteral("pedidos_pendentes")};
    if (c.creditBadge) badges.prepend(QStringLiteral("permitir_fiado"));
    EXPECT_EQ(carlaRow->badgeTexts(), badges);
    // Without a phone or an e-mail the row has no chips at all, not empty ones.
    EXPECT_EQ(diegoRow->chipTexts(), QStringList());
    EXPECT_EQ(diegoRow->badgeTexts(), QStringList{QStringLiteral("naoAceitaPedido")});
    EXPECT_EQ(list->rows().at(0)->badgeTexts(), QStringList());
    for (const char* action : {"view_prepaid", "addresses", "update", "delete"}) {
      EXPECT_EQ(!carlaRow->actionRect(QString::fromLatin1(action)).isEmpty(), c.actions) << action;
    }
    // The credit action needs both the right and a client with credit: Carla has it for owner and
    // admin, while Ana's row lacks it for every user.
    EXPECT_EQ(!carlaRow->actionRect(QStringLiteral("view_credit")).isEmpty(), c.creditBadge);
    EXPECT_TRUE(list->rows().at(0)->actionRect(QStringLiteral("view_credit")).isEmpty());
    // The card opens the profile for everyone.
    click(list->rows().at(0));
    ASSERT_TRUE(waitUntil([&] { return !feedback.routes.empty(); }));
    EXPECT_EQ(feedback.routes.back().name, QStringLiteral("clients/profile"));
    EXPECT_EQ(feedback.routes.back().arguments.toMap().value("clientUuid").toString(),
              list->rows().at(0)->client().uuid);
    // One picture is enough, so only the owner's round takes it.
    if (c.user == 1) {
      if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        screen->grab().save(out + QStringLiteral("/client_list.png"));
      }
    }
  }
}

TEST_F(ClientListTest, EditingARowReplacesItInPlaceAndAnEmptyPageOffersToAdd) {
  ClientListWidget* list = openScreen();
  clickAction(list->rows().at(2), QStringLiteral("update"));
  zunaro::ClientRegisterWidget* form = nullptr;
  ASSERT_TRUE(
      waitUntil([&] { return (form = screen->findChild<zunaro::ClientRegisterWidget*>()); }));
  EXPECT_EQ(form->nameField()->lineEdit()->text(), QStringLiteral("Carla Mendes"));
  // Selecting the old name first makes the typing replace it instead of adding to it.
  form->nameField()->lineEdit()->selectAll();
  QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Carla M. Souza"));
  click(form->saveButton());
  // value() gives an empty name if the row is missing for a moment, where at() would fail on the
  // index.
  ASSERT_TRUE(
      waitUntil([&] { return rowNames(*list).value(2) == QStringLiteral("Carla M. Souza"); }));
  // Five rows and a single update request: the edit neither added a second row nor was sent twice.
  EXPECT_EQ(rowNames(*list).size(), 5);
  EXPECT_EQ(
      server.requests(QStringLiteral("clients/update/") + list->rows().at(2)->client().uuid).size(),
      1);

  search(list, QStringLiteral("ninguem"));
  EXPECT_EQ(list->body()->stack()->currentWidget(), list->body()->emptyPage());
  EXPECT_EQ(list->body()->emptyPage()->messageLabel()->text(),
            QStringLiteral("nenhumRegistroEncontradoAdicionarNovo"));

  // A failed first page is the error page; its retry searches again.
  server.setFault(QStringLiteral("POST clients/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  search(list, QString());
  EXPECT_EQ(list->body()->stack()->currentWidget(), list->body()->errorPage());
  click(list->body()->errorPage()->button());
  // The retry repeats the search with the filter still empty, hence all five clients.
  ASSERT_TRUE(waitUntil([list] { return list->rows().size() == 5; }));
}

TEST_F(ClientListTest, TabReachesTheRowAndItsActionsAndTheKeysRunThem) {
  ClientListWidget* list = openScreen();
  screen->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  // Sends each key to the current focus, so a wrong stop shows in the next check.
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };
  const auto at = [] { return QApplication::focusWidget(); };
  list->phoneField()->setFocus(Qt::OtherFocusReason);
  // "buscar" and "exportar" come first.
  for (int i = 0; i < 5 && at() != list->rows().first(); ++i) press(Qt::Key_Tab);
  ClientCardList* ana = list->rows().first();
  ASSERT_EQ(at(), ana);
  // Target 0 is the card itself; its buttons count from 1 in the order shown.
  EXPECT_EQ(ana->focusedTarget(), 0);
  // The card, then its buttons in the order shown; then the next card.
  const QStringList shown = ana->actions();
  EXPECT_EQ(shown, (QStringList{"view_prepaid", "addresses", "update", "delete"}));
  // The row keeps the focus as a widget while its inner target moves on, so both are checked at
  // every step.
  for (int i = 0; i < shown.size(); ++i) {
    press(Qt::Key_Tab);
    ASSERT_EQ(at(), ana);
    EXPECT_EQ(ana->focusedTarget(), i + 1) << shown.at(i).toStdString();
  }
  press(Qt::Key_Tab);
  EXPECT_EQ(at(), list->rows().at(1));
  // From the second card, one step back lands on the first row's last button, target 4, and the
  // next on target 3.
  press(Qt::Key_Tab, Qt::ShiftModifier);
  press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(at(), ana);
  ASSERT_EQ(ana->focusedTarget(), 3);  // "update"

  press(Qt::Key_Return);
  zunaro::ClientRegisterWidget* form = nullptr;
  ASSERT_TRUE(
      waitUntil([&] { return (form = screen->findChild<zunaro::ClientRegisterWidget*>()); }));
  EXPECT_EQ(form->nameField()->lineEdit()->text(), QStringLiteral("Ana Souza"));
  // Closed so that the screen can become the active window again for the Space check.
  form->window()->close();

  // Space on the card opens the client's profile.
  screen->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  feedback.routes.clear();
  // Puts the focus back on the card explicitly: the last target used was the edit button, where
  // Space would mean something else.
  ana->focusTarget(0, Qt::TabFocusReason);
  QTest::keyClick(ana, Qt::Key_Space);
  ASSERT_TRUE(waitUntil([&] { return !feedback.routes.empty(); }));
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("clients/profile"));
  EXPECT_EQ(feedback.routes.back().arguments.toMap().value("clientUuid").toString(),
            ana->client().uuid);
}

TEST_F(ClientListTest, TheRowsTipsNameTheButtonsAndAWholeNameCutShort) {
  // 252 characters, far more than the row can show, so the name has to be cut.
  const QString longName = QStringLiteral("Ana Beatriz ") + QStringLiteral("Souza ").repeated(40);
  QJsonObject ana = server.store().row(QStringLiteral("clients"), 1);
  ana.insert(QStringLiteral("name"), longName);
  server.store().replaceRow(QStringLiteral("clients"), ana);
  ClientListWidget* list = openScreen();
  ClientCardList* row = list->rows().first();
  ASSERT_EQ(row->client().name, longName);
  struct Tip {
    const char* name;
    QPoint at;
    QString text;
  };
  // The first button marks where the name's line must end, so a point 30 pixels to its left still
  // lies on that line.
  const QRect first = row->actionRect(QStringLiteral("view_prepaid"));
  const Tip tips[] = {
      {"the end of the name's line", QPoint(first.left() - 30, 16), longName},
      {"the prepaid button", first.center(), QStringLiteral("ver_pre_pago")},
      {"the edit button", row->actionRect(QStringLiteral("update")).center(),
       QStringLiteral("alterar")},
  };
  for (const Tip& tip : tips) {
    SCOPED_TRACE(tip.name);
    // Sends the tooltip event straight to the row, without waiting for a pointer to rest there. It
    // takes the position both within the row and on the screen.
    QHelpEvent help(QEvent::ToolTip, tip.at, row->mapToGlobal(tip.at));
    QApplication::sendEvent(row, &help);
    EXPECT_EQ(QToolTip::text(), tip.text);
  }
  // The tooltip is shared by the whole application, so it is hidden here and does not reach the
  // next test.
  QToolTip::hideText();
}

// Reads the saved file through the external xlsx2csv program, which must be installed where the
// tests run. If it cannot start or takes over 20 seconds, the one line returned says so and shows
// up in the failed check. Blank lines are dropped.
QStringList workbookLines(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("xlsx2csv"), {path});
  if (!process.waitForFinished(20000)) return {QStringLiteral("xlsx2csv did not finish")};
  return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(ClientListTest, ExportLooksAsEveryListsExport) {
  ClientListWidget* list = openScreen();
  testing_support::expectExportLook(list->exportButton());
}

TEST_F(ClientListTest, TheExportSavesTheFilteredClientsAsAWorkbookAndNothingElse) {
  ClientListWidget* list = openScreen();
  // The fields as they are on screen, not the last search.
  QTest::keyClicks(list->nameField(), QStringLiteral(" li "));
  const QString target = dir.filePath(QStringLiteral("clientes.xlsx"));
  saveDialog.answer = target;
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  click(list->exportButton());
  // The file on disk is the last step of the export, so its presence means that request and save
  // dialog are both behind.
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(target); }));
  EXPECT_EQ(feedback.alerts.at(0).options.title, QStringLiteral("Salvar relatório"));
  EXPECT_EQ(feedback.alerts.at(0).message,
            QStringLiteral("\n\nSerá exportado um relatório de acordo com os filtros aplicados em "
                           "tela, deseja continuar?\n\n"));
  // The export asks for no page, so the server returns every match in one file.
  EXPECT_EQ(server.lastRequest().body, QByteArray(R"({"export":true,"name":"li"})"));
  ASSERT_EQ(saveDialog.asked.size(), 1u);
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^clientes_\\d\\d_\\d\\d_\\d{6}_\\d\\d_\\d\\d\\.xlsx$"))
          .match(saveDialog.asked[0].suggestedName)
          .hasMatch())
      << saveDialog.asked[0].suggestedName.toStdString();
  const QStringList lines = workbookLines(target);
  // A header and the two names containing "li": Bruno Lima and Elisa Prado.
  ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
  EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Nome,Telefone")));
  // The workbook joins dial code and digits into one number, without the layout used on screen.
  EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Bruno Lima,+5521912345678")));
  EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Elisa Prado,")));
  // Waits for the export to finish, so that the next click does not fall into a busy list.
  ASSERT_TRUE(waitUntil([list] { return loaded(*list); }));

  struct Refusal {
    const char* name;
    // A function and not a value, because each one-time fault may be set only when its own round
    // begins.
    std::function<void()> arrange;
    QString alert;
  };
  // A message from the server is shown as it came. A page that is not JSON and a success without
  // content both fall back to the general failure text.
  const Refusal refusals[] = {
      {"a refusal with its message",
       [this] { clients().setExportRefusal(QStringLiteral("Sem permissão para exportar")); },
       QStringLiteral("Sem permissão para exportar")},
      {"an HTML error page",
       [this] {
         server.setFault(
             QStringLiteral("POST clients/list"),
             standin::StandinFault::error(500, "<html><body>Bad gateway</body></html>", "text/html")
                 .once());
       },
       QStringLiteral("falha_ao_executar_operacao")},
      {"an empty success",
       [this] {
         server.setFault(
             QStringLiteral("POST clients/list"),
             standin::StandinFault::error(200, QByteArray(), "application/octet-stream").once());
       },
       QStringLiteral("falha_ao_executar_operacao")},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    r.arrange();
    feedback.alerts.clear();
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    click(list->exportButton());
    // Two alerts: the confirmation, then the error. Clearing them first is what makes the count
    // hold in each round.
    ASSERT_TRUE(waitUntil([&] { return feedback.alerts.size() == 2; }));
    EXPECT_EQ(feedback.alerts.at(1).message, r.alert);
    // The one entry is from the good export above, so no refused answer reached the save dialog.
    EXPECT_EQ(saveDialog.asked.size(), 1u);  // nothing more was offered for saving
    // This refusal stays on until it is taken back, unlike the one-time faults, and would
    // otherwise spoil the next round.
    clients().setExportRefusal(std::nullopt);
    ASSERT_TRUE(waitUntil([list] { return loaded(*list); }));
  }
}

}  // namespace
}  // namespace clients_test
