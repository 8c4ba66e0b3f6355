// The category and add-on screens driven as a user does: the list's handles
// and a drag, the rights, a refused delete, the form's typing and save, the
// picker's ticks, the add-on search and filter sheet, and the category
// chip's look in pixels.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include "catalog_support.h"
#include "pages/additionals/additionals_list_screen.h"
#include "pages/categories/category_list_screen.h"
#include "provider/additionals_list_screen_provider.h"
#include "provider/category_list_screen_provider.h"
#include "provider/category_register_widget_provider.h"
#include "provider/category_widget_select_provider.h"
#include "translations/translations.h"
#include "widgets/categories/category_card_list_as_filter.h"
#include "widgets/categories/category_register_widget.h"
#include "widgets/categories/category_widget_select.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/switch_app.h"

namespace catalog_test {
namespace {

using zunaro::Category;

// Clicks the middle of the widget and returns once the click has been handled. The null check ends
// only this helper, not the test that calls it: the failure is recorded, but the caller's next
// lines still run. A pointer that the test uses again needs its own ASSERT there.
void tap(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Saves a picture of `widget` when ZUNARO_SHOTS_DIR is set.
void shootCatalog(QWidget* widget, const char* name) {
  // An unset variable and an empty one both read as an empty string, so an ordinary run draws and
  // writes nothing. The result of the save is not checked, so a picture that cannot be written
  // does not fail a test.
  const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  if (out.isEmpty() || !widget) return;
  widget->grab().save(out + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
}

// Drags row `from`'s handle to the lower part of row `onto`.
void dragRow(zunaro::RecordRowsColumn* list, int from, int onto) {
  // Every point here is in the list's own coordinates, because the events go to the list and not
  // to the row.
  const QPoint grip = list->handleRect(from).center();
  const QRect row = list->rows().at(onto)->geometry();
  // Three quarters down the target row: with its top at 100 and a height of 80, the drop is at y
  // 160. Being past the middle, it asks for the place after that row when dragging downwards.
  const QPoint drop(row.center().x(), row.top() + row.height() * 3 / 4);
  QTest::mousePress(list, Qt::LeftButton, {}, grip);
  // Built by hand so that the move has the left button among the held ones while no button is the
  // cause of the event, which is how Qt reports a move during a drag.
  QMouseEvent move(QEvent::MouseMove, drop, list->mapToGlobal(drop), Qt::NoButton, Qt::LeftButton,
                   {});
  // Handled before the call returns, so the list has seen the move by the time the release comes.
  QCoreApplication::sendEvent(list, &move);
  QTest::mouseRelease(list, Qt::LeftButton, {}, drop);
}

class CategoryScreensTest : public CatalogFixture {
 protected:
  // Shows the list with `can` answering every permission question. It does not wait for the first
  // page, so a test has to wait for the rows it needs before it touches them.
  zunaro::CategoryListScreen& openList(std::function<bool(const QString&)> can) {
    zunaro::CategoryListDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.can = std::move(can);
    // No form opens in these tests; the request is only noted. 0 stands for a new category, an id
    // for a change, and the initial -1 for a form that was never asked for.
    deps.openForm = [this](const std::optional<Category>& category, qint64 order,
                           zunaro::CategoryOnSave save) {
      formFor = category ? category->id : 0;
      formOrder = order;
      onSave = std::move(save);
    };
    screen = std::make_unique<zunaro::CategoryListScreen>(
        new zunaro::CategoryListScreenProvider(deps, std::nullopt, std::nullopt),
        zunaro::ToolbarDeps{});
    screen->resize(900, 700);
    screen->show();
    return *screen;
  }
  QList<qint64> shownIds() const {
    QList<qint64> ids;
    for (auto* row : screen->rows()) ids.append(row->category().id);
    return ids;
  }

  // A category form shown on its own (order 5), with what it hands back and
  // the emoji picker it asks for.
  struct ShownForm {
    // One entry for each time the form hands back a result. An entry without a value is still a
    // result: the form closed but had no stored category to give.
    std::vector<std::optional<Category>> saved;
    // Empty until the form asks for the emoji picker; calling it then plays the user's choice.
    std::function<void(const QString&)> pick;
    zunaro::CategoryRegisterWidgetProvider* holder{};
    // Declared after `saved` and `pick`, so it is destroyed before them and its callbacks never
    // outlive what they write to.
    std::unique_ptr<zunaro::CategoryRegisterWidget> form;
    QLineEdit* icon{};
    QLineEdit* name{};
  };
  // Builds the form around a record on the heap. The callbacks keep the record's address, which
  // stays the same when the unique_ptr is returned, so the caller must keep the result for as long
  // as the form is used.
  std::unique_ptr<ShownForm> showForm(std::optional<Category> category) {
    auto shown = std::make_unique<ShownForm>();
    ShownForm* out = shown.get();
    zunaro::CategoryFormDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.openEmoji = [out](std::function<void(const QString&)> onPick) {
      out->pick = std::move(onPick);
    };
    out->holder = new zunaro::CategoryRegisterWidgetProvider(
        deps, std::move(category),
        [out](const std::optional<Category>& got) { out->saved.push_back(got); }, 5);
    out->form = std::make_unique<zunaro::CategoryRegisterWidget>(out->holder);
    out->form->resize(560, 640);
    out->form->show();
    // findChild() gives null when the field holds no line edit, so the tests check these two
    // pointers before typing.
    out->icon = out->form->iconField()->findChild<QLineEdit*>();
    out->name = out->form->nameField()->findChild<QLineEdit*>();
    return shown;
  }

  std::unique_ptr<zunaro::CategoryListScreen> screen;
  // -1 is neither an id nor the 0 of a new category, so a test can set it back to -1 and prove
  // that the next action opened the form.
  qint64 formFor{-1};
  qint64 formOrder{-1};
  zunaro::CategoryOnSave onSave;
};

TEST_F(CategoryScreensTest, HandlesWakeAfterTheLastPageAndADragSendsEveryRow) {
  catalog->generateCategories(55);  // 60: two pages
  // Both list replies are held back, which leaves time to see the state between the pages. Without
  // the delay the second page could arrive before the checks on the first 45 rows.
  server.setFault(QStringLiteral("POST categories/list"),
                  standin::StandinFault::delay(150).repeat(2));
  auto& list = openList(owner());
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 45; }));
  EXPECT_TRUE(list.body()->rowsColumn()->handlesVisible());
  // The order is sent for the whole list, so dragging has to wait until every row is there: the
  // handles are drawn but do not work yet.
  EXPECT_FALSE(list.body()->rowsColumn()->handlesEnabled());
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 60; }));
  ASSERT_TRUE(waitUntil([&] { return list.body()->rowsColumn()->handlesEnabled(); }));
  EXPECT_NE(list.body()->addButton(), nullptr);
  EXPECT_FALSE(list.rows().first()->editRect().isEmpty());
  shootCatalog(&list, "category_list");

  const QList<qint64> before = shownIds();
  dragRow(list.body()->rowsColumn(), 0, 2);
  QList<qint64> expected = before;
  // The same move on the ids: [a, b, c] becomes [b, c, a], as the dragged row ends up at the index
  // of the row it was dropped on.
  expected.move(0, 2);
  // Checked without waiting: the rows change place on release, before the server has answered.
  EXPECT_EQ(shownIds(), expected);
  ASSERT_TRUE(waitUntil(
      [&] { return server.requestCount(QStringLiteral("categories/update-order")) == 1; }));
  const QJsonArray sent =
      lastBody(QStringLiteral("categories/update-order"))["categories"].toArray();
  // All 60 rows are sent, not just the three whose places changed.
  ASSERT_EQ(sent.size(), 60);
  for (int i = 0; i < 3; ++i) {
    // Orders count from 0 and follow the new places, so the dragged row, now third, is sent with
    // order 2.
    EXPECT_EQ(sent[i]["id"].toInteger(), expected[i]);
    EXPECT_EQ(sent[i]["order"].toInteger(), i);
  }
  // The stand-in keeps the new order.
  EXPECT_EQ(categoryNamesByOrder().mid(0, 3), (QStringList{"Bebidas", "Lanches", "Pizzas"}));

  // The add button opens the form with the server's count as the order.
  tap(list.body()->addButton());
  EXPECT_EQ(formFor, 0);
  // The orders in use run from 0 to 59, so 60 puts a new category at the end.
  EXPECT_EQ(formOrder, 60);

  // A row's "alterar", clicked or reached with Tab and Enter, opens the
  // form with that category.
  zunaro::CategoryCardList* second = list.rows().at(1);
  // The row itself takes the click; its action is an area inside it, not a child widget, so the
  // point comes from editRect().
  QTest::mouseClick(second, Qt::LeftButton, {}, second->editRect().center());
  EXPECT_EQ(formFor, second->category().id);
  // Forgets the click's result; otherwise the check after Enter would pass even if the key did
  // nothing.
  formFor = -1;
  second->focusTarget(0, Qt::TabFocusReason);
  QTest::keyClick(second, Qt::Key_Return);
  EXPECT_EQ(formFor, second->category().id);
}

