// The option group screens driven as a user does: the picker's rows ticked
// and searched, the product form's section dragged and emptied, and the
// list's menu and delete.
#include <QAction>
#include <QMenu>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include "products/product_form_support.h"
#include "provider/product_option_group_select_provider.h"
#include "provider/product_option_groups_list_provider.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "utils/debounce_timer.h"
#include "widgets/catalog/product_option_group_select_widget.h"
#include "widgets/catalog/product_option_groups_list_screen.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/drag_handle_list.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/search_box.h"
#include "widgets/products/product_option_groups_section.h"

namespace catalog_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::ProductOptionGroup;
using zunaro::ProductOptionGroupSelectProvider;
using zunaro::ProductOptionGroupSelectRow;
using zunaro::ProductOptionGroupSelectWidget;

// A search wait the test ends by hand.
class ManualTimer : public zunaro::DebounceTimer {
 public:
  // The pointer is to the fixture's fireSearch, so the test holds the waiting callback and runs it
  // itself. The timer doesn't own it; the target has to outlive the timer.
  explicit ManualTimer(std::function<void()>* fire) : fire_(fire) {}
  // The length of the wait is dropped and nothing runs by itself. A second start replaces the
  // callback of the first, as a debounce does, so the last key typed decides what is searched.
  void start(int, std::function<void()> fire) override { *fire_ = std::move(fire); }
  // An empty function stands for "no wait", which is what isActive reads back.
  void cancel() override { *fire_ = nullptr; }
  bool isActive() const override { return bool(*fire_); }

 private:
  std::function<void()>* fire_;
};

// The ASSERT returns from this helper, not from the test that called it. A null widget is reported
// as a fatal failure, yet the caller goes on to its next line.
void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class OptionGroupScreensTest : public products_test::FormFixture {
 protected:
  // Searches the rows shown at this moment, so null means the group is not in the list now,
  // whether not loaded or left out by a search. Tests look rows up afresh after the list changes
  // instead of keeping pointers.
  ProductOptionGroupSelectRow* rowOf(ProductOptionGroupSelectWidget& picker, qint64 id) {
    for (ProductOptionGroupSelectRow* row : picker.rows()) {
      if (row->group().id == id) return row;
    }
    return nullptr;
  }

  // Lives in the fixture rather than in the test body, so it outlasts the local picker whose timer
  // writes to it.
  std::function<void()> fireSearch;
};

TEST_F(OptionGroupScreensTest, LinkedGroupsAreFixedAndOnlyTheVisibleChoiceIsAdded) {
  auto& form = make(fetched(105));  // linked: 11, 12, 13
  QSet<qint64> linked;
  for (const ProductOptionGroup& group : form.optionGroups()) linked.insert(group.id);
  std::vector<QList<ProductOptionGroup>> confirmed;
  // The callback does what the product form's opener needs: it records the choice and adds it to
  // the form. It captures `form` and `confirmed` by reference, and both are declared before the
  // picker, so they are destroyed after it.
  auto* holder = new ProductOptionGroupSelectProvider(
      api.get(), &feedback, linked,
      [&](const QList<ProductOptionGroup>& chosen) {
        confirmed.push_back(chosen);
        form.addOptionGroups(chosen);
      },
      std::make_unique<ManualTimer>(&fireSearch));
  ProductOptionGroupSelectWidget picker(holder, [] {});
  picker.resize(700, 730);
  picker.show();
  // Waits for the rows as well as the end of the load, because the rows belong to the widget and
  // the loading state to the provider.
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading() && !picker.rows().isEmpty(); }));
  for (qint64 id : {11, 12, 13}) {
    SCOPED_TRACE(id);
    ProductOptionGroupSelectRow* row = rowOf(picker, id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->checkBox()->isChecked());
    EXPECT_FALSE(row->checkBox()->isEnabled());
    // A linked group shows as ticked but does not count as selected, even after a click on its
    // row. Were it selected, confirming would hand it to the form a second time.
    click(row);
    EXPECT_FALSE(holder->isSelected(id));
  }
  // Ticked while visible so that the search below can hide a group that is already chosen.
  click(rowOf(picker, 51));
  ASSERT_TRUE(rowOf(picker, 51)->checkBox()->isChecked());

  // A search that leaves "Talheres" out, then "Coberturas" chosen.
  QLineEdit* search = picker.searchBox()->input()->lineEdit();
  QTest::keyClicks(search, QStringLiteral("Cobert"));
  ASSERT_TRUE(bool(fireSearch));
  // Called through a copy: the search may start or cancel the timer, which overwrites fireSearch,
  // and a std::function must not be replaced while it is running.
  std::function<void()> fire = fireSearch;
  fire();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading() && rowOf(picker, 53) != nullptr; }));
  // The text went to the server as `name`, so the shorter list is the server's answer and not a
  // filter over the rows already loaded.
  EXPECT_EQ(server.lastRequest().json()[u"name"].toString(), "Cobert");
  EXPECT_EQ(rowOf(picker, 51), nullptr);
  click(rowOf(picker, 53));
  click(picker.buttons()->confirmButton());
  // Group 51 was ticked before the search and is missing here: confirming takes the ticked groups
  // that are in the list at that moment. The form then holds its 3 linked groups plus 53, which
  // makes 4, with the new one last.
  ASSERT_EQ(confirmed.size(), 1u);
  ASSERT_EQ(confirmed.front().size(), 1);
  EXPECT_EQ(confirmed.front().first().id, 53);
  ASSERT_EQ(form.optionGroups().size(), 4);
  EXPECT_EQ(form.optionGroups().last().name, "Coberturas");
}

