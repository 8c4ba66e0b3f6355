// The employee picker in both modes and the employee filter, against the
// stand-in's sixty employees of the demo company (45 a page).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include "provider/employee_filter_widget_provider.h"
#include "provider/modal_employee_select_provider.h"
#include "translations/translations.h"
#include "users_fixture.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/users/employee_filter_widget.h"
#include "widgets/users/modal_employee_select.h"

namespace users_test {
namespace {

using testing_support::waitUntil;
using zunaro::EmployeeCardSelect;
using zunaro::ModalEmployeeSelect;
using zunaro::ModalEmployeeSelectProvider;
using zunaro::User;

// Expected labels are looked up by key instead of being spelled out, so the comparisons do not
// depend on the language in force.
QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Builds a user from an id and, where a test needs it, a name; the other fields keep their
// defaults. The name is read as UTF-8 because names such as "Carla Garçom" hold letters outside
// ASCII.
User userWithId(qint64 id, const char* name = "") {
  User user;
  user.id = id;
  user.name = QString::fromUtf8(name);
  return user;
}

// Order and duplicates are kept, so comparing the result with a literal list checks the order of
// an answer as well as who is in it.
QList<qint64> idsOf(const QList<User>& users) {
  QList<qint64> ids;
  for (const User& user : users) ids << user.id;
  return ids;
}

// Opens a picker on a shown host window and records what it hands back. The helpers click real
// widgets, so a test goes through the same signals as a person at the screen.
class EmployeePickerTest : public UsersFixture {
 protected:
  // The base fixture is set up before the sign-in that builds on it. User 1 signs in here and
  // openPicker passes the same 1 in its deps, which is why card 1 is the one expected to carry the
  // "meBadge".
  void SetUp() override {
    UsersFixture::SetUp();
    signInAs(1);
    host.resize(1100, 800);
    host.show();
  }

  // The picker in its dialog once page 1 has loaded.
  ModalEmployeeSelect* openPicker(const QString& mode, QList<User> preselected = {}) {
    zunaro::EmployeePickerDeps deps{api.get(), &feedback, 1};
    // The callback appends instead of overwriting, so a second call would show up as a second
    // entry in answers.
    dialog = ModalEmployeeSelect::pick(&host, deps, mode, std::move(preselected),
                                       [this](const QList<User>& users) { answers.append(users); });
    auto* picker = dialog->findChild<ModalEmployeeSelect*>();
    // Loading also ends when the request fails, so the wait serves the error and empty tests too.
    // EXPECT is used because the fatal ASSERT macros need a function returning void, and this one
    // returns the picker.
    EXPECT_TRUE(waitUntil([picker] { return !picker->provider()->isLoading(); }));
    return picker;
  }

