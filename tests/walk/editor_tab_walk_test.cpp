// Editors whose save sits under fields they build after their frame, walked
// with Tab key by key in the assembled application as the owner: every Tab
// stop of the form comes before the save, so Tab from the last field reaches
// it, also once the employee's checklist has built its cards.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "provider/register_employee_screen_provider.h"
#include "provider/user_permissions_register_list_widget_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/searchable_dropdown_dialog.h"
#include "widgets/kit/searchable_dropdown_field.h"
#include "widgets/print/add_network_printer_widget.h"
#include "widgets/users/register_employee_screen.h"
#include "widgets/users/user_permissions_register_list_widget.h"
#include "walk_app.h"

namespace editor_tab_walk_test {

using testing_support::waitUntil;
using walk_test::Role;
using walk_test::WalkApp;

// An editor opened as its opener does: the form, its first field and the
// last Tab stop before the save (the printer's: the automatic cut switch).
struct OpenEditor {
  zunaro::FormFrame* form{};
  QWidget* first{};
  QWidget* last{};
};

OpenEditor networkPrinter(WalkApp& app) {
  zunaro::BottomSheetDialog* sheet = zunaro::openAddNetworkPrinter(
      app.screen(), &app.scope->get<zunaro::Api>(), &app.scope->get<zunaro::Feedback>(),
      std::nullopt, [](const std::optional<zunaro::Printer>&) {});
  auto* form = sheet->findChild<zunaro::AddNetworkPrinterWidget*>();
  if (form == nullptr) return {};
  return {form, form->findChild<zunaro::InputApp*>(QStringLiteral("octet1"))->lineEdit(),
          form->findChild<QWidget*>(QStringLiteral("autoCutSwitch"))};
}

// The box of the employee form's type dropdown: its Tab stop.
QWidget* employeeTypeBox(QWidget* form) {
  auto* type = form->findChild<QWidget*>(QStringLiteral("employeeType"));
  auto* field = type ? type->findChild<zunaro::SearchableDropdownField*>() : nullptr;
  return field ? field->box() : nullptr;
}

// A new employee form opened as the employee list opens it.
zunaro::RegisterEmployeeScreen* openEmployeeForm(WalkApp& app,
                                                 zunaro::RegisterEmployeeScreenProvider** holder) {
  *holder = new zunaro::RegisterEmployeeScreenProvider(
      &app.scope->get<zunaro::Api>(), &app.scope->get<zunaro::Feedback>(), &app.auth(),
      std::nullopt, [](const std::optional<zunaro::User>&) {});
  zunaro::KitDialog* dialog = zunaro::RegisterEmployeeScreen::open(app.screen(), *holder);
  return dialog->findChild<zunaro::RegisterEmployeeScreen*>();
}

// A new employee; `waiter`: of the waiter type, whose checklist's cards are
// built once the groups arrive, the last group's select-all last. Without a
// type chosen the type dropdown is the last stop.
OpenEditor employee(WalkApp& app, bool waiter) {
  zunaro::RegisterEmployeeScreenProvider* holder = nullptr;
  zunaro::RegisterEmployeeScreen* form = openEmployeeForm(app, &holder);
  if (form == nullptr) return {};
  QWidget* first = form->findChild<zunaro::InputApp*>(QStringLiteral("employeeName"))->lineEdit();
  if (!waiter) return {form, first, employeeTypeBox(form)};
  for (const zunaro::EmployeeTypeChoice& choice : holder->typeChoices()) {
    if (choice.value == QStringLiteral("waiter")) holder->chooseType(choice);
  }
  if (!waitUntil([form] {
        return form->checklist() && form->provider()->checklist()->isLoaded() &&
               !form->checklist()->cards().isEmpty();
      })) {
    return {};
  }
  return {form, first, form->checklist()->cards().last()->selectAllButton()};
}

TEST(EditorTabWalk, TabFromTheLastFieldReachesTheSave) {
  struct Case {
    const char* name;
    OpenEditor (*open)(WalkApp&);
  };
  const Case cases[] = {
      {"network printer", networkPrinter},
      {"new employee", [](WalkApp& app) { return employee(app, false); }},
      {"new waiter with the checklist", [](WalkApp& app) { return employee(app, true); }},
  };
  WalkApp app;
  app.signInAs(Role::owner);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.backToBoard();
    const OpenEditor editor = c.open(app);
    ASSERT_NE(editor.form, nullptr);
    ASSERT_NE(editor.first, nullptr);
    ASSERT_NE(editor.last, nullptr);
    app.settle();
    QWidget* save = editor.form->saveButton();
    ASSERT_TRUE(save->isVisible());

    // From the first field to the save, Tab by Tab.
    editor.first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == editor.first; }));
    QWidget* before = nullptr;
    for (int presses = 0; presses < 200 && QApplication::focusWidget() != save; ++presses) {
      before = QApplication::focusWidget();
      ASSERT_NE(before, nullptr);
      QTest::keyClick(before, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), save);
    EXPECT_EQ(before, editor.last) << (before ? before->objectName().toStdString() : "none");

    // Tab from the last field: the save.
    editor.last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor.last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), save);

    // On round to the first field, every stop does something: the frame
    // that scrolls the fields is no stop of its own.
    for (int presses = 0; presses < 200 && QApplication::focusWidget() != editor.first; ++presses) {
      QWidget* at = QApplication::focusWidget();
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(at), nullptr)
          << at->metaObject()->className() << " " << at->objectName().toStdString() << " in "
          << (at->parentWidget() ? at->parentWidget()->metaObject()->className() : "");
      QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), editor.first);
  }
  app.backToBoard();
}