// Scrolled to its end in a small window, the list shows the last row's
// actions clear of the floating add button.
TEST_F(CategoryScreensTest, TheLastRowsDeleteIsClearOfTheAddButton) {
  catalog->generateCategories(20);
  auto& list = openList(owner());
  list.resize(800, 600);
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 25; }));
  // Lets the layout settle after the rows arrive, as the scroll bar's range is only right once
  // their heights are known.
  QCoreApplication::processEvents();
  QScrollBar* bar = list.body()->scrollArea()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  QCoreApplication::processEvents();
  QWidget* add = list.body()->addButton();
  ASSERT_NE(add, nullptr);
  // The button and the row have different parents, so both rectangles are brought into the list's
  // coordinates before they are compared.
  const QRect addRect(add->mapTo(&list, QPoint(0, 0)), add->size());
  zunaro::CategoryCardList* last = list.rows().last();
  ASSERT_FALSE(last->deleteRect().isEmpty());
  const QRect removeRect(last->mapTo(&list, last->deleteRect().topLeft()),
                         last->deleteRect().size());
  EXPECT_FALSE(addRect.intersects(removeRect))
      << "delete " << removeRect.y() << "+" << removeRect.height() << ", add " << addRect.y();
  // And the delete is inside the list's visible part.
  QWidget* viewport = list.body()->scrollArea()->viewport();
  const QRect seen(viewport->mapTo(&list, QPoint(0, 0)), viewport->size());
  // Needed beside the check above: a delete action scrolled out of sight would not touch the add
  // button either.
  EXPECT_TRUE(seen.contains(removeRect));
  shootCatalog(&list, "category_list_end_800");
}