  static void tap(QWidget* widget) {
    // A failed ASSERT leaves just this helper; the test that called it carries on.
    ASSERT_NE(widget, nullptr);
    // The click lands 20 pixels in from the right edge at half height: a card 400 wide and 60 high
    // is hit at (380, 30).
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() - 20, widget->height() / 2));
  }
  // A button of the picker's dialog: its title bar and its buttons stand
  // pinned on the dialog, around the picker's list.
  static void press(QWidget* root, const char* name) {
    // The search starts from the top-level window because the buttons are not children of the
    // picker itself. A wrong object name fails the ASSERT below, which prints the name.
    auto* button = root->window()->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // Cards are found by object name, "employee_9" for id 9. The result is null for a user without a
  // card, such as 9999 or somebody on a page not yet loaded.
  EmployeeCardSelect* card(ModalEmployeeSelect* picker, qint64 id) {
    return picker->findChild<EmployeeCardSelect*>(QStringLiteral("employee_%1").arg(id));
  }

  QWidget host;
  // A QPointer turns null when the dialog is deleted, so the tests can accept either a hidden or a
  // deleted dialog as closed without touching freed memory.
  QPointer<zunaro::KitDialog> dialog;
  // One entry per callback. An empty outer list means no answer came; an outer list holding one
  // empty list means the picker answered with nobody chosen.
  QList<QList<User>> answers;
};

TEST_F(EmployeePickerTest, MultipleChoiceCountsPreselectedIdsButHandsBackOnlyLoadedOnes) {
  // 2 is on page 1; 9999 is nobody the server sends.
  ModalEmployeeSelect* picker =
      openPicker(QStringLiteral("selectMultiItem"), {userWithId(2), userWithId(9999, "Ninguém")});
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(server.lastRequest().path, QStringLiteral("users/employee/list"));
  // Compared as raw bytes, so key order and spacing count too.
  EXPECT_EQ(server.lastRequest().body, R"({"page":1,"per_page":45})");
  ASSERT_EQ(picker->cards().size(), 45);
  EXPECT_TRUE(picker->countLabel()->isVisible());
  // Both preselected ids count although 9999 has no card: the total comes from the choice, not
  // from the ticked rows on screen.
  EXPECT_EQ(picker->countLabel()->text(), QStringLiteral("2 ") + tr("selecionados"));
  ASSERT_NE(card(picker, 2)->checkBox(), nullptr);
  EXPECT_TRUE(card(picker, 2)->checkBox()->isChecked());
  // The signed-in owner's card carries "voce", nobody else's does.
  EXPECT_NE(card(picker, 1)->findChild<QLabel*>(QStringLiteral("meBadge")), nullptr);
  EXPECT_EQ(card(picker, 2)->findChild<QLabel*>(QStringLiteral("meBadge")), nullptr);

  // Ticked 5 after 2: handed back in list order, without 9999.
  tap(card(picker, 9));
  // The choice is now 2, 9999 and 9, hence 3.
  EXPECT_EQ(picker->countLabel()->text(), QStringLiteral("3 ") + tr("selecionados"));
  press(picker, "confirmPicker");
  ASSERT_EQ(answers.size(), 1);
  // Three were counted but two come back, since an answer can hold just those users whose rows
  // were loaded.
  EXPECT_EQ(idsOf(answers.first()), (QList<qint64>{2, 9}));
  EXPECT_TRUE(waitUntil([this] { return dialog.isNull() || !dialog->isVisible(); }));
}

// With a partial choice the button selects the loaded rows; with the full set chosen it clears
// them. The test starts from {3, 9999} to show that the first press replaces the choice instead of
// adding to it.
TEST_F(EmployeePickerTest, SelectAllReplacesAPartialChoiceThenClearsEverything) {
  ModalEmployeeSelect* picker =
      openPicker(QStringLiteral("selectMultiItem"), {userWithId(3), userWithId(9999)});
  ASSERT_NE(picker, nullptr);
  zunaro::KitFlatButton* all = picker->selectAllButton();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->text(), tr("selecionar_todos"));
  press(picker, "selectAll");
  // Exactly the 45 loaded ids: the unloaded preselected one is gone.
  EXPECT_EQ(picker->provider()->selectedCount(), 45);
  EXPECT_FALSE(picker->provider()->isSelected(userWithId(9999)));
  EXPECT_EQ(all->text(), tr("desmarcar_todos"));
  EXPECT_EQ(picker->countLabel()->text(), QStringLiteral("45 ") + tr("selecionados"));
  press(picker, "selectAll");
  EXPECT_EQ(picker->provider()->selectedCount(), 0);
  EXPECT_FALSE(picker->countLabel()->isVisible());
  EXPECT_FALSE(card(picker, 3)->checkBox()->isChecked());
  press(picker, "confirmPicker");
  // Confirming an empty choice still calls back once, with an empty list, unlike closing or
  // cancelling.
  ASSERT_EQ(answers.size(), 1);
  EXPECT_TRUE(answers.first().isEmpty());
}

TEST_F(EmployeePickerTest, ScrollingToTheEndLoadsPageTwo) {
  ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectMultiItem"));
  ASSERT_NE(picker, nullptr);
  auto* scroll = picker->findChild<QScrollArea*>(QStringLiteral("pickerList"));
  ASSERT_NE(scroll, nullptr);
  // The scroll range appears when the layout has run, which can be after loading ends. While the
  // maximum is 0, setValue would leave the value unchanged, no signal would be emitted and page 2
  // would not be asked for.
  ASSERT_TRUE(waitUntil([scroll] { return scroll->verticalScrollBar()->maximum() > 0; }));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  // 45 rows from page 1 and the remaining 15 of the sixty from page 2.
  ASSERT_TRUE(waitUntil([picker] { return picker->cards().size() == 60; }));
  EXPECT_EQ(server.lastRequest().body, R"({"page":2,"per_page":45})");
  // The first cards stayed where they were.
  EXPECT_EQ(picker->cards().first()->user().id, 1);
}

