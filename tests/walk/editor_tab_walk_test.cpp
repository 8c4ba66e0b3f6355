// Editors whose save sits under fields they build after their frame, walked
// with Tab key by key in the assembled application as the owner: every Tab
// stop of the form comes before the save, so Tab from the last field reaches
// it, also once the employee's checklist has built its cards.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "provider/register_employee_screen_provider.h"
#include "provider/user_permissions_register_list_widget_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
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
      std::nullopt, [](const zunaro::Printer&) {});
  auto* form = sheet->findChild<zunaro::AddNetworkPrinterWidget*>();
  if (form == nullptr) return {};
  return {form, form->findChild<zunaro::InputApp*>(QStringLiteral("octet1"))->lineEdit(),
          form->findChild<QWidget*>(QStringLiteral("autoCutSwitch"))};
}

// A new employee; `waiter`: of the waiter type, whose checklist's cards are
// built once the groups arrive, the last group's select-all last.
OpenEditor employee(WalkApp& app, bool waiter) {
  auto* holder = new zunaro::RegisterEmployeeScreenProvider(
      &app.scope->get<zunaro::Api>(), &app.scope->get<zunaro::Feedback>(), &app.auth(),
      std::nullopt, [](const std::optional<zunaro::User>&) {});
  zunaro::KitDialog* dialog = zunaro::RegisterEmployeeScreen::open(app.screen(), holder);
  auto* form = dialog->findChild<zunaro::RegisterEmployeeScreen*>();
  if (form == nullptr) return {};
  QWidget* first = form->findChild<zunaro::InputApp*>(QStringLiteral("employeeName"))->lineEdit();
  if (!waiter) return {form, first, form->findChild<QWidget*>(QStringLiteral("employeeTypeHelp"))};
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
  }
  app.backToBoard();
}

}  // namespace editor_tab_walk_test
