#include "kit_test_helpers_1.h"

#include "widgets/kit/kit_text.h"
#include "widgets/kit/searchable_dropdown.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace zunaro;
using kit_test::click;

namespace {

struct Weekday {
  int id;
  QString name;
};

class SearchableDropdownTest : public ::testing::Test {
 protected:
  AppScope scope;
  QWidget window;
  void SetUp() override {
    kit_test::withPortuguese(scope);
    window.resize(700, 600);
    kit_test::show(&window, {700, 600});
  }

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
    dropdown->show();
    return dropdown;
  }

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
  EXPECT_EQ(dialog->filteredItems(), (QList<int>{1, 3}));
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
  QPointer<SearchableDropdownDialog> dialog = dropdown->dialog();
  ASSERT_TRUE(dialog);
  kit_test::show(dialog.data(), dialog->sizeHint());
  // Two rows share the label "Terça"; the second one (id 4) is tapped.
  QListWidget* list = dialog->list();
  const QRect row = list->visualItemRect(list->item(3));
  click(list->viewport(), row.center());
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->id, 4);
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
  EXPECT_EQ(calls, 0);
  // Every opening starts afresh.
  click(dropdown->field()->box());
  ASSERT_NE(dropdown->dialog(), nullptr);
  EXPECT_EQ(dropdown->dialog()->searchField()->text(), QString());
  EXPECT_EQ(dropdown->dialog()->list()->count(), 4);
  dropdown->dialog()->reject();
}

TEST_F(SearchableDropdownTest, WithoutSearchAndWithoutItems) {
  auto* plain = make(std::nullopt, days(), {}, false);
  click(plain->field()->box());
  ASSERT_NE(plain->dialog(), nullptr);
  EXPECT_EQ(plain->dialog()->searchField(), nullptr);
  plain->dialog()->reject();

  auto* none = make(std::nullopt, {}, {});
  click(none->field()->box());
  ASSERT_NE(none->dialog(), nullptr);
  EXPECT_TRUE(none->dialog()->filteredItems().isEmpty());
  EXPECT_EQ(none->dialog()->emptyText()->fullText(), QStringLiteral("Nenhum resultado encontrado"));
  none->dialog()->reject();
}

TEST(SearchableDropdownFilter, KeepsOrderAndEveryItemForAnEmptyQuery) {
  const QStringList labels{QStringLiteral("Pizza"), QStringLiteral("pastel"),
                           QStringLiteral("Suco")};
  EXPECT_EQ(SearchableDropdownDialog::filterItems(labels, QString()), (QList<int>{0, 1, 2}));
  EXPECT_EQ(SearchableDropdownDialog::filterItems(labels, QStringLiteral("P")), (QList<int>{0, 1}));
  EXPECT_EQ(SearchableDropdownDialog::filterItems(labels, QStringLiteral("UCO")), (QList<int>{2}));
}

}  // namespace
