// The employee list: menus by who is signed in, paging, status changes,
// delete and the ownership transfer, against the stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include "employee_list_fixture.h"
#include "provider/modal_transfer_ownership_widget_provider.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/users/employee_look.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/list_photos.h"
#include "widgets/users/modal_transfer_ownership_widget.h"

namespace users_test {
namespace {

using testing_support::waitUntil;

// menuOf gives this same empty list for a row without an options button and for an id that is not
// in the list at all. A match here does not prove that the row exists, so a test that needs the
// row must check it separately.
const QStringList kNoMenu;
// The entries are the actions' object names, not their visible labels, so translating a label
// leaves these lists valid. QStringList compares position by position, so a menu with the right
// entries in another order fails too.
const QStringList kAdminRowOfOwner{"update", "inactivate", "transfer", "delete"};
const QStringList kActiveRow{"update", "inactivate", "delete"};
const QStringList kInactiveRow{"update", "activate", "delete"};
const QStringList kOddStatusRow{"update", "delete"};

// Demo company: 1 owner, 2 admin, 3 waiter, 4 staff, then generated rows
// from 8 on: 8 admin, 9..12 waiters, 14 an inactive waiter.
struct MenuCase {
  const char* name;
  qint64 id;
  QStringList menu;
};

// Each test starts from its own fixture. Sign-in must come before openList, because the screen
// takes the session from auth and starts loading page 1 as it opens.
class EmployeeListTest : public EmployeeListFixture {};

TEST_F(EmployeeListTest, OwnerSeesThePartsRowRules) {
  // A status that is neither 1 nor 2.
  QJsonObject odd = server.store().row(QStringLiteral("users"), 15);
  odd.insert(QStringLiteral("status"), 7);
  // The row has to be replaced before signing in, so that the first page the list loads already
  // carries the odd status.
  server.store().replaceRow(QStringLiteral("users"), odd);
  signInAsOwner();
  openList();
  ASSERT_FALSE(server.requests(QStringLiteral("users/employee/list")).isEmpty());
  // The body is compared as text, so key order and the absence of spaces count as well as the
  // values.
  EXPECT_EQ(server.requests(QStringLiteral("users/employee/list")).last().body,
            R"({"page":1,"per_page":45})");
  // Page 1 comes back full, which leaves a second page to fetch. The scrolling test reaches 60
  // rows, 45 from here and 15 more.
  ASSERT_EQ(list->rows().size(), 45);
  const MenuCase cases[] = {
      {"own row", 1, kNoMenu},        {"admin row", 2, kAdminRowOfOwner},
      {"waiter row", 3, kActiveRow},  {"staff row", 4, kNoMenu},
      {"inactive", 14, kInactiveRow}, {"status 7", 15, kOddStatusRow},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed because the kNoMenu cases would also pass for a missing row.
    ASSERT_NE(row(c.id), nullptr);
    EXPECT_EQ(menuOf(c.id), c.menu);
  }
  // "voce" only on the own row; the status chip and dot by status.
  EXPECT_TRUE(row(1)->showsMeBadge());
  EXPECT_FALSE(row(2)->showsMeBadge());
  EXPECT_EQ(row(3)->statusText(), QStringLiteral("Ativo"));
  EXPECT_EQ(row(15)->statusText(), QStringLiteral("Inativo"));
  EXPECT_EQ(row(2)->typeText(), QStringLiteral("Administrador"));
  // grab() paints the row into an image measured in device pixels, while dotCentre() is in widget
  // coordinates, hence the multiplication by the ratio. At a ratio of 2, a dot at (10, 20) is read
  // at (20, 40).
  const QImage inactive = row(15)->grab().toImage();
  const QPoint dot = row(15)->dotCentre() * inactive.devicePixelRatio();
  // The mask drops the alpha byte, so only red, green and blue are compared.
  EXPECT_EQ(inactive.pixelColor(dot).rgb() & 0xFFFFFF,
            zunaro::employee_look::kInactiveColor & 0xFFFFFF);
  const QImage active = row(3)->grab().toImage();
  // The point worked out from row 15 is used again for row 3, which holds as long as both rows put
  // the dot in the same place at the same pixel ratio.
  EXPECT_EQ(active.pixelColor(dot).rgb() & 0xFFFFFF,
            zunaro::employee_look::kActiveColor & 0xFFFFFF);
  savePicture(list, QStringLiteral("employee_list"));
}

TEST_F(EmployeeListTest, AdminIsNeverOfferedTheTransfer) {
  signInAsAdmin();
  openList();
  // The signed-in admin is row 2 here, so row 8 stands for another admin. It gets the same menu as
  // a waiter, while the owner's row gets none.
  const MenuCase cases[] = {
      {"own row", 2, kNoMenu},
      {"other admin", 8, kActiveRow},
      {"waiter", 3, kActiveRow},
      {"owner", 1, kNoMenu},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(menuOf(c.id), c.menu);
  }
}

TEST_F(EmployeeListTest, RegistrarWaiterGetsNoMenuOnAdminRows) {
  // The permission is written to the store before the sign-in, so the session starts with it.
  // Without that order the waiter would be tested with the old permissions.
  signInAsRegistrarWaiter();
  openList();
  EXPECT_EQ(menuOf(2), kNoMenu);
  EXPECT_EQ(menuOf(8), kNoMenu);
  EXPECT_EQ(menuOf(9), kActiveRow);
  EXPECT_EQ(menuOf(3), kNoMenu);  // own row
}

TEST_F(EmployeeListTest, ScrollingToTheEndLoadsPageTwo) {
  signInAsOwner();
  openList();
  window.resize(1100, 700);
  QScrollArea* scroll = list->body()->scrollArea();
  // The scroll range exists only after the smaller window has been laid out. With a maximum of 0,
  // setting the bar to its maximum would change nothing and no scrolling would take place.
  ASSERT_TRUE(waitUntil([scroll] { return scroll->verticalScrollBar()->maximum() > 0; }));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  ASSERT_TRUE(waitUntil([this] { return list->rows().size() == 60; }));
  EXPECT_EQ(server.requests(QStringLiteral("users/employee/list")).last().body,
            R"({"page":2,"per_page":45})");
  // Every employee can be reached: the last one has its menu.
  EXPECT_FALSE(menuOf(list->rows().last()->user().id).isEmpty());
}

TEST_F(EmployeeListTest, TabWalksTheOptionsButtonsAndTheKeysChooseFromTheMenu) {
  signInAsOwner();
  openList();
  window.activateWindow();
  // A widget reports hasFocus() only inside the active window, so every focus check below depends
  // on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // From the admin's row: the own row (1) and the staff row (4) have no
  // button, so Tab goes 2 → 3 → the next row with one, and back.
  row(2)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(row(2)->hasFocus());
  // Keys go to whichever widget has the focus, since each Tab moves it to another row.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(row(3)->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  auto* next = qobject_cast<zunaro::EmployeeCardList*>(QApplication::focusWidget());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->user().id, 8);
  // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so a plain Key_Tab with Shift
  // would not imitate the real key.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(row(3)->hasFocus());
  // Enter opens the waiter's menu; Down twice and Enter choose "inativar".
  QTest::keyClick(row(3), Qt::Key_Return);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  // In the order of kActiveRow, the first Down lands on "update" and the second on "inactivate". A
  // new entry ahead of it would change the number of presses needed.
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  // Status 2 is inactive. The wait reads the server's store rather than the row, so it proves that
  // the change was carried through.
  ASSERT_TRUE(waitUntil([this] { return storedStatus(3) == 2; }));
  EXPECT_EQ(server.requests(QStringLiteral("users/employee/inactive/3")).size(), 1);
}

// Rows put in among the others keep the Tab order of the list: a new
// employee at the top, and a row made again after the form saved it.
TEST_F(EmployeeListTest, RowsPutInAmongTheOthersKeepTheListsTabOrder) {
  signInAsOwner();
  openList();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  zunaro::User added;
  added.id = 900;
  added.name = QStringLiteral("Nova Pessoa");
  added.email = QStringLiteral("nova@zunaro.test");
  added.type = QStringLiteral("waiter");
  added.status = 1;
  // The same call covers both cases. Id 900 is not in the list, so a row comes in at the top; id 3
  // is, so its row is replaced where it stands. Neither goes through the server, whose store stays
  // as it was.
  list->provider().onSaved(added);
  ASSERT_TRUE(waitUntil([this] { return row(900) != nullptr; }));
  EXPECT_EQ(list->rows().first()->user().id, 900);
  // The waiter saved from the form: the row is made again in its place.
  zunaro::User changed = row(3)->user();
  changed.name = QStringLiteral("Carla Renomeada");
  list->provider().onSaved(changed);
  ASSERT_TRUE(
      waitUntil([this] { return row(3)->user().name == QStringLiteral("Carla Renomeada"); }));
  // Lets pending events run, so the Tab order is walked over rows that have settled.
  QCoreApplication::processEvents();
  // The list now begins 900, 1, 2, 3, 4, 8. Rows 1 and 4 have no button and are skipped, so Tab
  // goes from 900 to 2 and from 3 to 8.
  const struct {
    const char* name;
    qint64 from;
    qint64 to;
  } cases[] = {{"from the new top row", 900, 2}, {"to the remade row", 2, 3}, {"past it", 3, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case places the focus itself and does not depend on where the case before it ended.
    row(c.from)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row(c.from)->hasFocus());
    QTest::keyClick(row(c.from), Qt::Key_Tab);
    auto* focused = qobject_cast<zunaro::EmployeeCardList*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(focused->user().id, c.to);
  }
}

TEST_F(EmployeeListTest, TheEmailBecomesSelectableTextUnderThePointer) {
  signInAsOwner();
  openList();
  zunaro::EmployeeCardList* card = row(3);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->emailLabel(), nullptr);
  // Over the photo first (nothing comes), then onto the e-mail.
  QTest::mouseMove(card, card->photoRect().center());
  EXPECT_EQ(card->emailLabel(), nullptr);
  QTest::mouseMove(card, card->emailRect().center());
  ASSERT_TRUE(waitUntil([card] { return card->emailLabel() != nullptr; }));
  QLabel* email = card->emailLabel();
  EXPECT_EQ(email->text(), card->user().email);
  EXPECT_TRUE(email->textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_TRUE(email->isVisible());
  // The label must cover exactly the area of the e-mail, or the text would appear to jump when the
  // pointer arrives.
  EXPECT_EQ(email->geometry(), card->emailRect());
}

// The thumbnail shows through the shared photo tile (which enlarges the
// full photo); a blank one leaves the painted person.
TEST(EmployeeRowPhoto, TheThumbnailTakesTheTileAndABlankOneLeavesThePerson) {
  // A thumbnail alone is enough for the tile, but a full photo with a blank thumbnail is not: the
  // thumbnail decides.
  const struct {
    const char* name;
    std::optional<QString> thumb;
    std::optional<QString> photo;
    bool shown;
  } cases[] = {
      {"thumb and photo", QStringLiteral("http://127.0.0.1:1/t.png"),
       QStringLiteral("http://127.0.0.1:1/p.png"), true},
      {"thumb only", QStringLiteral("http://127.0.0.1:1/t.png"), std::nullopt, true},
      {"blank thumb", QStringLiteral("  "), QStringLiteral("http://127.0.0.1:1/p.png"), false},
      {"none", std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::User user;
    user.id = 70;
    user.name = QStringLiteral("Rosa");
    user.status = 1;
    user.photoThumb = c.thumb;
    user.photo = c.photo;
    zunaro::EmployeeCardList row(user, false, {QStringLiteral("update")});
    auto* photo = row.findChild<zunaro::ListPhotos*>(QStringLiteral("employeePhoto"));
    // The tile is looked up by object name, and its absence is as much a result as its presence.
    // Rows without one have no options to read, so those cases stop after this check.
    ASSERT_EQ(photo != nullptr, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(photo->options().url, *c.thumb);
    // Both sides may be empty: in the "thumb only" case the tile must carry no full photo.
    EXPECT_EQ(photo->options().fullUrl, c.photo);
    EXPECT_TRUE(row.photoRect().contains(photo->geometry()));
  }
}

TEST_F(EmployeeListTest, RefusedStatusChangeIsUndoneWithItsToast) {
  signInAsOwner();
  openList();
  // The fault must be in place before the click and is used up by one request, so only this change
  // is refused.
  server.setFault("POST users/employee/inactive/3",
                  standin::StandinFault::error(422, QJsonObject{{"code", 422}}).once());
  choose(3, "inactivate");
  // At once, before the reply.
  EXPECT_EQ(row(3)->user().status, 2);
  EXPECT_EQ(menuOf(3), kInactiveRow);
  ASSERT_TRUE(waitUntil([this] { return !feedback.toasts.empty(); }));
  EXPECT_EQ(feedback.toasts.back().message,
            zunaro::Translations::tr(QStringLiteral("erro_atualizar_status")));
  // Read without a further wait, so the old status has to be back by the time the toast is
  // recorded.
  EXPECT_EQ(row(3)->user().status, 1);
  EXPECT_EQ(storedStatus(3), 1);
}

TEST_F(EmployeeListTest, ActivatingGoesThroughWithoutAToast) {
  signInAsOwner();
  openList();
  choose(14, "activate");
  EXPECT_EQ(row(14)->user().status, 1);
  ASSERT_TRUE(waitUntil([this] { return storedStatus(14) == 1; }));
  // The absence of a toast cannot be waited for, so this leaves a late one some time to arrive
  // before the check.
  QTest::qWait(50);
  EXPECT_TRUE(feedback.toasts.empty());
  ASSERT_EQ(server.requests(QStringLiteral("users/employee/active/14")).size(), 1);
  // The path alone carries the id and the new status, so the body stays empty.
  EXPECT_TRUE(server.requests(QStringLiteral("users/employee/active/14")).last().body.isEmpty());
}

TEST_F(EmployeeListTest, DeleteAsksFirstThenRemovesTheRow) {
  signInAsOwner();
  openList();
  // The answers are used up in order: the first delete is cancelled, the second confirmed.
  feedback.alertAnswers = {zunaro::AlertAnswer::Cancelled, zunaro::AlertAnswer::Confirmed};
  choose(9, "delete");
  ASSERT_TRUE(waitUntil([this] { return feedback.alerts.size() == 1; }));
  EXPECT_TRUE(feedback.alerts.front().message.contains(row(9)->user().name));
  EXPECT_EQ(feedback.alerts.front().options.title, QStringLiteral("Excluir"));
  EXPECT_NE(row(9), nullptr);
  EXPECT_TRUE(server.requests(QStringLiteral("users/employee/9")).isEmpty());
  choose(9, "delete");
  ASSERT_TRUE(waitUntil([this] { return row(9) == nullptr; }));
  // Checked as soon as the row is gone, so the row may leave the list only after the server has
  // deleted the employee.
  EXPECT_TRUE(server.store().row(QStringLiteral("users"), 9).isEmpty());
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Sucesso"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::ok);
}

class EmployeeTransferTest : public EmployeeListFixture {
 protected:
  // Goes through the admin row's menu, since only the owner is offered the transfer there. The
  // checks are EXPECT because gtest's ASSERT macros need a function returning void; a missing
  // dialog gives null, which callers must test.
  zunaro::ModalTransferOwnershipWidget* openTransfer() {
    signInAsOwner();
    openList();
    choose(2, "transfer");
    QDialog* dialog = shownDialog(QStringLiteral("transferOwnership"));
    EXPECT_NE(dialog, nullptr);
    return dialog ? dialog->findChild<zunaro::ModalTransferOwnershipWidget*>() : nullptr;
  }
  // Clears the field first, so a second attempt in the same dialog does not add to the earlier
  // text.
  void typeAndConfirm(zunaro::ModalTransferOwnershipWidget* widget, const QString& text) {
    QLineEdit* field = widget->passwordInput()->lineEdit();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::mouseClick(widget->confirmButton(), Qt::LeftButton, {},
                      widget->confirmButton()->rect().center());
  }
};

TEST_F(EmployeeTransferTest, BlankPasswordIsRefusedHereAndTheTypedOneSentAsItIs) {
  zunaro::ModalTransferOwnershipWidget* widget = openTransfer();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->findChild<QLabel*>(QStringLiteral("transferQuestion"))
                  ->text()
                  .contains(QStringLiteral("Bruno Gerente")));
  // Counted before the attempt, so the check afterwards shows that the blank password caused no
  // request.
  const int sent = int(server.requests(QStringLiteral("users/transfer-ownership/2")).size());
  typeAndConfirm(widget, QStringLiteral("    "));
  EXPECT_EQ(widget->provider()->password().error, QStringLiteral("Senha inválida"));
  EXPECT_EQ(server.requests(QStringLiteral("users/transfer-ownership/2")).size(), sent);

  // Five characters with blanks around: sent exactly, refused by the server
  // under the field, the dialog stays.
  typeAndConfirm(widget, QStringLiteral("  ab12c  "));
  ASSERT_TRUE(waitUntil([widget] { return widget->provider()->httpError().has_value(); }));
  EXPECT_EQ(server.requests(QStringLiteral("users/transfer-ownership/2")).last().body,
            R"({"password":"  ab12c  "})");
  // The server's refusal is held in httpError, apart from the field's own validation error, which
  // must stay empty here.
  EXPECT_FALSE(widget->provider()->password().error.has_value());
  EXPECT_EQ(widget->httpErrorLabel()->text(), QStringLiteral("Senha incorreta"));
  EXPECT_NE(shownDialog(QStringLiteral("transferOwnership")), nullptr);
}

TEST_F(EmployeeTransferTest, SuccessReplacesBothRowsClosesAndReloadsTheSession) {
  zunaro::ModalTransferOwnershipWidget* widget = openTransfer();
  ASSERT_NE(widget, nullptr);
  typeAndConfirm(widget, QStringLiteral("Dono123"));
  ASSERT_TRUE(
      waitUntil([this] { return shownDialog(QStringLiteral("transferOwnership")) == nullptr; }));
  ASSERT_TRUE(waitUntil([this] { return auth->user().type == QLatin1String("admin"); }));
  // Each row is tested for null first, because the list may be without it while it is being
  // replaced or reloaded.
  ASSERT_TRUE(waitUntil([this] {
    return row(2) && row(2)->user().type == QLatin1String("owner") && row(1) &&
           row(1)->user().type == QLatin1String("admin");
  }));
  // The former owner is now an admin: no transfer any more.
  ASSERT_TRUE(
      waitUntil([this] { return !list->provider().isLoading() && menuOf(8) == kActiveRow; }));
  // Row 2 now belongs to the owner, whose row offers no menu to an admin.
  EXPECT_TRUE(menuOf(2).isEmpty());
}

TEST_F(EmployeeTransferTest, SuccessWithoutTheOwnersStillClosesReloadsAndUpdatesTheSession) {
  // Set before the dialog opens, so the flag is already in force when the transfer is sent.
  server.store().set(QStringLiteral("transfer_without_owners"), true);
  zunaro::ModalTransferOwnershipWidget* widget = openTransfer();
  ASSERT_NE(widget, nullptr);
  // Counted once the list is open, so only a load started after this point can satisfy the wait
  // below.
  const int lists = int(server.requests(QStringLiteral("users/employee/list")).size());
  typeAndConfirm(widget, QStringLiteral("Dono123"));
  ASSERT_TRUE(
      waitUntil([this] { return shownDialog(QStringLiteral("transferOwnership")) == nullptr; }));
  ASSERT_TRUE(waitUntil([this] { return auth->user().type == QLatin1String("admin"); }));
  ASSERT_TRUE(waitUntil([&] {
    return server.requests(QStringLiteral("users/employee/list")).size() > lists && row(2) &&
           row(2)->user().type == QLatin1String("owner");
  }));
  EXPECT_TRUE(feedback.toasts.empty());
}

}  // namespace
}  // namespace users_test