TEST_F(CategoryScreensTest, WithoutThePermissionThereIsNothingToChange) {
  auto& list = openList(nobody());
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 5; }));
  EXPECT_EQ(list.body()->addButton(), nullptr);
  // A row without rights has no actions, no keyboard targets and no focus, so neither the mouse
  // nor Tab finds anything to use.
  for (auto* row : list.rows()) {
    EXPECT_FALSE(row->hasActions());
    EXPECT_TRUE(row->targets().isEmpty());
    EXPECT_EQ(row->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_FALSE(list.body()->rowsColumn()->handlesEnabled());
  // The inactive one carries its chip.
  EXPECT_TRUE(list.rows().last()->showsInactive());
  EXPECT_FALSE(list.rows().first()->showsInactive());
  // Emptied, the page offers no action.
  server.setFault(
      QStringLiteral("POST categories/list"),
      standin::StandinFault::error(
          200, QJsonObject{{"code", 200}, {"data", QJsonObject{{"data", QJsonArray()}}}}));
  // The fault set above answers this read with a successful but empty page, which leads to the
  // empty page and not to the error page.
  list.provider().refresh();
  ASSERT_TRUE(
      waitUntil([&] { return list.body()->stack()->currentWidget() == list.body()->emptyPage(); }));
  EXPECT_EQ(list.body()->emptyPage()->findChild<QAbstractButton*>(), nullptr);
}

TEST_F(CategoryScreensTest, ARefusedDeleteShowsTheRowAgainInItsPlace) {
  auto& list = openList(owner());
  // Enabled handles show that the last page is in, so no late page can change the row count during
  // the delete.
  ASSERT_TRUE(waitUntil(
      [&] { return list.rows().size() == 5 && list.body()->rowsColumn()->handlesEnabled(); }));
  const QList<qint64> before = shownIds();
  // The reply is withheld so that the moment between the row's removal and the server's answer can
  // be seen.
  server.setFault(QStringLiteral("DELETE categories/{id}"), standin::StandinFault::hang().once());
  // Set before the click, because the delete asks for confirmation and the feedback object answers
  // from this list.
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  zunaro::CategoryCardList* second = list.rows().at(1);
  QTest::mouseClick(second, Qt::LeftButton, {}, second->deleteRect().center());
  // The row goes while the request is still unanswered.
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 4; }));
  server.releaseHung();  // answers 504
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 5; }));
  // Comparing all the ids and not just the count proves that the row returns to index 1 and is not
  // added at the end.
  EXPECT_EQ(shownIds(), before);
  EXPECT_EQ(feedback.alerts.back().options.title, QStringLiteral("Excluir categoria"));
}