TEST_F(EmployeePickerTest, SingleChoiceTapOnAnotherHandsItBackAndClosesOnce) {
  int closed = 0;
  ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectItem"), {userWithId(2)});
  ASSERT_NE(picker, nullptr);
  // Counts the closes, so that a tap which both answers and closes cannot finish the dialog twice
  // unnoticed. The connection is made before the tap.
  QObject::connect(dialog, &QDialog::finished, [&closed] { ++closed; });
  // In single choice a card has no check box, so its mark is read through isSelected; the count
  // label and the select-all button are missing as well.
  EXPECT_EQ(card(picker, 2)->checkBox(), nullptr);
  EXPECT_TRUE(card(picker, 2)->isSelected());
  EXPECT_FALSE(picker->countLabel()->isVisible());
  EXPECT_EQ(picker->selectAllButton(), nullptr);
  tap(card(picker, 3));
  // No confirm was pressed: tapping a different card is itself the answer.
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(idsOf(answers.first()), QList<qint64>{3});
  EXPECT_TRUE(waitUntil([this] { return dialog.isNull() || !dialog->isVisible(); }));
  EXPECT_EQ(closed, 1);
}

TEST_F(EmployeePickerTest, SingleChoiceTapOnThePreselectedUnmarksItAndConfirmHandsBackNothing) {
  ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectItem"), {userWithId(2)});
  ASSERT_NE(picker, nullptr);
  tap(card(picker, 2));
  // Tapping the marked card just removes the mark and leaves the dialog open, so the empty choice
  // still has to be confirmed.
  EXPECT_TRUE(answers.isEmpty());
  EXPECT_FALSE(card(picker, 2)->isSelected());
  press(picker, "confirmPicker");
  ASSERT_EQ(answers.size(), 1);
  EXPECT_TRUE(answers.first().isEmpty());
}

TEST_F(EmployeePickerTest, SingleChoiceConfirmWithThePreselectedStillMarkedHandsItBack) {
  ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectItem"), {userWithId(2)});
  ASSERT_NE(picker, nullptr);
  press(picker, "confirmPicker");
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(idsOf(answers.first()), QList<qint64>{2});
}

TEST_F(EmployeePickerTest, CloseAndCancelNeverCallBack) {
  // Both turns share answers, which is not cleared between them. The wait for the dialog to close
  // keeps the two pickers from overlapping.
  for (const char* button : {"closePicker", "cancelPicker"}) {
    SCOPED_TRACE(button);
    ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectMultiItem"), {userWithId(2)});
    ASSERT_NE(picker, nullptr);
    press(picker, button);
    EXPECT_TRUE(waitUntil([this] { return dialog.isNull() || !dialog->isVisible(); }));
    EXPECT_TRUE(answers.isEmpty());
  }
}

TEST_F(EmployeePickerTest, FailedFirstPageShowsTheErrorViewAndRetryLoads) {
  // The fault is set before opening so that it meets page 1, and applies once so that the retry
  // gets the normal reply.
  server.setFault(
      "POST users/employee/list",
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "x"}}).once());
  ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectMultiItem"));
  ASSERT_NE(picker, nullptr);
  auto* stack = picker->findChild<QStackedWidget*>();
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("pickerError"));
  QList<QAbstractButton*> buttons = stack->currentWidget()->findChildren<QAbstractButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  QTest::mouseClick(buttons.first(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([picker] { return picker->cards().size() == 45; }));
}

