/*
 * Takes a SearchableDropdown through its whole cycle: a click or key on its box opens a
 * SearchableDropdownDialog, typing there narrows the rows, and picking a row hands that item to
 * onChanged and closes the dialog. Opening does not block, so a test reads dialog() right after
 * the click. The fixture's make() builds each dropdown inside one visible window, with days() as
 * the usual items. Rows are tracked by their index in the items and not by label, which the
 * repeated label in days() puts to the test.
 */
#include "kit_test_helpers_1.h"

#include "widgets/kit/kit_text.h"
#include "widgets/kit/searchable_dropdown.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace zunaro;
using kit_test::click;

namespace {

// The id tells apart two entries that carry the same name.
struct Weekday {
  int id;
  QString name;
};

class SearchableDropdownTest : public ::testing::Test {
 protected:
  // Declared before the window, so it outlives the window and the dropdowns the window owns.
  AppScope scope;
  QWidget window;
  void SetUp() override {
    // The placeholder and no-result texts are expected in Portuguese, so the language is set
    // before a dropdown is built.
    kit_test::withPortuguese(scope);
    window.resize(700, 600);
    kit_test::show(&window, {700, 600});
  }

  // The window owns the result, though a caller may delete it earlier. Tests that pass an empty
  // onChanged close the dialog without choosing a row.
  SearchableDropdown<Weekday>* make(std::optional<Weekday> value, QList<Weekday> items,
                                    std::function<void(const std::optional<Weekday>&)> onChanged,
                                    bool showSearch = true) {
    auto* dropdown =
        new SearchableDropdown<Weekday>({.value = std::move(value),
                                         .items = std::move(items),
                                         .onChanged = std::move(onChanged),
                                         .itemLabel = [](const Weekday& d) { return d.name; },
                                         .hint = QStringLiteral("Dia da semana"),
                                         .radius = 14,
                                         .showSearch = showSearch},
                                        &window);
    dropdown->setGeometry(10, 10, 300, 50);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    dropdown->show();
    return dropdown;
  }

  // "Terça" stands at indexes 1 and 3 with ids 2 and 4, so a lookup by label would find the wrong
  // one of the two.
  static QList<Weekday> days() {
    return {{1, QStringLiteral("Segunda")},
            {2, QStringLiteral("Terça")},
            {3, QStringLiteral("Quarta")},
            {4, QStringLiteral("Terça")}};
  }
};

TEST_F(SearchableDropdownTest, BoxShowsHintOrTheValuesLabel) {
  auto* empty = make(std::nullopt, days(), {});
  EXPECT_EQ(empty->field()->shownText()->fullText(), QStringLiteral("Dia da semana"));
  EXPECT_EQ(empty->field()->shownText()->style().color, QColor::fromRgba(0xFF232323));
  auto* chosen = make(Weekday{3, QStringLiteral("Quarta")}, days(), {});
  EXPECT_EQ(chosen->field()->shownText()->fullText(), QStringLiteral("Quarta"));
  click(chosen->field()->box());
  ASSERT_NE(chosen->dialog(), nullptr);
  // The title is the hint even when a value is chosen and the box shows that value instead.
  EXPECT_EQ(chosen->dialog()->windowTitle(), QStringLiteral("Dia da semana"));
  chosen->dialog()->reject();
}

TEST_F(SearchableDropdownTest, SearchIgnoresCaseAndShowsNoResults) {
  auto* dropdown = make(std::nullopt, days(), {});
  click(dropdown->field()->box());
  SearchableDropdownDialog* dialog = dropdown->dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->list()->count(), 4);
  EXPECT_EQ(dialog->searchField()->placeholderText(), QStringLiteral("Digite para buscar..."));
  QTest::keyClicks(dialog->searchField(), QStringLiteral("TER"));
  // These are indexes into the items, not ids: "TER" matches both "Terça" entries, at 1 and 3.
  EXPECT_EQ(dialog->filteredItems(), (QList<int>{1, 3}));
  // The keys are added to what is already typed, so the query is now "TERxyz" and matches nothing.
  QTest::keyClicks(dialog->searchField(), QStringLiteral("xyz"));
  EXPECT_TRUE(dialog->filteredItems().isEmpty());
  EXPECT_TRUE(dialog->emptyText()->isVisible());
  EXPECT_EQ(dialog->emptyText()->fullText(), QStringLiteral("Nenhum resultado encontrado"));
  dialog->reject();
}