// The employee's type from the keyboard, as any field: Tab from the stop
// before it (the type's help) reaches the dropdown, Space opens its picker
// on the first row, the arrows move the row and Enter chooses it; the
// dropdown keeps the focus and Tab goes on to the next stop.
TEST(EditorTabWalk, TheEmployeeTypeIsReachedAndChosenFromTheKeyboard) {
  WalkApp app;
  app.signInAs(Role::owner);
  zunaro::RegisterEmployeeScreenProvider* holder = nullptr;
  zunaro::RegisterEmployeeScreen* form = openEmployeeForm(app, &holder);
  ASSERT_NE(form, nullptr);
  app.settle();
  QWidget* help = form->findChild<QWidget*>(QStringLiteral("employeeTypeHelp"));
  ASSERT_NE(help, nullptr);
  help->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == help; }));
  QTest::keyClick(help, Qt::Key_Tab);
  QWidget* box = employeeTypeBox(form);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), box);

  QTest::keyClick(box, Qt::Key_Space);
  zunaro::SearchableDropdownDialog* picker = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    picker = qobject_cast<zunaro::SearchableDropdownDialog*>(QApplication::activeModalWidget());
    return picker != nullptr && QApplication::focusWidget() == picker->list();
  }));
  // Administrator, then waiter.
  ASSERT_EQ(holder->typeChoices().size(), 2);
  EXPECT_EQ(picker->list()->currentRow(), 0);
  QTest::keyClick(picker->list(), Qt::Key_Down);
  EXPECT_EQ(picker->list()->currentRow(), 1);
  QTest::keyClick(picker->list(), Qt::Key_Up);
  QTest::keyClick(picker->list(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return holder->chosenType().has_value(); }));
  EXPECT_EQ(holder->chosenType()->value, QStringLiteral("admin"));

  // Back on the dropdown, made again with the choice, and on from there.
  const auto inType = [form](const QWidget* widget) {
    for (; widget != nullptr && widget != form; widget = widget->parentWidget()) {
      if (widget->objectName() == QStringLiteral("employeeType")) return true;
    }
    return false;
  };
  // The picker gone, the form's window takes the keys again (here, where no
  // window manager hands the activation back, by hand).
  ASSERT_TRUE(waitUntil([] {
    return !qobject_cast<zunaro::SearchableDropdownDialog*>(QApplication::activeModalWidget());
  }));
  form->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
  QPointer<QWidget> chosenBox;
  ASSERT_TRUE(waitUntil([&] {
    chosenBox = QApplication::focusWidget();
    return chosenBox != nullptr && chosenBox != box && inType(chosenBox);
  }));
  QTest::keyClick(chosenBox, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->saveButton());
  QTest::keyClick(form->saveButton(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), chosenBox.data());
  QTest::keyClick(chosenBox, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), help);
  app.backToBoard();
}

}  // namespace editor_tab_walk_test