TEST_F(EmployeePickerTest, FailedLaterPageKeepsTheRowsWithAnErrorToast) {
  ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectMultiItem"));
  ASSERT_NE(picker, nullptr);
  // Set after page 1 has loaded, so the single fault is used up by page 2.
  server.setFault("POST users/employee/list",
                  standin::StandinFault::error(422, QJsonObject{{"code", 422}}).once());
  picker->provider()->loadMore();
  ASSERT_TRUE(waitUntil([this] { return !feedback.toasts.empty(); }));
  EXPECT_EQ(feedback.toasts.back().message, tr("falha_ao_executar_operacao"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
  EXPECT_EQ(picker->cards().size(), 45);
}

TEST_F(EmployeePickerTest, EmptyCompanyShowsTheEmptyViewWhoseButtonCloses) {
  // The fault mechanism serves here to replace the body: status 200 with an empty data array is a
  // success without rows, which must lead to the empty view and not to the error view.
  server.setFault(
      "POST users/employee/list",
      standin::StandinFault::error(
          200,
          QJsonObject{{"code", 200},
                      {"data", QJsonObject{{"data", QJsonArray()}, {"pagination", QJsonObject{}}}}})
          .once());
  ModalEmployeeSelect* picker = openPicker(QStringLiteral("selectMultiItem"));
  ASSERT_NE(picker, nullptr);
  auto* stack = picker->findChild<QStackedWidget*>();
  EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("pickerEmpty"));
  QList<QAbstractButton*> buttons = stack->currentWidget()->findChildren<QAbstractButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  QTest::mouseClick(buttons.first(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([this] { return dialog.isNull() || !dialog->isVisible(); }));
  EXPECT_TRUE(answers.isEmpty());
}

// The filter: its text by choice, and the picker's answer stored and passed
// on.
TEST_F(EmployeePickerTest, FilterShowsHintOrNamesAndTakesThePickersAnswer) {
  QList<QList<User>> selected;
  auto* holder = new zunaro::EmployeeFilterWidgetProvider(
      QStringLiteral("Funcionários"), [&selected](const QList<User>& users) { selected << users; },
      {}, &feedback);
  zunaro::EmployeePickerDeps deps{api.get(), &feedback, 1};
  zunaro::EmployeeFilterWidget filter(holder, deps, &host);
  filter.resize(500, 60);
  filter.show();
  EXPECT_EQ(filter.descriptionLabel()->text(), QStringLiteral("Funcionários"));
  EXPECT_EQ(holder->description(), QStringLiteral("Funcionários"));

  // Names are joined with ", " in the order given. The empty row comes last so that it proves the
  // hint returns after names were shown.
  const struct {
    const char* name;
    QList<User> users;
    QString text;
  } rows[] = {
      {"one", {userWithId(2, "Bruno Gerente")}, QStringLiteral("Bruno Gerente")},
      {"three",
       {userWithId(1, "Ana Dona Lima"), userWithId(2, "Bruno Gerente"),
        userWithId(3, "Carla Garçom")},
       QStringLiteral("Ana Dona Lima, Bruno Gerente, Carla Garçom")},
      {"none", {}, QStringLiteral("Funcionários")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    holder->choose(row.users);
    EXPECT_EQ(holder->description(), row.text);
    EXPECT_EQ(filter.descriptionLabel()->toolTip(), row.text);
  }

  // Through the picker: preselected with the filter's choice, the answer in
  // list order.
  holder->choose({userWithId(3, "Carla Garçom")});
  // Drops whatever the direct choose calls above reported, so the size of 1 checked below counts
  // the picker's answer alone.
  selected.clear();
  QTest::mouseClick(filter.descriptionLabel(), Qt::LeftButton);
  // The filter opens its own dialog, so the fixture's dialog and answers play no part here.
  QPointer<zunaro::KitDialog> opened = filter.openedPicker();
  ASSERT_FALSE(opened.isNull());
  auto* picker = opened->findChild<ModalEmployeeSelect*>();
  ASSERT_TRUE(waitUntil([picker] { return picker->cards().size() == 45; }));
  EXPECT_TRUE(card(picker, 3)->isSelected());
  tap(card(picker, 1));
  press(picker, "confirmPicker");
  ASSERT_EQ(selected.size(), 1);
  // 3 was chosen first and 1 tapped later, yet 1 comes first as in the list. Its name in the
  // description below was taken from the loaded row.
  EXPECT_EQ(idsOf(selected.first()), (QList<qint64>{1, 3}));
  EXPECT_EQ(holder->description(), QStringLiteral("Ana Dona Lima, Carla Garçom"));
  EXPECT_TRUE(waitUntil([opened] { return opened.isNull() || !opened->isVisible(); }));

  // Confirming with nobody chosen: the hint again, and onSelect([]).
  QTest::mouseClick(filter.findChild<QAbstractButton*>(QStringLiteral("employeeFilterSearch")),
                    Qt::LeftButton);
  // Asked for again because the earlier pointer belongs to the dialog that has just closed.
  opened = filter.openedPicker();
  ASSERT_FALSE(opened.isNull());
  picker = opened->findChild<ModalEmployeeSelect*>();
  ASSERT_TRUE(waitUntil([picker] { return picker->cards().size() == 45; }));
  // The choice {1, 3} is partial, so the first press selects the 45 rows and the second clears
  // them.
  press(picker, "selectAll");
  press(picker, "selectAll");
  press(picker, "confirmPicker");
  ASSERT_EQ(selected.size(), 2);
  EXPECT_TRUE(selected.last().isEmpty());
  EXPECT_EQ(filter.descriptionLabel()->text(), QStringLiteral("Funcionários"));
}

}  // namespace
}  // namespace users_test