TEST_F(CategoryScreensTest, TheFormKeepsOneEmojiChecksTheNameAndSaves) {
  const std::unique_ptr<ShownForm> shown = showForm(std::nullopt);
  const std::vector<std::optional<Category>>& saved = shown->saved;
  const std::function<void(const QString&)>& pick = shown->pick;
  auto* holder = shown->holder;
  zunaro::CategoryRegisterWidget& form = *shown->form;
  QLineEdit* icon = shown->icon;
  QLineEdit* name = shown->name;
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(name, nullptr);
  QTest::keyClicks(icon, QStringLiteral("ab"));
  // The field holds a single symbol: "a" fills it and "b" is dropped. The emoji picked below then
  // takes the place of the "a".
  EXPECT_EQ(holder->icon().controller.text(), QStringLiteral("a"));
  tap(form.emojiButton());
  ASSERT_TRUE(bool(pick));
  pick(QStringLiteral("🍝"));
  EXPECT_EQ(icon->text(), QStringLiteral("🍝"));
  // Spaces alone are not a name: the save must stop at the field's error and send nothing.
  QTest::keyClicks(name, QStringLiteral("   "));
  tap(form.saveButton());
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  EXPECT_EQ(form.nameField()->findChildren<QWidget*>().isEmpty(), false);
  EXPECT_EQ(holder->name().error,
            zunaro::Translations::tr(QStringLiteral("informe_um_nome_valido")));
  // A window the platform has not made active cannot give a field keyboard focus, so focus is only
  // demanded when the form is active.
  EXPECT_TRUE(name->hasFocus() || !form.isActiveWindow());
  EXPECT_EQ(server.requestCount(QStringLiteral("categories/")), 0);
  name->clear();
  QTest::keyClicks(name, QStringLiteral("Massas"));
  // Only the online menu is switched, so in the body below just `show_on_online_menu` is false and
  // the other two flags stay true.
  tap(form.onlineSwitch());
  shootCatalog(&form, "category_form");
  tap(form.saveButton());
  ASSERT_TRUE(waitUntil([&] { return saved.size() == 1; }));
  // Whole objects are compared, so an extra or a missing key fails too. The order 5 is the one
  // showForm() gave the form.
  EXPECT_EQ(lastBody(QStringLiteral("categories/")),
            jsonObject(R"({"name":"Massas","icon":"🍝","active_on_menu":true,)"
                       R"("show_on_online_menu":false,"show_on_menu_table":true,"order":5})"));
}