TEST_F(SearchableDropdownTest, TappingARowHandsOverThatItemAndCloses) {
  std::optional<Weekday> chosen;
  int calls = 0;
  auto* dropdown = make(std::nullopt, days(), [&](const std::optional<Weekday>& d) {
    chosen = d;
    ++calls;
  });
  click(dropdown->field()->box());
  // The dialog may delete itself on closing; a QPointer then turns null, where a plain pointer
  // would dangle.
  QPointer<SearchableDropdownDialog> dialog = dropdown->dialog();
  ASSERT_TRUE(dialog);
  kit_test::show(dialog.data(), dialog->sizeHint());
  // Two rows share the label "Terça"; the second one (id 4) is tapped.
  QListWidget* list = dialog->list();
  // visualItemRect() answers in viewport coordinates, so the click below goes to the viewport and
  // not to the list. The dialog is shown first so that its rows have been laid out.
  const QRect row = list->visualItemRect(list->item(3));
  click(list->viewport(), row.center());
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->id, 4);
  // Lets queued events run, as closing or deletion may be deferred. Either outcome passes: the
  // dialog gone or merely hidden.
  QTest::qWait(0);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST_F(SearchableDropdownTest, ClosingWithoutAChoiceCallsNothing) {
  int calls = 0;
  auto* dropdown = make(std::nullopt, days(), [&](const auto&) { ++calls; });
  click(dropdown->field()->box());
  QPointer<SearchableDropdownDialog> dialog = dropdown->dialog();
  ASSERT_TRUE(dialog);
  kit_test::show(dialog.data(), dialog->sizeHint());
  click(dialog->closeButton());
  // Dismissing the dialog does not report an empty optional either; the callback is not run at
  // all.
  EXPECT_EQ(calls, 0);
  // Every opening starts afresh.
  click(dropdown->field()->box());
  ASSERT_NE(dropdown->dialog(), nullptr);
  EXPECT_EQ(dropdown->dialog()->searchField()->text(), QString());
  EXPECT_EQ(dropdown->dialog()->list()->count(), 4);
  dropdown->dialog()->reject();
}

// From the keyboard: the box is a Tab stop; Space or Enter opens the
// picker on the first row; Up and Down move the row (also from the search
// field, whose text filters first) and Enter chooses it.
TEST_F(SearchableDropdownTest, TheKeyboardOpensThePickerAndChoosesARow) {
  struct Case {
    const char* name;
    bool showSearch;
    Qt::Key opens;
    QString typed;
    QList<Qt::Key> moves;
    int chosenId;
  };
  // Each picker starts on row 0. Two downs and one up end on row 1, id 2. Typing "ter" leaves ids
  // 2 and 4 with the first current, so one down reaches id 4.
  const Case cases[] = {
      {"Space, without search: the first row", false, Qt::Key_Space, {}, {}, 1},
      {"Enter, without search: two down, one up",
       false,
       Qt::Key_Return,
       {},
       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
       2},
      {"Space, search: typed, then down",
       true,
       Qt::Key_Space,
       QStringLiteral("ter"),
       {Qt::Key_Down},
       4},
      {"Enter, search: the first match", true, Qt::Key_Enter, QStringLiteral("qua"), {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Weekday> chosen;
    auto* dropdown = make(
        std::nullopt, days(), [&](const std::optional<Weekday>& d) { chosen = d; }, c.showSearch);
    QWidget* box = dropdown->field()->box();
    EXPECT_TRUE(box->focusPolicy() & Qt::TabFocus);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, c.opens);
    QPointer<SearchableDropdownDialog> dialog = dropdown->dialog();
    ASSERT_TRUE(dialog);
    kit_test::show(dialog.data(), dialog->sizeHint());
    // The keys go to the widget that should hold the focus: the search field where there is one,
    // otherwise the list.
    QWidget* keys = c.showSearch ? static_cast<QWidget*>(dialog->searchField()) : dialog->list();
    EXPECT_EQ(dialog->focusWidget(), keys);
    EXPECT_EQ(dialog->list()->currentRow(), 0);
    // Without a search field the typed text is empty and this sends nothing.
    QTest::keyClicks(keys, c.typed);
    for (const Qt::Key key : c.moves) QTest::keyClick(keys, key);
    QTest::keyClick(keys, Qt::Key_Return);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, c.chosenId);
    QTest::qWait(0);
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    // Its callback refers to this iteration's chosen, and the window would otherwise keep the
    // dropdown until the test ends.
    delete dropdown;
  }
}

TEST_F(SearchableDropdownTest, WithoutSearchAndWithoutItems) {
  auto* plain = make(std::nullopt, days(), {}, false);
  click(plain->field()->box());
  ASSERT_NE(plain->dialog(), nullptr);
  // Without search there is no field at all, so searchField() has to be checked for null.
  EXPECT_EQ(plain->dialog()->searchField(), nullptr);
  plain->dialog()->reject();

  auto* none = make(std::nullopt, {}, {});
  // An empty list still opens the picker, which then shows the no-result text.
  click(none->field()->box());
  ASSERT_NE(none->dialog(), nullptr);
  EXPECT_TRUE(none->dialog()->filteredItems().isEmpty());
  EXPECT_EQ(none->dialog()->emptyText()->fullText(), QStringLiteral("Nenhum resultado encontrado"));
  none->dialog()->reject();
}

// filterItems() is static and needs no dialog. It matches anywhere in the label: "P" finds "Pizza"
// and "pastel", and "UCO" finds "Suco" from its second letter.
TEST(SearchableDropdownFilter, KeepsOrderAndEveryItemForAnEmptyQuery) {
  const QStringList labels{QStringLiteral("Pizza"), QStringLiteral("pastel"),
                           QStringLiteral("Suco")};
  EXPECT_EQ(SearchableDropdownDialog::filterItems(labels, QString()), (QList<int>{0, 1, 2}));
  EXPECT_EQ(SearchableDropdownDialog::filterItems(labels, QStringLiteral("P")), (QList<int>{0, 1}));
  EXPECT_EQ(SearchableDropdownDialog::filterItems(labels, QStringLiteral("UCO")), (QList<int>{2}));
}

}  // namespace
