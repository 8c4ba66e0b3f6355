// Every list screen of the app, opened as the owner against the stand-in's
// demo data and walked with the keyboard alone: Tab from where the screen
// puts the focus reaches each action of the first rows, one row after the
// other, before it leaves the rows (and before the floating add button);
// Shift+Tab walks them back; Enter on a row's first action does what a
// click on it does.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <optional>

#include "models/client.h"
#include "pages/cash_register/cash_movement_screens.h"
#include "standin_credit.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_body.h"
#include "walk_app.h"

namespace row_tab_walk_test {

using walk_test::Role;
using walk_test::WalkApp;
using zunaro::PaintedRow;
using zunaro::RecordRowsColumn;

// Where the keyboard is: a widget, and for a painted row the target it is
// on (-1 for any other widget).
struct Stop {
  QPointer<QWidget> widget;
  int target{-1};
  bool operator==(const Stop& other) const {
    return widget == other.widget && target == other.target;
  }
};

std::string describe(const Stop& stop) {
  if (!stop.widget) return "(none)";
  std::string out = stop.widget->metaObject()->className();
  if (!stop.widget->objectName().isEmpty()) out += "#" + stop.widget->objectName().toStdString();
  if (auto* painted = qobject_cast<PaintedRow*>(stop.widget.data())) {
    const QList<PaintedRow::Target> all = painted->targets();
    out += "[" + std::to_string(stop.target);
    if (stop.target >= 0 && stop.target < all.size())
      out += " " + all[stop.target].name.toStdString();
    out += "]";
  } else if (auto* button = qobject_cast<QAbstractButton*>(stop.widget.data())) {
    out += " \"" + walk_test::labelOf(button).toStdString() + "\"";
  }
  return out;
}

std::string describe(const QList<Stop>& stops) {
  std::string out;
  for (const Stop& stop : stops) out += "\n  " + describe(stop);
  return out;
}

Stop focusNow() {
  QWidget* focus = QApplication::focusWidget();
  auto* painted = qobject_cast<PaintedRow*>(focus);
  return {focus, painted ? painted->focusedTarget() : -1};
}

bool within(const QWidget* widget, const QWidget* ancestor) {
  return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// The actions of a row as the keyboard should reach them: a painted row's
// enabled targets in order; else the row and the widgets in it that take
// the focus with Tab, shown and enabled.
QList<Stop> actionsOf(QWidget* row) {
  QList<Stop> out;
  if (auto* painted = qobject_cast<PaintedRow*>(row)) {
    const QList<PaintedRow::Target> all = painted->targets();
    for (int i = 0; i < all.size(); ++i)
      if (all[i].enabled) out.append({row, i});
    return out;
  }
  QList<QWidget*> candidates{row};
  candidates += row->findChildren<QWidget*>();
  for (QWidget* widget : candidates) {
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
      out.append({widget, -1});
  }
  return out;
}

// A list of the screen: the widget holding the rows, and the rows in
// their order.
struct ListRows {
  QPointer<QWidget> list;
  QList<QWidget*> rows;
};

// The screen's list with `least` rows at least: the first column of a
// record list shown, or the till's movement cards.
std::optional<ListRows> rowsOf(QWidget* screen, int least) {
  // Not a QObject of its own class: found by its type.
  for (QWidget* widget : screen->findChildren<QWidget*>()) {
    auto* column = dynamic_cast<RecordRowsColumn*>(widget);
    if (column && column->isVisible() && column->rows().size() >= least)
      return ListRows{column, column->rows()};
  }
  QList<QWidget*> cards;
  for (auto* card : screen->findChildren<zunaro::CashMovementCard*>())
    if (card->isVisible()) cards << card;
  std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  if (cards.size() >= least && !cards.isEmpty())
    return ListRows{cards.first()->parentWidget(), cards};
  return std::nullopt;
}

struct ListCase {
  const char* route;
  // What each of the first rows shows the user to act on (the row itself
  // where a click on it opens something, and its buttons); -1 past the
  // rows the demo data has.
  int actions[2];
  // The key of the tab that shows the list, pressed first; none when empty.
  const char* tab{""};
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) {
  return out << c.route;
}

class RowTabWalk : public ::testing::TestWithParam<ListCase> {
 protected:
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    if (!app_) {
      app_ = std::make_unique<WalkApp>();
      // Orders closed on credit: the demo's debtors.
      app_->server.findChild<standin::StandinCredit*>()->addCreditDebts(1);
    }
    app().signInAs(Role::owner);
    app().backToBoard();
  }
  void TearDown() override {
    if (app_) app().backToBoard();
  }

  WalkApp& app() { return *app_; }
  QString route() const { return QString::fromLatin1(GetParam().route); }

  QVariantMap arguments() {
    if (route().startsWith(QStringLiteral("/clients/prepaid-statement"))) {
      const QVariant client = QVariant::fromValue(zunaro::Client::fromMap(app().seededClient(3)));
      return {{QStringLiteral("client"), client}, {QStringLiteral("balance"), 80.0}};
    }
    return {};
  }

  int rowsChecked() const { return GetParam().actions[1] < 0 ? 1 : 2; }

  // Opens the route and waits for the rows checked.
  std::optional<ListRows> open() {
    app().navigation().navigateTo(route(), arguments());
    app().settle();
    if (app().navigation().currentRouteName() != route()) {
      ADD_FAILURE() << "shows " << app().navigation().currentRouteName().toStdString();
      return std::nullopt;
    }
    if (*GetParam().tab) {
      const QString name = walk_test::tr(GetParam().tab);
      QTabBar* bar = nullptr;
      int index = -1;
      for (QTabBar* candidate : app().screen()->findChildren<QTabBar*>()) {
        for (int i = 0; i < candidate->count() && index < 0; ++i) {
          if (candidate->tabText(i) == name) {
            bar = candidate;
            index = i;
          }
        }
      }
      if (!bar) {
        ADD_FAILURE() << "no tab " << name.toStdString();
        return std::nullopt;
      }
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
      app().settle();
    }
    std::optional<ListRows> rows;
    testing_support::waitUntil(
        [&] { return (rows = rowsOf(app().screen(), rowsChecked())).has_value(); });
    if (!rows) ADD_FAILURE() << "no list with " << rowsChecked() << " rows shown";
    // Keys go to the active window only. A menu or dialog of an earlier row
    // hands the activation back in its own time, later on a loaded machine:
    // wait for the window to be active again, as a user would look first.
    if (QApplication::activeWindow() != &app().window) {
      app().window.activateWindow();
      if (!QTest::qWaitForWindowActive(&app().window)) {
        ADD_FAILURE() << "the window never became active";
        return std::nullopt;
      }
    }
    return rows;
  }

  // One Tab (or Shift+Tab) as the user presses it, where the focus is.
  void press(Qt::Key key) {
    QWidget* to = QApplication::focusWidget();
    QTest::keyClick(to ? to : &app().window, key);
  }

  // Tab from where the focus is until it comes back there or `limit` stops.
  QList<Stop> walk(int limit) {
    QList<Stop> stops;
    const Stop first = focusNow();
    for (int i = 0; i < limit; ++i) {
      press(Qt::Key_Tab);
      const Stop now = focusNow();
      if (now == first && i > 0) break;
      stops.append(now);
    }
    return stops;
  }

  // What an action did that the user sees: the route shown, the menus and
  // dialogs it opened, the writes the server received. Everything is put
  // back as it was after.
  QStringList outcomeOf(const std::function<void()>& action) {
    const QString before = app().navigation().currentRouteName();
    const int pages = int(app().navigation().pages().size());
    QSet<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) shown.insert(top);
    const qsizetype requests = app().server.requests().size();
    QStringList out;
    const auto named = [](QWidget* top) {
      return QString::fromLatin1(top->metaObject()->className()) + u'#' + top->objectName();
    };
    // A menu a button runs in a loop of its own is read and closed from
    // within that loop.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (QWidget* popup = QApplication::activePopupWidget(); popup && !shown.contains(popup)) {
        ++popups_;
        out << named(popup);
        shown.insert(popup);
        popup->close();
      }
    });
    closer.start();
    action();
    app().settle();
    closer.stop();
    if (app().navigation().currentRouteName() != before)
      out << QStringLiteral("route ") + app().navigation().currentRouteName();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible() || shown.contains(top)) continue;
      if (qobject_cast<QMenu*>(top) || qobject_cast<QDialog*>(top)) out << named(top);
    }
    // Reads (a list's pages are asked for with POST) are not what a row's
    // action does.
    for (const QString& write : app().writesSince(requests))
      if (!write.endsWith(QStringLiteral("list"))) out << write;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible() || shown.contains(top)) continue;
      if (auto* menu = qobject_cast<QMenu*>(top)) menu->close();
    }
    app().closeDialogs();
    while (int(app().navigation().pages().size()) > pages) app().navigation().pop(QVariant());
    app().settle();
    return out;
  }

  // A click as the user makes it: a menu opened by the press takes the
  // release (it closes the menu), which never reaches the widget under it.
  void click(QWidget* widget, QPoint at) {
    const int before = popups_;
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    if (popups_ == before) QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  }

  int popups_{0};
  static inline std::unique_ptr<WalkApp> app_;
};