TEST_F(OptionGroupScreensTest, ConfirmingInLoadOrderNotTickOrder) {
  std::vector<QList<ProductOptionGroup>> confirmed;
  // The set of linked groups is empty, so 11, which is fixed in the test above, can be ticked
  // here.
  auto* holder = new ProductOptionGroupSelectProvider(
      api.get(), &feedback, {},
      [&](const QList<ProductOptionGroup>& chosen) { confirmed.push_back(chosen); },
      std::make_unique<ManualTimer>(&fireSearch));
  ProductOptionGroupSelectWidget picker(holder, [] {});
  picker.resize(700, 730);
  picker.show();
  ASSERT_TRUE(waitUntil([&] { return !picker.rows().isEmpty(); }));
  click(rowOf(picker, 53));
  click(rowOf(picker, 11));
  click(picker.buttons()->confirmButton());
  ASSERT_EQ(confirmed.size(), 1u);
  ASSERT_EQ(confirmed.front().size(), 2);
  // 53 was ticked first and 11 second, yet 11 comes first, because the result follows the order of
  // the loaded list.
  EXPECT_EQ(confirmed.front().at(0).id, 11);
  EXPECT_EQ(confirmed.front().at(1).id, 53);
}

TEST_F(OptionGroupScreensTest, ALaterPageThatFailsIsLeftOutSilently) {
  catalog->generateOptionGroups(60);
  auto* holder = new ProductOptionGroupSelectProvider(api.get(), &feedback, {}, {},
                                                      std::make_unique<ManualTimer>(&fireSearch));
  ProductOptionGroupSelectWidget picker(holder, [] {});
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  // The first page brings 45 of the groups, which leaves more for loadMore to ask for.
  ASSERT_EQ(holder->items().size(), 45);
  // Set after the first page has arrived, so the fault meets the request for the second. With
  // once() the request after that is answered normally.
  server.setFault(QStringLiteral("POST product-option-groups/list"),
                  standin::StandinFault::error(500, QJsonObject{{"message", "x"}}).once());
  holder->loadMore();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoadingMore(); }));
  // The failure shows in no state the user sees: no error page, no toast, and the 45 groups stay.
  EXPECT_FALSE(holder->hasError());
  EXPECT_TRUE(feedback.toasts.empty());
  EXPECT_EQ(holder->items().size(), 45);
  holder->loadMore();
  ASSERT_TRUE(waitUntil([&] { return holder->items().size() > 45; }));
  // Page 2 again, not 3: a failed page must not move the page count on, or its groups would be
  // skipped for good.
  EXPECT_EQ(server.lastRequest().json()[u"page"].toInt(), 2);
}

TEST_F(OptionGroupScreensTest, TheSectionDragsRemovesAndUnlinksOnSave) {
  auto& form = make(fetched(105));
  int pickerOpened = 0;
  zunaro::ProductOptionGroupsSection section(form, [&] { ++pickerOpened; });
  // The section is redrawn when the form announces a change. The drag and the removals below
  // change the form, and the loop that empties the list needs the row count to follow.
  QObject::connect(&form, &zunaro::NotifierDefault::changed, &section,
                   &zunaro::ProductOptionGroupsSection::refresh);
  section.resize(700, 400);
  section.show();
  // The drag is worked out from real positions, so the window has to be laid out and exposed
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
  zunaro::DragHandleList* list = section.list();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->content(0)->objectName(), "opt_group_11");

  // The first row's handle dragged below the third.
  QWidget* handle = list->handle(0);
  const QPoint start = handle->rect().center();
  // Mouse events carry positions local to the widget that receives them, so the list's bottom edge
  // is mapped into the handle's coordinates.
  const QPoint end = handle->mapFrom(list, QPoint(list->width() / 2, list->height() - 1));
  QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton,
                    Qt::LeftButton, {});
  QCoreApplication::sendEvent(handle, &press);
  // Moves a quarter of the way at a time, as a hand would. Multiplying before dividing makes step
  // 4 land exactly on `end`. The moves name no button of their own but report the left one as
  // held.
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = start + (end - start) * step / 4;
    QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     {});
    QCoreApplication::sendEvent(handle, &move);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end), Qt::LeftButton,
                      Qt::NoButton, {});
  QCoreApplication::sendEvent(handle, &release);
  QStringList order;
  for (const ProductOptionGroup& group : form.optionGroups()) order.append(group.name);
  // Group 11 was the first row and is now the last; the other two move up and keep their order.
  EXPECT_EQ(order, (QStringList{"Molhos", "Adicionais", "Ponto da carne"}));
  EXPECT_TRUE(form.optionGroupsChanged());

  click(section.addButton());
  EXPECT_EQ(pickerOpened, 1);

  // Every group removed by its button: the empty text, then the links go.
  while (list->count() > 0) {
    // The button is looked up anew on each turn, as removing a group changes which row is first.
    // Queued events run before the count is read again.
    auto* remove = list->content(0)->findChild<QPushButton*>(QStringLiteral("removeGroup"));
    click(remove);
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(section.emptyText()->isVisible());
  EXPECT_EQ(section.emptyText()->text(),
            zunaro::Translations::tr(QStringLiteral("nenhum_grupo_vinculado")));
  server.clearRequests();
  drive(form.save());
  ASSERT_GE(server.requestCount("products/105/option-groups"), 1);
  // The empty list is sent as such. Leaving the request out would keep the old links on the
  // server.
  EXPECT_EQ(server.requests("products/105/option-groups").first().json().toObject(),
            QJsonObject({{"groups", QJsonArray()}}));
}

