/*
 * Checks a list screen from end to end: a holder of names notifies, the body remakes its label
 * rows, and typing in the search box goes back to the holder. The same screen can read the
 * holder's edits directly or watch its revision number, and both ways must give the same rows.
 * Other tests cover who deletes the holder, what stands at the top of the column, when a heading
 * over the rows is shown, and which texts a row's menu takes.
 */
#include "kit_test_helpers_1.h"
#include "main/app_scope.h"
#include "provider/record_list_provider.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/record_list_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace zunaro;

namespace {

// A list of names that changes only when the test says so: it tells the
// body its edits, and also counts its changes as a revision, so a screen
// may read it either way.
class ShellNamesHolder : public NotifierDefault, public RecordListSource {
 public:
  QStringList names;
  QList<ListEdit> edits;
  quint64 revision{0};
  // Each text the search box handed over, in order of arrival.
  QStringList searches;

  NotifierDefault& holder() override { return *this; }
  int count() const override { return int(names.size()); }
  QList<ListEdit> takeEdits() override { return std::exchange(edits, {}); }
  void loadMore() override {}
  void reload() override {}
  void onSearchChanged(const QString& text) { searches.append(text); }

  // Names, revision and edit are all in place before listeners are told, since a body may read any
  // of them during the notification. The edit is a reset, so the whole list is replaced whatever
  // differs between the old and new names.
  void setNames(QStringList now) {
    names = std::move(now);
    ++revision;
    edits.append(ListEdit::reset());
    notifyListeners();
  }
};

// A route list on the shell: its bar (the one given, or a top bar), the
// typing search over the rows and the body, over the holder itself or
// through its revision.
class ShellNamesScreen : public RecordListScreen<ShellNamesHolder, QLabel> {
 public:
  // Without a bar the column starts with a toolbar built from default options. The body is added
  // exactly once, by one of two overloads, and the options are moved into it, so the search box
  // and row maker must be set before that.
  ShellNamesScreen(ShellNamesHolder* holder, HolderTie tie, bool byRevision, QWidget* bar = nullptr)
      : RecordListScreen(holder, nullptr, tie) {
    QVBoxLayout* column =
        bar != nullptr ? startColumn(QStringLiteral("shellNamesScreen"), bar)
                       : startColumn(QStringLiteral("shellNamesScreen"), ToolbarAppOptions{});
    RecordListBodyOptions options;
    options.above = {addTypingSearch(QStringLiteral("Buscar"))};
    options.makeRow = [this](int index) {
      // Made under the rows' column from the start, which the screen hands out through
      // rowsParent().
      return new QLabel(provider_->names.at(index), rowsParent());
    };
    if (!byRevision) {
      addBody(column, std::move(options));
      return;
    }
    RevisionListReads reads;
    // Both reads go through the holder at each call, so they give its present state and not the
    // one at construction.
    reads.count = [this] { return int(provider_->names.size()); };
    reads.revision = [this] { return provider_->revision; };
    addBody(column, std::move(options), std::move(reads));
  }
  using RecordListScreen::rowsParent;
};

QStringList rowTexts(const ShellNamesScreen& screen) {
  QStringList texts;
  for (QLabel* row : screen.rows()) texts.append(row->text());
  return texts;
}

TEST(RecordListScreen, KeepsItsHolderAsTiedAndDisposesItAsItGoes) {
  struct Case {
    const char* name;
    HolderTie tie;
    bool aliveAfterScreen;
  };
  const Case cases[] = {{"child", HolderTie::child, false},
                        {"deleted after", HolderTie::deletedAfter, true}};
  for (const Case& c : cases) {
    auto* holder = new ShellNamesHolder;
    // A QPointer turns null when its object is deleted, so the holder's life can be tested after
    // the screen is gone without touching a dangling pointer.
    QPointer<ShellNamesHolder> watch(holder);
    auto* screen = new ShellNamesScreen(holder, c.tie, false);
    EXPECT_EQ(holder->parent() == screen, c.tie == HolderTie::child) << c.name;
    EXPECT_EQ(screen->objectName(), QStringLiteral("shellNamesScreen")) << c.name;
    delete screen;
    // A child holder dies with the screen, as Qt deletes children with their parent. One tied as
    // deletedAfter must still exist here, though already disposed.
    ASSERT_EQ(!watch.isNull(), c.aliveAfterScreen) << c.name;
    if (watch) {
      EXPECT_TRUE(watch->isDisposed()) << c.name;
      // A change that lands now reaches no view.
      watch->setNames({QStringLiteral("Ana")});
      // No event loop runs in this test, so the pending deletion is delivered by hand; until then
      // the holder stays alive.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(watch.isNull()) << c.name;
    }
  }
}

TEST(RecordListScreen, RowsFollowTheHolderItselfOrItsRevisionAndAreMadeInTheRowsColumn) {
  for (const bool byRevision : {false, true}) {
    auto* holder = new ShellNamesHolder;
    auto screen = std::make_unique<ShellNamesScreen>(holder, HolderTie::child, byRevision);
    holder->setNames({QStringLiteral("Ana"), QStringLiteral("Bia")});
    EXPECT_EQ(rowTexts(*screen), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bia")}))
        << byRevision;
    // Going from two names to one shows that old rows leave as well as new ones arriving. The
    // check is an ASSERT because first() below needs a row.
    holder->setNames({QStringLiteral("Caio")});
    ASSERT_EQ(rowTexts(*screen), QStringList{QStringLiteral("Caio")}) << byRevision;
    EXPECT_EQ(screen->rowsParent(), screen->body()->rowsColumn()) << byRevision;
    EXPECT_TRUE(screen->body()->rowsColumn()->isAncestorOf(screen->rows().first())) << byRevision;
    // The body goes before the source it reads.
    screen.reset();
  }
}

TEST(RecordListScreen, TheSearchBoxHandsEachChangeToTheHolder) {
  auto* holder = new ShellNamesHolder;
  ShellNamesScreen screen(holder, HolderTie::child, false);
  kit_test::show(&screen, QSize(600, 500));
  ASSERT_NE(screen.searchBox(), nullptr);
  EXPECT_TRUE(screen.body()->isAncestorOf(screen.searchBox()));
  // Two keystrokes must give two calls, each with the whole text so far: "a", then "an". A search
  // that reported only the final text would fail.
  QTest::keyClicks(screen.searchBox()->input()->lineEdit(), QStringLiteral("an"));
  EXPECT_EQ(holder->searches, (QStringList{QStringLiteral("a"), QStringLiteral("an")}));
}

TEST(RecordListScreen, AnyBarGivenTopsTheColumn) {
  // Created without a parent; putting it in the screen's layout makes the screen its parent, and
  // so its owner.
  auto* bar = new QLabel(QStringLiteral("Clientes"));
  ShellNamesScreen screen(new ShellNamesHolder, HolderTie::child, false, bar);
  ASSERT_NE(screen.layout(), nullptr);
  EXPECT_EQ(screen.layout()->itemAt(0)->widget(), bar);
  EXPECT_EQ(bar->parent(), &screen);
  EXPECT_EQ(screen.layout()->itemAt(1)->widget(), screen.body());
}

// A body of `holder`'s names under `heading`, shown only with the rows.
std::unique_ptr<RecordListBody> headedBody(ShellNamesHolder& holder, QLabel* heading) {
  RecordListBodyOptions options;
  options.above = {heading};
  options.aboveWithRowsOnly = true;
  // Holds the holder by reference, so the holder must outlive the body. The tests declare it
  // first, which destroys it last.
  options.makeRow = [&holder](int index) { return new QLabel(holder.names.at(index)); };
  return std::make_unique<RecordListBody>(holder, std::move(options));
}

TEST(RecordListScreen, AHeadingOverTheRowsShowsOnlyWhileTheRowsDo) {
  struct Case {
    const char* name;
    bool loading;
    bool failed;
    QStringList names;
    bool shown;
  };
  const Case cases[] = {
      {"loading", true, false, {}, false},
      {"failed", false, true, {}, false},
      {"empty", false, false, {}, false},
      {"rows", false, false, {QStringLiteral("Ana")}, true},
  };
  for (const Case& c : cases) {
    ShellNamesHolder holder;
    auto* heading = new QLabel(QStringLiteral("Versões"));
    const auto body = headedBody(holder, heading);
    holder.setIsLoading(c.loading);
    holder.setHasError(c.failed);
    // Comes last and notifies even for an empty list, so the body is told once loading, error and
    // names are all set.
    holder.setNames(c.names);
    // isHidden() is asked because the body is never put on screen: isVisible() would be false in
    // every case.
    EXPECT_EQ(!heading->isHidden(), c.shown) << c.name;
  }
  // Rows that go take their heading with them.
  ShellNamesHolder holder;
  auto* heading = new QLabel(QStringLiteral("Versões"));
  const auto body = headedBody(holder, heading);
  holder.setNames({QStringLiteral("Ana")});
  ASSERT_FALSE(heading->isHidden());
  holder.setNames({});
  EXPECT_TRUE(heading->isHidden());
}

// A row's menu says what its texts say, or the kit's when it names none.
TEST(RecordListScreen, RowMenusTakeTheKitsTextsUnlessTheyNameTheirOwn) {
  AppScope scope;
  // The first case expects Portuguese default texts, so the language is set before any menu is
  // made.
  kit_test::withPortuguese(scope);
  struct Case {
    const char* name;
    kit::RowEditMenuOptions options;
    QString tooltip;
    QStringList actions;
  };
  kit::RowEditMenuOptions own;
  own.tooltip = QStringLiteral("Opções");
  own.updateText = QStringLiteral("Editar");
  own.deleteText = QStringLiteral("Apagar");
  const Case cases[] = {
      {"kit's",
       {},
       QStringLiteral("Abrir opções"),
       {QStringLiteral("Alterar"), QStringLiteral("Excluir")}},
      {"own", own, QStringLiteral("Opções"), {QStringLiteral("Editar"), QStringLiteral("Apagar")}},
  };
  for (const Case& c : cases) {
    QWidget row;
    const kit::RowEditMenu made = kit::makeRowEditMenu(&row, c.options);
    EXPECT_EQ(made.button->toolTip(), c.tooltip) << c.name;
    QStringList actions;
    for (QAction* action : made.menu->actions()) {
      // Separators carry no entry of their own, so they are left out and the comparison holds
      // whether or not the menu has one.
      if (!action->isSeparator()) actions.append(action->text());
    }
    EXPECT_EQ(actions, c.actions) << c.name;
  }
}

}  // namespace