// A save whose reply is cut: a new category may be stored already, so the
// form is not left to be pressed again; it closes as after a success without
// the stored map (the list reads itself again) and the user is warned once.
// A change sent again stores nothing twice, so a cut change stays a failure.
TEST_F(CategoryScreensTest, ANewCategoryWhoseReplyIsLostIsNotLeftToBeSentAgain) {
  const QJsonObject stored = catalog->categories().first().toObject();
  Category existing;
  existing.id = stored.value(QStringLiteral("id")).toInteger();
  existing.name = stored.value(QStringLiteral("name")).toString();
  existing.icon = stored.value(QStringLiteral("icon")).toString();
  // Both cases get the same cut reply; `closes` tells whether the form must end as saved or stay
  // open with an error.
  const struct {
    const char* name;
    std::optional<Category> category;
    QString path;
    bool closes;
  } cases[] = {
      {"a new category", std::nullopt, QStringLiteral("POST categories/"), true},
      {"a change", existing, QStringLiteral("PUT categories/") + QString::number(existing.id),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both passes share one fixture, so what the first one left in the feedback and the request
    // log must go before the second is counted.
    feedback.toasts.clear();
    feedback.alerts.clear();
    feedback.errorAlerts.clear();
    server.clearRequests();
    const std::unique_ptr<ShownForm> shown = showForm(c.category);
    const std::vector<std::optional<Category>>& saved = shown->saved;
    const auto* holder = shown->holder;
    ASSERT_NE(shown->name, nullptr);
    // A new form starts without an icon and needs one before it can be saved; the stored category
    // brings its own.
    if (!c.category) {
      tap(shown->form->emojiButton());
      ASSERT_TRUE(bool(shown->pick));
      shown->pick(QStringLiteral("🍕"));
    }
    shown->name->clear();
    QTest::keyClicks(shown->name, QStringLiteral("Pizzas"));
    // Set for two replies although one request is expected: a request sent again by itself would
    // be cut as well and show up in the count below.
    server.setFault(c.path, standin::StandinFault::truncate().repeat(2));
    tap(shown->form->saveButton());
    // Drops the method: "PUT categories/7" becomes "categories/7", the form in which the request
    // log is searched.
    const QString path = c.path.section(u' ', 1);
    // Not loading is also true before the save has begun, so the wait first asks for a request to
    // have arrived. After that, either a result handed back or the end of loading will do.
    ASSERT_TRUE(waitUntil([&] {
      return !server.requests(path).isEmpty() && (!saved.empty() || !holder->isLoading());
    }));
    server.clearFault(c.path);
    const QString warning =
        zunaro::Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo"));
    // Exactly one request: the client must not repeat the save by itself, which for a new category
    // could store it twice.
    EXPECT_EQ(server.requests(path).size(), 1);
    if (c.closes) {
      ASSERT_EQ(saved.size(), 1U);
      EXPECT_FALSE(saved.front().has_value());  // the list reads itself again
      EXPECT_EQ(toastTexts(), QStringList{warning});
      EXPECT_TRUE(feedback.errorAlerts.empty());
    } else {
      // Told it failed, and the form stays to be sent again.
      EXPECT_TRUE(saved.empty());
      EXPECT_FALSE(toastTexts().contains(warning));
      EXPECT_EQ(feedback.errorAlerts.size(), 1U);
      EXPECT_FALSE(holder->isLoading());
    }
  }
}

TEST_F(CategoryScreensTest, ThePickerTicksInMultiModeAndOffersTheListWhenEmpty) {
  std::vector<QList<Category>> handed;
  auto* holder = new zunaro::CategoryWidgetSelectProvider(
      api.get(), &feedback, [&handed](const QList<Category>& c) { handed.push_back(c); },
      QStringLiteral("selectMultiItem"), false);
  zunaro::CategoryWidgetSelect picker(holder);
  picker.resize(560, 700);
  picker.show();
  ASSERT_TRUE(waitUntil([&] { return picker.rows().size() == 5; }));
  ASSERT_NE(picker.selectButton(), nullptr);
  // Ticked from the bottom up on purpose: the result below has Bebidas (row 1) before Sobremesas
  // (row 3), so the picker hands back list order and not the order of the taps.
  tap(picker.rows().at(3));
  tap(picker.rows().at(1));
  EXPECT_TRUE(picker.rows().at(1)->checkBox()->isChecked());
  shootCatalog(&picker, "category_picker_multi");
  tap(picker.selectButton());
  // The ticks alone hand nothing back; the single call comes from the select button and carries
  // both categories.
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed.front().size(), 2);
  EXPECT_EQ(handed.front().at(0).name, QStringLiteral("Bebidas"));
  EXPECT_EQ(handed.front().at(1).name, QStringLiteral("Sobremesas"));

  // Single mode: no boxes, no "selecionar", a tap hands one back.
  catalog->categories() = QJsonArray();
  auto* single = new zunaro::CategoryWidgetSelectProvider(
      api.get(), &feedback, [&handed](const QList<Category>& c) { handed.push_back(c); },
      QStringLiteral("selectItem"));
  zunaro::CategoryWidgetSelect empty(single);
  empty.show();
  ASSERT_TRUE(waitUntil([&] { return empty.body()->currentWidget() == empty.emptyPage(); }));
  EXPECT_EQ(empty.selectButton(), nullptr);
  auto* add = empty.emptyPage()->findChild<QAbstractButton*>();
  tap(add);
  ASSERT_TRUE(waitUntil([&] { return !feedback.routes.empty(); }));
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/category/list"));
  // One read for each of the two pickers. Going to the category list does not make the second
  // picker read a third time.
  EXPECT_EQ(server.requestCount(QStringLiteral("categories/list")), 2);  // not read again
}