TEST_P(RowTabWalk, TabReachesEveryActionOfTheRowsAndEnterDoesWhatAClickDoes) {
  std::optional<ListRows> shown = open();
  ASSERT_TRUE(shown);
  QList<Stop> expected;
  for (int i = 0; i < rowsChecked(); ++i) {
    const QList<Stop> actions = actionsOf(shown->rows.at(i));
    EXPECT_EQ(actions.size(), GetParam().actions[i]) << "row " << i << ":" << describe(actions);
    expected += actions;
  }
  // Rows with nothing to act on take no Tab stop.
  if (expected.isEmpty()) return;
  // The first action of the first row that has one.
  const Stop main = expected.first();
  const int mainRow = int(
      shown->rows.indexOf(qobject_cast<PaintedRow*>(main.widget) ? main.widget.data() : nullptr));
  const QString mainName = main.widget->objectName();

  // Every action of every row shown, and the rest of the window once.
  int all = 0;
  for (QWidget* row : shown->rows) all += int(actionsOf(row).size());
  const QList<Stop> stops = walk(all + 80);
  const qsizetype at = stops.indexOf(main);
  ASSERT_GE(at, 0) << "Tab never reaches the first row:" << describe(stops);
  EXPECT_EQ(describe(stops.mid(at, expected.size())), describe(expected))
      << "everything Tab reached:" << describe(stops);
  // The rows take the Tab stops one after the other, none in between.
  qsizetype last = at;
  for (qsizetype i = at; i < stops.size(); ++i)
    if (within(stops[i].widget, shown->list)) last = i;
  for (qsizetype i = at; i <= last; ++i) {
    EXPECT_TRUE(within(stops[i].widget, shown->list))
        << describe(stops[i]) << " among the rows:" << describe(stops);
  }
  // The floating add button comes after the rows.
  for (auto* add : app().screen()->findChildren<zunaro::KitFloatingButton*>()) {
    if (!add->isVisible()) continue;
    const qsizetype found = stops.indexOf(Stop{add, -1});
    EXPECT_GT(found, last) << "add button before the rows:" << describe(stops);
  }

  // Shift+Tab from the second row's last action walks back to the first
  // row's first.
  for (int i = 0; i < all + 80 && !(focusNow() == expected.last()); ++i) press(Qt::Key_Tab);
  ASSERT_TRUE(focusNow() == expected.last());
  QList<Stop> back{focusNow()};
  for (qsizetype i = 1; i < expected.size(); ++i) {
    press(Qt::Key_Backtab);
    back.prepend(focusNow());
  }
  EXPECT_EQ(describe(back), describe(expected));

  // Enter on the first action, then a click on it.
  ASSERT_TRUE(focusNow() == main);
  const QStringList byKey = outcomeOf([&] { press(Qt::Key_Return); });
  shown = rowsOf(app().screen(), rowsChecked());
  ASSERT_TRUE(shown);
  const QStringList byClick = outcomeOf([&] {
    if (mainRow >= 0) {
      auto* painted = static_cast<PaintedRow*>(shown->rows.at(mainRow));
      click(painted, painted->targets().at(main.target).rect.center());
      return;
    }
    // The same widget in the row made again, found by its name.
    QWidget* widget = nullptr;
    for (qsizetype i = 0; i < shown->rows.size() && !widget; ++i) {
      for (const Stop& stop : actionsOf(shown->rows.at(i))) {
        if (stop.widget->objectName() == mainName) {
          widget = stop.widget;
          break;
        }
      }
    }
    ASSERT_NE(widget, nullptr);
    click(widget, widget->rect().center());
  });
  EXPECT_FALSE(byClick.isEmpty()) << "a click on " << describe(main) << " did nothing";
  EXPECT_EQ(byKey.join(u'|').toStdString(), byClick.join(u'|').toStdString());
}

