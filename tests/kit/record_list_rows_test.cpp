/*
 * Drives a list body from a record source that is changed by hand: a test sets the row count,
 * queues a list edit and notifies, and the body brings its rows into line. The checks cover the
 * place a clicked row reports once the records have shifted, the add buttons that come with the
 * right to manage, and the names a row's menu hands to its callback.
 */
#include "widgets/kit/record_list_rows.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "provider/list_edit.h"
#include "provider/notifier_default.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"

using namespace zunaro;

namespace {

// A list of plain records that changes only when the test says so.
class PlainRowsSource : public NotifierDefault, public RecordListSource {
 public:
  int rows{0};
  QList<ListEdit> edits;

  NotifierDefault& holder() override { return *this; }
  int count() const override { return rows; }
  // Hands over the queued edits and leaves the queue empty, so no edit is applied twice.
  QList<ListEdit> takeEdits() override { return std::exchange(edits, {}); }
  void loadMore() override {}
  void reload() override {}

  // The edit is queued before the notification, so a listener that takes the edits while being
  // told finds it. The caller sets `rows` first, because count() reads it live.
  void tell(ListEdit edit) {
    edits.append(edit);
    notifyListeners();
  }
};

// A body of push-button rows, each reporting its clicks with the place
// connectRowAt hands over.
class RowPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordListBodyOptions options;
    // The lambda looks up `body` only when a row is made. The source is still empty during
    // construction, so the four rows are made by the later tell(), when `body` is already
    // assigned.
    options.makeRow = [this](int) {
      auto* row = new QPushButton;
      connectRowAt(body.get(), source, row, &QPushButton::clicked,
                   [this](int at, bool) { places.append(at); });
      return row;
    };
    body = std::make_unique<RecordListBody>(source, std::move(options));
    source.rows = 4;
    source.tell(ListEdit::inserted(0, 4));
    ASSERT_EQ(body->rows().size(), 4);
  }

  QPushButton* row(int index) const { return static_cast<QPushButton*>(body->rows().at(index)); }

  // Declared before `body`, so it is destroyed after the body that refers to it.
  PlainRowsSource source;
  std::unique_ptr<RecordListBody> body;
  QList<int> places;
};

TEST_F(RowPlaces, ARowAfterADeletedOneReportsItsPlaceNow) {
  // Taken before the edit: removing record 0 moves this button from place 3 to place 2, and its
  // click must report 2.
  QPushButton* last = row(3);
  source.rows = 3;
  source.tell(ListEdit::removed(0, 1));
  last->click();
  EXPECT_EQ(places, QList<int>{2});
}

TEST_F(RowPlaces, ARowTheHolderNoLongerHasReportsNothing) {
  // The holder dropped its last record and has not told the body yet.
  source.rows = 3;
  // Its place, 3, is outside the three records left (0 to 2), so the click adds nothing, while row
  // 1 still reports 1.
  row(3)->click();
  row(1)->click();
  EXPECT_EQ(places, QList<int>{1});
}

struct ManagedCase {
  const char* name;
  bool canManage;
  bool addButtons;
};

class ManagedListOptions : public ::testing::TestWithParam<ManagedCase> {};

TEST_P(ManagedListOptions, TheAddButtonsStandForTheRightOnly) {
  PlainRowsSource source;
  int added = 0;
  RecordListBody body(source,
                      managedListOptions(QStringLiteral("Nada aqui"), GetParam().canManage,
                                         QStringLiteral("Adicionar item"), [&added] { ++added; }));
  body.refresh();
  EXPECT_EQ(body.stack()->currentWidget(), body.emptyPage());
  ASSERT_NE(body.errorPage()->button(), nullptr);
  EXPECT_EQ(body.errorPage()->button()->text(), Translations::tr("tentar_novamente"));
  QAbstractButton* emptyButton = body.emptyPage()->button();
  EXPECT_EQ(emptyButton != nullptr, GetParam().addButtons);
  EXPECT_EQ(body.addButton() != nullptr, GetParam().addButtons);
  if (body.addButton() != nullptr) {
    EXPECT_EQ(body.addButton()->text(), QStringLiteral("+"));
    // Both buttons run the same callback, so one click on each brings the count to 2.
    body.addButton()->click();
    emptyButton->click();
    EXPECT_EQ(added, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Rights, ManagedListOptions,
                         ::testing::Values(ManagedCase{"Manager", true, true},
                                           ManagedCase{"Viewer", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowEditMenu, EachEntryHandsItsName) {
  QWidget row;
  QStringList chosen;
  QMenu* menu = rowEditMenu(&row, QStringLiteral("Alterar"), QStringLiteral("Excluir"),
                            [&chosen](const QString& action) { chosen.append(action); });
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Alterar"));
  EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Excluir"));
  // Triggered against the menu's order, so the names recorded must follow the entry and not its
  // turn.
  menu->actions().at(1)->trigger();
  menu->actions().at(0)->trigger();
  EXPECT_EQ(chosen, (QStringList{QStringLiteral("delete"), QStringLiteral("update")}));
}

}  // namespace