TEST_F(OptionGroupScreensTest, TheListOffersChangesOnlyWithThePermission) {
  for (bool may : {false, true}) {
    SCOPED_TRACE(may);
    // The permission check is the one thing that differs between the two passes; `may` is captured
    // by value, and other aliases are refused in both.
    auto* holder = new zunaro::ProductOptionGroupsListProvider(
        api.get(), &feedback, [may](const QString& alias) {
          return may && alias == QStringLiteral("manage_registrations");
        });
    int opened = 0;
    zunaro::ProductOptionGroupsListScreen screen(holder, &feedback, {});
    holder->setOpenForm([&](const std::optional<ProductOptionGroup>&, auto) { ++opened; });
    screen.resize(900, 700);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return !screen.rows().isEmpty(); }));
    EXPECT_EQ(screen.body()->addButton() != nullptr, may);
    EXPECT_EQ(screen.rows().first()->hasMenu(), may);
    EXPECT_EQ(screen.rows().first()->menuButtonRect().isEmpty(), !may);
    click(screen.rows().first());
    // Without the permission a click on the row does nothing, so hiding the button and the menu is
    // not the sole guard.
    EXPECT_EQ(opened, may ? 1 : 0);
    if (!may) continue;
    // The options open under their button; "alterar" there opens the form.
    auto* row = screen.rows().first();
    // The menu button is an area within the row, so the click goes to the row itself at the centre
    // of that area.
    QTest::mouseClick(row, Qt::LeftButton, {}, row->menuButtonRect().center());
    ASSERT_NE(row->menu(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return row->menu()->isVisible(); }));
    QAction* update = row->menu()->findChild<QAction*>(QStringLiteral("update"));
    ASSERT_NE(update, nullptr);
    row->menu()->close();
    update->trigger();
    // One opening from the click on the row and one from the menu's action, which is triggered
    // directly and so works with the menu closed.
    EXPECT_EQ(opened, 2);
  }
}

TEST_F(OptionGroupScreensTest, ARefusedDeletePutsTheRowBack) {
  auto* holder = new zunaro::ProductOptionGroupsListProvider(api.get(), &feedback,
                                                             [](const QString&) { return true; });
  zunaro::ProductOptionGroupsListScreen screen(holder, &feedback, {});
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  const int count = holder->items().size();
  // Taken by value, since the list it comes from loses this entry during the delete and the id is
  // needed afterwards.
  const ProductOptionGroup second = holder->items().at(1);
  server.setFault(
      QStringLiteral("DELETE product-option-groups/{id}"),
      standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Em uso"}}).once());
  // Queued before the call, so the confirmation is answered as soon as it is asked.
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  // The task is kept instead of driven at once, so the list can be checked between the optimistic
  // removal and the server's refusal.
  auto deleting = holder->alertDelete(second);
  EXPECT_EQ(holder->items().size(), count - 1);  // gone at once
  drive(std::move(deleting));
  ASSERT_EQ(holder->items().size(), count);
  // Back at index 1, its old place, and not at the end of the list.
  EXPECT_EQ(holder->items().at(1).id, second.id);
  EXPECT_EQ(feedback.toasts.back().message, "Em uso");

  // The fault was for one request, so the same delete now goes through and the row stays away.
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  drive(holder->alertDelete(second));
  EXPECT_EQ(holder->items().size(), count - 1);
  EXPECT_EQ(feedback.toasts.back().message,
            zunaro::Translations::tr(QStringLiteral("grupo_opcional_removido")));
  // Checked in the server's own data too, which is keyed by the id as text.
  EXPECT_TRUE(catalog->optionGroups().value(QString::number(second.id)).isUndefined());
}

}  // namespace
}  // namespace catalog_test