TEST_F(CategoryScreensTest, TheChipShowsInactiveAtHalfOpacityAndTheSelectedBorder) {
  const zunaro::KitTheme& theme = zunaro::KitTheme::current();
  // Paints the chip on a black image. DrawChildren leaves out the window background, so whatever
  // the chip does not cover fully lets the black through and its opacity can be read from the
  // colour.
  const auto render = [](const Category& category) {
    zunaro::CategoryCardListAsFilter chip(category, {});
    chip.resize(200, 57);
    QImage image(chip.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    chip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  Category active =
      Category::fromMap(parsed(R"({"id":1,"name":"Pizzas","icon":"🍕","active_on_menu":true})"));
  Category inactive = active;
  inactive.activeOnMenu = false;
  Category selected = active;
  selected.isSelected = true;
  const QPoint inside(12, 30);  // beside the name, inside the border
  // The middle of the 200 pixel wide chip, one pixel below its top edge, away from the corners.
  const QPoint onBorder(100, 1);
  const QColor activeFill = render(active).pixelColor(inside);
  const QColor inactiveFill = render(inactive).pixelColor(inside);
  EXPECT_EQ(activeFill, theme.surface);
  // Half of the white surface over black.
  EXPECT_NEAR(inactiveFill.red(), 128, 3);
  const QColor border = render(selected).pixelColor(onBorder);
  // A wide tolerance, since a pixel at the edge can be a blend of the border and what lies beside
  // it.
  EXPECT_NEAR(border.red(), theme.tertiary.red(), 40);
  EXPECT_NEAR(border.green(), theme.tertiary.green(), 40);
  EXPECT_NEAR(border.blue(), theme.tertiary.blue(), 40);
  // The same point on an unselected chip has the plain surface colour, so the colour above does
  // come from the selection.
  EXPECT_EQ(render(active).pixelColor(onBorder), theme.surface);
  EXPECT_EQ(
      zunaro::CategoryCardListAsFilter(inactive, {}).label(),
      QStringLiteral("Pizzas (") + zunaro::Translations::tr(QStringLiteral("inativo")) + u')');
}

class AdditionalScreensTest : public CatalogFixture {
 protected:
  // The list in an active window, its first page shown: keys reach it.
  static std::unique_ptr<zunaro::AdditionalsListScreen> openActive(
      const zunaro::AdditionalsListDeps& deps) {
    // A function that returns a value cannot use ASSERT, so the checks here are EXPECTs and the
    // list is returned even when one fails. The tests look at the rows again before they rely on
    // them.
    auto list = std::make_unique<zunaro::AdditionalsListScreen>(
        new zunaro::AdditionalsListScreenProvider(deps), zunaro::ToolbarDeps{});
    list->resize(1000, 700);
    list->show();
    list->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
    EXPECT_TRUE(waitUntil([&] { return !list->rows().isEmpty(); }));
    return list;
  }
};

TEST_F(AdditionalScreensTest, TypingSearchesAfterTheWaitAndAFilterLeftUnusedChangesNothing) {
  // Shared between the test and the timer handed to the provider, so the test can end the search
  // wait itself instead of sleeping.
  auto timer = std::make_shared<ManualTimer::State>();
  std::optional<zunaro::ProductFilter> sheet;
  zunaro::AdditionalsListDeps deps;
  deps.api = api.get();
  deps.feedback = &feedback;
  deps.can = owner();
  deps.makeTimer = [timer] { return std::make_unique<ManualTimer>(timer); };
  // Keeps the copy and drops the callback, like a user who opens the sheet and never applies it.
  deps.openFilter = [&sheet](const zunaro::ProductFilter& copy,
                             std::function<void(const zunaro::ProductFilter&)>) { sheet = copy; };
  zunaro::AdditionalsListScreen list(new zunaro::AdditionalsListScreenProvider(deps),
                                     zunaro::ToolbarDeps{});
  list.resize(1000, 700);
  list.show();
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 8; }));
  EXPECT_TRUE(list.body()->rowsColumn()->handlesVisible());
  ASSERT_TRUE(waitUntil([&] { return list.body()->rowsColumn()->handlesEnabled(); }));
  // The add-on without a category shows "➕" and no category line.
  auto* bare = list.rows().last();
  EXPECT_EQ(bare->symbolText(), QStringLiteral("➕"));
  EXPECT_TRUE(bare->categoryText().isEmpty());
  shootCatalog(&list, "additionals_list");

  // From here on only requests caused by the typing are counted.
  server.clearRequests();
  QLineEdit* field = list.searchBox()->input()->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, QStringLiteral("bor"));
  // A search result is just part of the list and cannot be put in order, so the handles go as soon
  // as something is typed, before the wait ends.
  EXPECT_FALSE(list.body()->rowsColumn()->handlesVisible());
  EXPECT_EQ(server.requestCount(QStringLiteral("additionals/list")), 0);
  timer->fire();
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 1; }));
  EXPECT_EQ(lastBody(QStringLiteral("additionals/list"))["name"].toString(), QStringLiteral("bor"));

  // The filter sheet gets a copy; left without "buscar", nothing changes.
  tap(list.filterButton());
  ASSERT_TRUE(sheet.has_value());
  // Changes the sheet's copy only. Had it been the list's own filter, category 4 would appear in a
  // later request.
  sheet->categoryIds = QList<qint64>{4};
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  // The full list comes back without another fire(): emptying the field does not depend on the
  // search wait.
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 8; }));
  EXPECT_FALSE(
      lastBody(QStringLiteral("additionals/list")).contains(QStringLiteral("category_ids")));
  EXPECT_TRUE(list.body()->rowsColumn()->handlesVisible());
}