const ListCase kLists[] = {
    // Alterar, Copiar, Excluir.
    {"/products/list", {3, 3}},
    // A movement is only read.
    {"stock-movimentations/list", {0, 0}},
    // Alterar, Excluir.
    {"/category/list", {2, 2}},
    // The options.
    {"/paymentMethod/list", {1, 1}},
    // The card opens the answer.
    {"/support/faq", {1, 1}},
    {"/additionals/list", {1, 1}},
    // The options and the switch.
    {"/coupons/list", {2, 2}},
    // The card opens the group; its options.
    {"/product-option-groups/list", {2, 2}},
    // The owner's own row has no options.
    {"/employee/list", {0, 1}},
    // The shift opens its detail.
    // The delete button.
    {"/cash-flow/deposit", {1, 1}},
    {"/cash-flow/withdrawal", {1, 1}},
    {"/cash-flow/register", {1, 1}, "historico_de_caixa"},
    // The card, then addresses, credit, prepaid balance, options.
    {"/clients/list", {5, 5}},
    {"/clients/prepaid-statement", {0, -1}},
    {"/clients/prepaid-balances", {1, 1}},
    {"/clients/credit-debtors", {1, 1}},
    // The card edits the fee; the options.
    {"settings/neighborhoodPriceList", {2, 2}},
};

std::string caseName(const ::testing::TestParamInfo<ListCase>& info) {
  std::string name;
  for (const char* c = info.param.route; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c)))
      name += *c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryList, RowTabWalk, ::testing::ValuesIn(kLists), caseName);

}  // namespace row_tab_walk_test