TEST_F(AdditionalScreensTest, TheRowsOptionsButtonOpensItsMenuAndItsChoicesAct) {
  std::optional<zunaro::Additional> edited;
  zunaro::AdditionalsListDeps deps;
  deps.api = api.get();
  deps.feedback = &feedback;
  deps.can = owner();
  deps.openForm = [&edited](const std::optional<zunaro::Additional>& additional,
                            zunaro::AdditionalOnSave) { edited = additional; };
  zunaro::AdditionalsListScreen list(new zunaro::AdditionalsListScreenProvider(deps),
                                     zunaro::ToolbarDeps{});
  list.resize(1000, 700);
  list.show();
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 8; }));
  zunaro::AdditionalCardList* first = list.rows().first();
  // Copied now, because the row is gone after the delete while its id is still needed for the
  // checks.
  const zunaro::Additional shown = first->additional();
  ASSERT_TRUE(first->hasMenu());
  // A click beside the button opens nothing; one on it opens the menu.
  QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(80, first->height() / 2));
  // The menu is created when it is first opened, so no QMenu child means that the click was
  // ignored.
  EXPECT_EQ(first->findChild<QMenu*>(), nullptr);
  QTest::mouseClick(first, Qt::LeftButton, {}, first->menuButtonRect().center());
  QMenu* menu = first->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  QStringList entries;
  for (QAction* action : menu->actions()) entries << action->objectName();
  // Object names are compared because the visible texts depend on the language. Their order
  // matters too: the triggers below go by index.
  EXPECT_EQ(entries, (QStringList{"update", "delete"}));

  menu->actions().at(0)->trigger();
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->id, shown.id);

  // "delete", confirmed: the row goes and the server is told.
  menu->close();
  server.clearRequests();
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  // Triggered on the closed menu, so the menu and its actions must outlive close().
  menu->actions().at(1)->trigger();
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 7; }));
  EXPECT_EQ(feedback.alerts.back().options.title,
            zunaro::Translations::tr(QStringLiteral("excluir_adicional")));
  ASSERT_TRUE(waitUntil([&] { return !requestLines().isEmpty(); }));
  EXPECT_EQ(requestLines().first(), QStringLiteral("DELETE additionals/%1").arg(shown.id));
  for (auto* row : list.rows()) EXPECT_NE(row->additional().id, shown.id);

  // Without the permission the rows have no options.
  deps.can = nobody();
  zunaro::AdditionalsListScreen waiter(new zunaro::AdditionalsListScreenProvider(deps),
                                       zunaro::ToolbarDeps{});
  waiter.resize(1000, 700);
  waiter.show();
  ASSERT_TRUE(waitUntil([&] { return !waiter.rows().isEmpty(); }));
  EXPECT_FALSE(waiter.rows().first()->hasMenu());
  EXPECT_EQ(waiter.rows().first()->menu(), nullptr);
  EXPECT_TRUE(waiter.rows().first()->menuButtonRect().isEmpty());
}

TEST_F(AdditionalScreensTest, TabReachesTheRowsOptionsButtonAndEnterOpensItsMenu) {
  zunaro::AdditionalsListDeps deps;
  deps.api = api.get();
  deps.feedback = &feedback;
  deps.can = owner();
  deps.openForm = [](const std::optional<zunaro::Additional>&, zunaro::AdditionalOnSave) {};
  const std::unique_ptr<zunaro::AdditionalsListScreen> screen = openActive(deps);
  zunaro::AdditionalsListScreen& list = *screen;
  ASSERT_EQ(list.rows().size(), 8);
  QLineEdit* field = list.searchBox()->input()->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  field->setFocus(Qt::OtherFocusReason);
  // Asks for the focused widget at each press, since every Tab may have moved the focus since the
  // last one.
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };
  // A few stops (the search box's own) may come first.
  for (int i = 0; i < 6 && QApplication::focusWidget() != list.rows().first(); ++i) {
    press(Qt::Key_Tab);
  }
  zunaro::AdditionalCardList* first = list.rows().first();
  ASSERT_EQ(QApplication::focusWidget(), first);
  // The options button is the row's only stop and so has index 0; the next Tab leaves the row.
  EXPECT_EQ(first->focusedTarget(), 0);
  // The next Tab is the next row's button, Shift+Tab comes back.
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), list.rows().at(1));
  press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), first);

  press(Qt::Key_Return);
  QMenu* menu = first->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  QStringList entries;
  for (QAction* action : menu->actions()) entries << action->objectName();
  EXPECT_EQ(entries, (QStringList{"update", "delete"}));
  // An open popup menu takes the keyboard, so it has to be closed before the second list is tested
  // with Tab.
  menu->close();

  // Without the permission the rows have nothing to reach.
  deps.can = nobody();
  const std::unique_ptr<zunaro::AdditionalsListScreen> waiter = openActive(deps);
  ASSERT_FALSE(waiter->rows().isEmpty());
  waiter->searchBox()->input()->findChild<QLineEdit*>()->setFocus(Qt::OtherFocusReason);
  // Twelve presses are twice what the first list was allowed for reaching a row, so rows that
  // could still take focus would be met.
  for (int i = 0; i < 12; ++i) {
    press(Qt::Key_Tab);
    EXPECT_EQ(qobject_cast<zunaro::AdditionalCardList*>(QApplication::focusWidget()), nullptr);
  }
}

}  // namespace
}  // namespace catalog_test
