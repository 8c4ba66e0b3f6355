// The product list screen, the product cards, the filters and the selector
// offscreen, driven by clicks and keys against the stand-in: the states,
// the drag handles and what a drag sends, the actions and the rights, and
// the filter fields with the selector they open.
#include "products_list_support.h"
#include <QImage>
#include "widgets/kit/kit_theme.h"
#include "support/export_look.h"
#include "support/pixel_colours.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSet>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "main/app_scope.h"
#include "pages/products/product_register_page.h"
#include "pages/products/products_list_screen.h"
#include "provider/product_register_page_provider.h"
#include "routes/navigation_service.h"
#include "standin_fault.h"
#include "support/cut_texts.h"
#include "support/fake_plugins.h"
#include "support/scope_setup.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/products/product_cards.h"
#include "widgets/products/product_check_row.h"
#include "widgets/products/product_stock_card.h"
#include "widgets/products/product_multi_select_widget.h"
#include "widgets/reports/report_choice_row.h"

namespace products_test {
namespace {

using testing_support::waitUntil;
using zunaro::Product;
using zunaro::ProductsListScreen;

// Goes through the same parser as a server reply, so the cases are written with the field names of
// the wire.
Product productFrom(const char* json) {
  return Product::fromMap(parsed(json));
}

// With ZUNARO_SHOTS set, the widget as painted goes to that folder.
void shoot(QWidget* widget, const char* name) {
  const QByteArray folder = qgetenv("ZUNARO_SHOTS");
  // An unset folder or a null widget makes this a no-op, so tests may call it unconditionally.
  if (folder.isEmpty() || widget == nullptr) return;
  widget->grab().save(QString::fromUtf8(folder) + QStringLiteral("/") + QLatin1String(name) +
                      QStringLiteral(".png"));
}

// A null widget fails here with a message instead of crashing inside QTest. The ASSERT ends this
// helper, and the calling test goes on.
void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A click on a row's painted action, where it is drawn.
void clickAction(zunaro::ProductCardList* row, const char* key) {
  // The actions are painted by the row and are no child widgets, so findChild() cannot reach them.
  // The row is asked for the rectangle, and an empty one means that it does not offer the action.
  ASSERT_NE(row, nullptr);
  const QRect place = row->actionRect(QString::fromLatin1(key));
  ASSERT_FALSE(place.isEmpty()) << key;
  QTest::mouseClick(row, Qt::LeftButton, {}, place.center());
}

// The screen is tested in a real host window with its outer dependencies replaced: the save dialog
// and the feedback are fakes, and the product form is a recorder that keeps what it was asked to
// open.
class ProductsListScreenTest : public ProductsListFixture {
 protected:
  void SetUp() override {
    ProductsListFixture::SetUp();
    host.resize(1280, 800);
    host.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&host);
    // Comes after the navigation service has been fetched, because the scope's services install a
    // localization of their own.
    zunaro::Translations::setLocalization(&portuguese);
  }
  void TearDown() override {
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) open->reject();
    // The screen goes before the base fixture takes down what the screen was given to work with.
    screen.reset();
    ProductsListFixture::TearDown();
  }

  // Without owner rights the permission check is replaced by one that refuses every right it is
  // asked for; otherwise the check from deps() stays.
  zunaro::ProductsListScreenDeps screenDeps(bool owner = true) {
    zunaro::ProductsListScreenDeps out;
    out.list = deps();
    if (!owner) out.list.can = [](const QString&) { return false; };
    out.files.selector = &saveDialog;
    out.files.feedback = &feedback;
    out.look.useStock = true;
    // Instead of opening a form this stores the request. A test then plays the form's part by
    // calling onSaved with the product it wants saved.
    out.openForm = [this](QWidget*, std::optional<Product> product,
                          std::function<void(const Product&)> onSaved,
                          std::function<void()> reloadList) {
      forms.push_back({std::move(product), std::move(onSaved), std::move(reloadList)});
    };
    return out;
  }

  // Returns when the first load is over. The pending events are processed as well, so that rows
  // have their geometry before a test clicks on them.
  void open(zunaro::ProductsListScreenDeps withDeps) {
    screen = std::make_unique<ProductsListScreen>(std::move(withDeps), true, &host);
    screen->resize(host.size());
    screen->show();
    ASSERT_TRUE(waitUntil([this] { return !screen->provider().isLoading(); }));
    QCoreApplication::processEvents();
  }
  void open(bool owner = true) { open(screenDeps(owner)); }

  // The ids follow the rows as shown, so the list can be compared for order as well as for
  // content.
  QList<qint64> shownIds() const {
    QList<qint64> out;
    for (zunaro::ProductCardList* row : screen->rows()) out.append(row->product().id);
    return out;
  }

  zunaro::AppScope scope;
  QWidget host;
  testing_support::FakeSaveDialog saveDialog;
  std::vector<OpenedForm> forms;
  // The screen is given host as its parent but belongs to this pointer, so it has to be destroyed
  // before host. Its place after host and the reset() in TearDown both see to that.
  std::unique_ptr<ProductsListScreen> screen;
};

TEST_F(ProductsListScreenTest, TheFourStatesInTheirOrder) {
  // The delay holds back the first reply for 300 ms, which leaves time to see the loading page.
  server.setFault(QStringLiteral("POST products/list"), standin::StandinFault::delay(300).once());
  // Built by hand because open() waits for the load to finish, and the loading page would be gone
  // by then.
  screen = std::make_unique<ProductsListScreen>(screenDeps(), true, &host);
  screen->show();
  EXPECT_EQ(screen->body()->stack()->currentWidget(), screen->body()->loadingPage());
  ASSERT_TRUE(waitUntil([this] { return !screen->provider().isLoading(); }));
  EXPECT_EQ(screen->body()->stack()->currentWidget(), screen->body()->scrollArea());
  EXPECT_EQ(screen->rows().size(), 17);

  // No match: the empty page with its add button for the owner.
  QTest::keyClicks(screen->nameField(), QStringLiteral("nada assim"));
  QTest::keyClick(screen->nameField(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([this] { return !screen->provider().isLoading(); }));
  EXPECT_EQ(screen->body()->stack()->currentWidget(), screen->body()->emptyPage());
  EXPECT_EQ(screen->body()->emptyPage()->messageLabel()->text(),
            QStringLiteral(
                "Nenhum produto encontrado. Toque no botão abaixo para adicionar um novo item."));
  ASSERT_NE(screen->body()->emptyPage()->button(), nullptr);
  click(screen->body()->emptyPage()->button());
  ASSERT_EQ(forms.size(), 1u);
  // An empty optional asks the form for a new product; a copy, in contrast, comes with a product
  // whose id is 0.
  EXPECT_FALSE(forms.back().product.has_value());

  // A failed page 1: the error page; its retry loads again.
  server.setFault(QStringLiteral("POST products/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  screen->nameField()->clear();
  click(screen->searchButton());
  ASSERT_TRUE(waitUntil([this] { return !screen->provider().isLoading(); }));
  EXPECT_EQ(screen->body()->stack()->currentWidget(), screen->body()->errorPage());
  // The fault was used up by the search above, so this second request gets the normal reply.
  click(screen->body()->errorPage()->button());
  ASSERT_TRUE(waitUntil(
      [this] { return screen->body()->stack()->currentWidget() == screen->body()->scrollArea(); }));
  EXPECT_EQ(screen->rows().size(), 17);
}

TEST_F(ProductsListScreenTest, ADragByTheHandleMovesTheRowAndSendsTheWholeOrder) {
  // Stored before open(), so that the list loads in the user's own order, the one a drag
  // rearranges.
  prefs().setString(QStringLiteral("productOrder"), QStringLiteral("userOrder"));
  open();
  ASSERT_TRUE(screen->body()->rowsColumn()->handlesVisible());
  ASSERT_TRUE(screen->body()->rowsColumn()->handlesEnabled());
  shoot(screen.get(), "products_list_reorderable");
  const QList<qint64> before = shownIds();
  // From here on the recorded requests come from the drag, which is what lets the check below say
  // that the list was not loaded again.
  server.clearRequests();
  // The first row's handle dragged to the lower half of the third row.
  zunaro::RecordRowsColumn* column = screen->body()->rowsColumn();
  const QPoint grip = column->handleRect(0).center();
  const QRect third = column->rows().at(2)->geometry();
  // Three quarters down the row is past its middle, so the drop counts as after it. For a row at y
  // 200 with a height of 100 the target is y 275, past the middle at 250.
  const QPoint target(third.center().x(), third.top() + third.height() * 3 / 4);
  QTest::mousePress(column, Qt::LeftButton, {}, grip);
  // The event is built by hand to state that the left button is held during the move. A move is
  // caused by no button, hence NoButton before LeftButton.
  QMouseEvent move(QEvent::MouseMove, target, column->mapToGlobal(target), Qt::NoButton,
                   Qt::LeftButton, {});
  QCoreApplication::sendEvent(column, &move);
  QTest::mouseRelease(column, Qt::LeftButton, {}, target);
  QList<qint64> expected = before;
  // Moving index 0 to index 2 turns [a, b, c, d] into [b, c, a, d].
  expected.move(0, 2);
  EXPECT_EQ(shownIds(), expected);
  // The rows change at once, before a reply, while the request goes out asynchronously and has to
  // be waited for.
  ASSERT_TRUE(waitUntil(
      [this] { return !server.requests(QStringLiteral("products/update-order")).isEmpty(); }));
  const QJsonArray sent =
      server.requests(QStringLiteral("products/update-order")).first().json()["products"].toArray();
  ASSERT_EQ(sent.size(), expected.size());
  EXPECT_EQ(sent.at(0)["id"].toInteger(), expected.at(0));
  // The dragged product now stands third, and its order is the zero-based position 2.
  EXPECT_EQ(sent.at(2)["id"].toInteger(), before.at(0));
  EXPECT_EQ(sent.at(2)["order"].toInteger(), 2);
  // The screen keeps the order it already shows and does not ask for the list again.
  EXPECT_TRUE(server.requests(QStringLiteral("products/list")).isEmpty());

  // Typing a name hides the handles at once; emptying it brings them back.
  QTest::keyClicks(screen->nameField(), QStringLiteral("Pi"));
  EXPECT_FALSE(screen->body()->rowsColumn()->handlesVisible());
  EXPECT_EQ(shownIds(), expected);
  screen->nameField()->clear();
  EXPECT_TRUE(screen->body()->rowsColumn()->handlesVisible());
}

// The sort dialog's chips: the tapped chip is the order the list asks the
// server for, and the one shown chosen the next time the dialog opens.
TEST_F(ProductsListScreenTest, ATappedSortChipIsTheOrderTheListAsksFor) {
  struct Case {
    const char* chip;
    const char* sent;
  };
  // Each choice differs from the one before it. The run ends on nameAsc, which is what the
  // reopened dialog is compared with below.
  const std::vector<Case> cases = {
      {"order_nameDesc", "nameDesc"},
      {"order_register", "register"},
      {"order_userOrder", "userOrder"},
      {"order_nameAsc", "nameAsc"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    // Without this, the wait below would be met at once by a list request from the round before.
    server.clearRequests();
    click(screen->sortButton());
    zunaro::KitDialog* dialog = nullptr;
    // The dialog may not exist yet when the click returns, so each try searches for it anew.
    ASSERT_TRUE(waitUntil([&] {
      dialog = host.window()->findChild<zunaro::KitDialog*>(QStringLiteral("productOrderDialog"));
      return dialog != nullptr && dialog->isVisible();
    }));
    auto* chip = dialog->findChild<QWidget*>(QString::fromLatin1(c.chip));
    ASSERT_NE(chip, nullptr);
    click(chip);
    click(dialog->findChild<QWidget*>(QStringLiteral("selectOrder")));
    // Both conditions are needed: the request proves that the choice led to a load, and the end of
    // loading leaves the screen ready for the next round.
    ASSERT_TRUE(waitUntil([&] {
      return !server.requests(QStringLiteral("products/list")).isEmpty() &&
             !screen->provider().isLoading();
    }));
    const QJsonObject sent =
        server.requests(QStringLiteral("products/list")).last().json().toObject();
    EXPECT_EQ(sent.value("order_by").toString(), QString::fromLatin1(c.sent));
    // Waits until the old dialog is gone, not just hidden, as findChild() in the next round could
    // otherwise pick it up again.
    ASSERT_TRUE(waitUntil([&] {
      return host.window()->findChild<zunaro::KitDialog*>(QStringLiteral("productOrderDialog")) ==
             nullptr;
    }));
  }
  // Reopened, the last choice is the chosen chip.
  click(screen->sortButton());
  zunaro::KitDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    dialog = host.window()->findChild<zunaro::KitDialog*>(QStringLiteral("productOrderDialog"));
    return dialog != nullptr && dialog->isVisible();
  }));
  // Collecting the names in a list also catches two checked chips, since the comparison allows
  // exactly one.
  QStringList chosen;
  for (auto* chip : dialog->findChildren<zunaro::KitRadio*>()) {
    if (chip->isChecked()) chosen << chip->objectName();
  }
  EXPECT_EQ(chosen, QStringList{QStringLiteral("order_nameAsc")});
  for (int width : {800, 1100, 1366}) {
    host.resize(width, 700);
    QCoreApplication::processEvents();
    const QByteArray out = qgetenv("ZUNARO_SHOTS");
    if (!out.isEmpty()) {
      dialog->grab().save(QString::fromUtf8(out) +
                          QStringLiteral("/product_sort_chips_%1.png").arg(width));
    }
  }
}

TEST_F(ProductsListScreenTest, WithoutTheRightThereIsNothingToChange) {
  prefs().setString(QStringLiteral("productOrder"), QStringLiteral("userOrder"));
  signIn(3);
  open(false);
  ASSERT_EQ(screen->rows().size(), 17);
  EXPECT_EQ(screen->body()->addButton(), nullptr);
  shoot(screen.get(), "products_list_waiter");
  for (zunaro::ProductCardList* row : screen->rows()) {
    EXPECT_TRUE(row->actionRect(QStringLiteral("alterar")).isEmpty());
    EXPECT_TRUE(row->actionRect(QStringLiteral("excluir")).isEmpty());
    // Nothing to reach with the keyboard either.
    EXPECT_EQ(row->focusPolicy(), Qt::NoFocus);
  }
  // Visibility and use are separate: the user's order makes the handles show, and the refused
  // right turns them off.
  EXPECT_TRUE(screen->body()->rowsColumn()->handlesVisible());
  EXPECT_FALSE(screen->body()->rowsColumn()->handlesEnabled());
  // The handle must have a place, or the press below would hit nothing and an unmoved row would
  // prove nothing.
  EXPECT_FALSE(screen->body()->rowsColumn()->handleRect(0).isEmpty());
  // A drag from the greyed handle moves nothing.
  const QList<qint64> before = shownIds();
  const QRect third = screen->body()->rowsColumn()->rows().at(2)->geometry();
  QTest::mousePress(screen->body()->rowsColumn(), Qt::LeftButton, {},
                    screen->body()->rowsColumn()->handleRect(0).center());
  QTest::mouseRelease(screen->body()->rowsColumn(), Qt::LeftButton, {},
                      QPoint(third.center().x(), third.top() + third.height() * 3 / 4));
  EXPECT_EQ(shownIds(), before);
  QTest::keyClicks(screen->nameField(), QStringLiteral("nada assim"));
  click(screen->searchButton());
  ASSERT_TRUE(waitUntil([this] { return !screen->provider().isLoading(); }));
  EXPECT_EQ(screen->body()->stack()->currentWidget(), screen->body()->emptyPage());
  // The owner gets an add button on this same page, so its absence comes from the refused right
  // and not from the empty result.
  EXPECT_EQ(screen->body()->emptyPage()->button(), nullptr);
}

TEST_F(ProductsListScreenTest, TheRowActionsEditCopyAndDelete) {
  open();
  // The second row is used so that a change of position can be seen when a copy is put in front of
  // it.
  zunaro::ProductCardList* second = screen->rows().at(1);
  const Product product = second->product();
  clickAction(second, "alterar");
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms.back().product->id, product.id);
  Product edited = product;
  edited.name = QStringLiteral("Nome novo");
  // Plays the form's successful save. The row has to show the new name in its old place.
  forms.back().onSaved(edited);
  EXPECT_EQ(screen->rows().at(1)->product().name, QStringLiteral("Nome novo"));

  // The row is looked up again, so the test does not depend on the old widget surviving the save.
  clickAction(screen->rows().at(1), "copiar");
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms.back().product->id, 0);
  Product copy = *forms.back().product;
  // Gives the copy an id, as a saved product has. It then appears first, which moves the original
  // from index 1 to index 2.
  copy.id = 950;
  forms.back().onSaved(copy);
  EXPECT_EQ(shownIds().first(), 950);
  EXPECT_EQ(shownIds().at(2), product.id) << ::testing::PrintToString(shownIds());

  // The answer is queued before the click, because the delete asks for confirmation.
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  ASSERT_EQ(screen->rows().at(2)->product().id, product.id);
  clickAction(screen->rows().at(2), "excluir");
  ASSERT_TRUE(waitUntil([&] { return !shownIds().contains(product.id); }));
  ASSERT_TRUE(waitUntil([&] { return row(product.id).isEmpty(); }));
}

TEST_F(ProductsListScreenTest, TabWalksARowsActionsAndTheKeysRunThem) {
  open();
  // Without an active window there is no focus widget, and the key events below would have no
  // target.
  host.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  zunaro::ProductCardList* first = screen->rows().at(0);
  zunaro::ProductCardList* second = screen->rows().at(1);
  // From the search button on, Tab reaches the first row's first action.
  screen->searchButton()->setFocus(Qt::MouseFocusReason);
  // The number of stops before the rows is left open. Thirty presses are the limit, and the ASSERT
  // after the loop reports a row that was not reached.
  for (int presses = 0; presses < 30 && QApplication::focusWidget() != first; ++presses) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), first);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    zunaro::ProductCardList* row;
    // The index of the focused action inside the row, counted from 0.
    int target;
  };
  // A row is one focus widget with three inner stops, so Tab moves focusedTarget() before the
  // focus leaves the row. Starting at the first row's stop 0, the walk goes 1, 2, then stop 0 of
  // the second row, and back to 2 and 1 of the first. It ends on stop 1, which is "copiar", where
  // the Space below is pressed.
  const std::vector<Step> walk = {
      {Qt::Key_Tab, {}, first, 1},
      {Qt::Key_Tab, {}, first, 2},
      {Qt::Key_Tab, {}, second, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, first, 2},
      {Qt::Key_Backtab, Qt::ShiftModifier, first, 1},
  };
  EXPECT_EQ(first->focusedTarget(), 0);
  for (const Step& step : walk) {
    QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
    ASSERT_EQ(QApplication::focusWidget(), step.row) << step.target;
    EXPECT_EQ(step.row->focusedTarget(), step.target);
  }
  // Space on "copiar" opens an empty copy of the row's product; Return on
  // "alterar" the product itself.
  QTest::keyClick(first, Qt::Key_Space);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms.back().product->id, 0);
  EXPECT_EQ(forms.back().product->name, first->product().name);
  // One step back, from "copiar" at 1 to "alterar" at 0, so Return runs the edit.
  QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(first, Qt::Key_Return);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms.back().product->id, first->product().id);
}

TEST_F(ProductsListScreenTest, EditAndCopyOpenTheProductFormFilled) {
  // Taken before the client is moved into the scope, since the move leaves the fixture's own
  // pointer empty.
  zunaro::ProductsListScreenDeps withForm = screenDeps();
  // The form reaches the REST client through the scope, as in the app.
  scope.set<zunaro::Api>(std::move(api));
  testing_support::buildScope(scope, feedback);
  // Replaces the recorder from screenDeps() with the opener that shows the real form.
  withForm.openForm = zunaro::productFormOpener(scope);
  open(std::move(withForm));
  const Product first = screen->rows().first()->product();
  // Invisible windows are passed over, so a form that was rejected but not yet deleted does not
  // count as open.
  const auto openForm = [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QLatin1String("productRegister") && top->isVisible()) {
        return qobject_cast<zunaro::KitDialog*>(top);
      }
    }
    // The cast gives both return statements the same type, which the deduced return type of a
    // lambda requires; a bare nullptr would not compile.
    return static_cast<zunaro::KitDialog*>(nullptr);
  };
  for (const char* action : {"alterar", "copiar"}) {
    SCOPED_TRACE(action);
    clickAction(screen->rows().first(), action);
    zunaro::KitDialog* dialog = nullptr;
    // The assignment inside the condition keeps the dialog found for the steps below. If none
    // appears, the last toast is printed, as it may tell why.
    ASSERT_TRUE(waitUntil([&] { return (dialog = openForm()) != nullptr; }))
        << (feedback.toasts.empty() ? std::string() : feedback.toasts.back().message.toStdString());
    auto* page = dialog->findChild<zunaro::ProductRegisterPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->provider().name().text(), first.name);
    // Both forms show the product's name, but just the edit carries an id. A copy without one is
    // saved as a new product.
    EXPECT_EQ(page->provider().hasId(), QLatin1String(action) == QLatin1String("alterar"));
    if (QLatin1String(action) == QLatin1String("alterar")) shoot(dialog, "product_form_from_list");
    dialog->reject();
    // The next round searches for the same object name, so the form of this round has to be closed
    // first.
    ASSERT_TRUE(waitUntil([&] { return openForm() == nullptr; }));
  }
  EXPECT_EQ(screen->rows().size(), 17);
}

// In an 800 × 600 window, the list scrolled to its end shows the last
// product whole, its delete clear of the floating add button.
TEST_F(ProductsListScreenTest, TheLastProductsDeleteIsClearOfTheAddButton) {
  // Resized before open(), which gives the screen the size of the host.
  host.resize(800, 600);
  open();
  ASSERT_TRUE(waitUntil([this] { return screen->rows().size() == 17; }));
  QCoreApplication::processEvents();
  QScrollBar* bar = screen->body()->scrollArea()->verticalScrollBar();
  // There has to be something to scroll, or the button could be clear of the last row without the
  // list having left any room for it.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  QCoreApplication::processEvents();
  QWidget* add = screen->body()->addButton();
  ASSERT_NE(add, nullptr);
  // The button and the row have different parents, so both rectangles are mapped to the screen
  // before they are compared.
  const QRect addRect(add->mapTo(screen.get(), QPoint(0, 0)), add->size());
  zunaro::ProductCardList* last = screen->rows().last();
  const QRect place = last->actionRect(QStringLiteral("excluir"));
  ASSERT_FALSE(place.isEmpty());
  const QRect removeRect(last->mapTo(screen.get(), place.topLeft()), place.size());
  EXPECT_FALSE(addRect.intersects(removeRect))
      << "delete " << removeRect.y() << "+" << removeRect.height() << ", add " << addRect.y();
  // The whole row stands above the button.
  const QRect rowRect(last->mapTo(screen.get(), QPoint(0, 0)), last->size());
  // QRect::bottom() is the last pixel inside the rectangle. A row at y 400 with a height of 100
  // ends at 499, so a button starting at 500 just passes.
  EXPECT_LT(rowRect.bottom(), addRect.top()) << "row ends at " << rowRect.bottom();
}

TEST_F(ProductsListScreenTest, ExportLooksAsEveryListsExport) {
  open();
  testing_support::expectExportLook(screen->exportButton());
}

TEST_F(ProductsListScreenTest, ExportShowsTheSkeletonThenSavesTheWorkbook) {
  // The fake save dialog answers with this path instead of asking, so it is set before the export
  // starts.
  saveDialog.answer = dir.filePath(QStringLiteral("produtos.xlsx"));
  open();
  // An export goes to the same route as the list. The delay is set after open(), so it slows the
  // export and not the first load, and the skeleton stays up long enough to be seen.
  server.setFault(QStringLiteral("POST products/list"), standin::StandinFault::delay(300).once());
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  click(screen->exportButton());
  ASSERT_TRUE(waitUntil([this] {
    return screen->body()->stack()->currentWidget() == screen->body()->loadingPage();
  }));
  ASSERT_TRUE(waitUntil([this] { return !saveDialog.asked.empty(); }));
  // The list comes back with the rows it had, since the export leaves the loaded products alone.
  ASSERT_TRUE(waitUntil(
      [this] { return screen->body()->stack()->currentWidget() == screen->body()->scrollArea(); }));
  EXPECT_EQ(screen->rows().size(), 17);
  // These four bytes open a zip file, which an xlsx workbook is.
  EXPECT_TRUE(testing_support::readFile(*saveDialog.answer).startsWith("PK\x03\x04"));
}

TEST_F(ProductsListScreenTest, TheExportToastNamesTheFileWritten) {
  // The folder is created first, because the chosen file lies in a subfolder that a new temporary
  // folder does not have.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Planilhas")));
  const QString chosen = dir.filePath(QStringLiteral("Planilhas/cardapio.xlsx"));
  saveDialog.answer = chosen;
  open();
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  click(screen->exportButton());
  // Waits for the success toast in particular, so that another kind of toast does not end the wait
  // early.
  ASSERT_TRUE(waitUntil([this] {
    return std::any_of(feedback.toasts.begin(), feedback.toasts.end(), [](const auto& toast) {
      return toast.options.type == zunaro::ToastOverlayTypeEnum::ok;
    });
  }));
  ASSERT_EQ(saveDialog.asked.size(), 1u);
  const auto& toast = feedback.toasts.back();
  EXPECT_EQ(toast.message, QStringLiteral("Arquivo salvo com sucesso: ") + chosen);
  // The file the toast names is there, and it is the workbook.
  const QString named = toast.message.mid(toast.message.indexOf(u':') + 2);
  // The name was cut out of the message after its first colon; the 2 skips the colon and the space
  // behind it. Checking that text on disk ties the toast to the real file.
  EXPECT_TRUE(QFileInfo::exists(named)) << named.toStdString();
  EXPECT_TRUE(testing_support::readFile(named).startsWith("PK\x03\x04"));
}

TEST_F(ProductsListScreenTest, ALaterPageIsAppendedAsTheListScrolls) {
  // Generated before open(), so that the first load already finds more than one page.
  catalog->generate(100);
  open();
  ASSERT_EQ(screen->rows().size(), 45);
  QScrollBar* bar = screen->body()->scrollArea()->verticalScrollBar();
  // The scroll bar gets its range once the rows are laid out. Before that, setting it to its
  // maximum would not move it.
  ASSERT_TRUE(waitUntil([bar] { return bar->maximum() > 0; }));
  bar->setValue(bar->maximum());
  // A page holds 45 products, so reaching the end once brings the list to 90.
  ASSERT_TRUE(waitUntil([this] { return screen->rows().size() == 90; }));
  const QList<qint64> ids = shownIds();
  // A set drops duplicates, so 90 distinct ids show that the second page does not repeat products
  // of the first.
  EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), 90);
}

// ---- cards ----

struct ChipCase {
  // One product as JSON, the two settings that decide which chips may show, and the chip texts
  // expected from left to right.
  const char* name;
  const char* product;
  bool useStock;
  bool showOnlineMenu;
  QStringList chips;
};

class ProductCards : public ::testing::Test {
 protected:
  void SetUp() override {
    portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    portuguese.setContextProbe([] { return true; });
    zunaro::Translations::setLocalization(&portuguese);
  }
  // The localization is a member of this fixture, so the global pointer to it is cleared before it
  // is destroyed.
  void TearDown() override { zunaro::Translations::setLocalization(nullptr); }

  zunaro::LocalizationScope portuguese;
};

TEST_F(ProductCards, ChipsFollowTheTableInItsOrder) {
  // The rows fix these rules: the category comes before the stock, and the stock shows just with
  // useStock, also when negative and with a decimal comma (2.5 gives "2,5"). The two menu chips
  // need showOnlineMenu, a combo needs at least one item, and an inactive product shows "Inativo"
  // in place of the rest.
  const std::vector<ChipCase> cases = {
      {"a plain product",
       R"({"id":1,"name":"A","active_on_menu":true,"show_on_menu":true})",
       false,
       false,
       {}},
      {"category, stock 3",
       R"({"id":1,"name":"A","stock":3,"active_on_menu":true,"category":{"id":2,"name":"Bebidas","icon":"🥤"}})",
       true,
       false,
       {"🥤 Bebidas", "Estoque: 3"}},
      {"stock 2.5",
       R"({"id":1,"name":"A","stock":2.5,"active_on_menu":true})",
       true,
       false,
       {"Estoque: 2,5"}},
      {"negative stock",
       R"({"id":1,"name":"A","stock":-1,"active_on_menu":true})",
       true,
       false,
       {"Estoque: -1"}},
      {"hidden from both menus",
       R"({"id":1,"name":"A","active_on_menu":true,"show_on_menu":false,"show_on_menu_table":false})",
       false,
       true,
       {"Não exibe no cardápio delivery", "Não exibe no cardápio da mesa"}},
      {"menu chips need show_online_menu",
       R"({"id":1,"name":"A","active_on_menu":true,"show_on_menu":false,"show_on_menu_table":false})",
       false,
       false,
       {}},
      {"inactive shows only its own chip",
       R"({"id":1,"name":"A","active_on_menu":false,"show_on_menu":false,"show_on_menu_table":false})",
       false,
       true,
       {"Inativo"}},
      {"combo with items",
       R"({"id":1,"name":"C","is_combo":true,"active_on_menu":true,"show_on_menu":true,"combo_items":[{"id":1,"product_id":5,"quantity":2,"product":{"id":5,"name":"X"}}]})",
       false,
       true,
       {"Combo"}},
      {"combo without items",
       R"({"id":1,"name":"C","is_combo":true,"active_on_menu":true,"show_on_menu":true,"combo_items":[]})",
       false,
       true,
       {}},
  };
  for (const ChipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Product product = productFrom(c.product);
    zunaro::ProductCardLook look;
    look.useStock = c.useStock;
    look.showOnlineMenu = c.showOnlineMenu;
    zunaro::ProductCardList card(product, 0, look);
    EXPECT_EQ(card.chipTexts(), c.chips);
  }
}

TEST_F(ProductCards, SubtitlePriceAndActions) {
  // The product has no description, which is what lets its items stand in the subtitle. The second
  // item has no product of its own, and the price is zero.
  const Product combo = productFrom(
      R"({"id":1,"name":"Combo","value":0,"is_combo":true,"active_on_menu":true,"combo_items":[
          {"id":1,"product_id":5,"quantity":2,"product":{"id":5,"name":"X-Burguer"}},
          {"id":2,"product_id":6,"quantity":1.5},
          {"id":3,"product_id":7,"quantity":1,"product":{"id":7,"name":"Refri"}}]})");
  // Quantities take a decimal comma without trailing zeros: 2 gives "2x" and 1.5 gives "1,5x". An
  // item without a product is called "Produto".
  const QString summary = QStringLiteral("2x X-Burguer  •  1,5x Produto  •  1x Refri");
  zunaro::ProductCardLook look;
  {
    zunaro::ProductCardList card(combo, 0, look);
    EXPECT_EQ(card.subtitle(), summary);
    // The card shows a price even for zero, unlike the check row further down.
    EXPECT_FALSE(card.priceText().isEmpty());
    EXPECT_TRUE(card.actionRect(QStringLiteral("alterar")).isEmpty());
  }
  Product described = combo;
  described.description = QStringLiteral("Lanche e bebida");
  look.canManage = true;
  zunaro::ProductCardList card(described, 0, look);
  EXPECT_EQ(card.subtitle(), QStringLiteral("Lanche e bebida"));
  // With a description in the subtitle, the items move to the tip of the combo chip. That chip is
  // the first here, because this product has no category.
  EXPECT_EQ(zunaro::productChips(described, false, false).first().tooltip, summary);
  int edits = 0, copies = 0, removes = 0;
  QObject::connect(&card, &zunaro::ProductCardList::edit, [&] { ++edits; });
  QObject::connect(&card, &zunaro::ProductCardList::copy, [&] { ++copies; });
  QObject::connect(&card, &zunaro::ProductCardList::remove, [&] { ++removes; });
  // The actions are placed by the row's geometry, so it gets a size before they are clicked.
  card.resize(900, 120);
  card.show();
  clickAction(&card, "alterar");
  clickAction(&card, "copiar");
  clickAction(&card, "excluir");
  // Comparing the three counters together also shows that a click on one action did not run
  // another.
  EXPECT_EQ(std::tuple(edits, copies, removes), std::tuple(1, 1, 1));
  // A click on the row outside its actions runs none.
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(card.width() / 3, card.height() / 2));
  EXPECT_EQ(std::tuple(edits, copies, removes), std::tuple(1, 1, 1));

  // The check row shows no price for zero, and never changes its own tick.
  zunaro::ProductCheckRow row(combo);
  EXPECT_TRUE(row.priceText().isEmpty());
  row.resize(500, 60);
  row.show();
  std::vector<bool> reported;
  QObject::connect(&row, &zunaro::ProductCheckRow::selectionChanged,
                   [&](bool value) { reported.push_back(value); });
  // The row reports the wish and leaves the tick to its owner, so the box is still empty after the
  // click.
  click(row.checkBox());
  EXPECT_FALSE(row.checkBox()->isChecked());
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() - 20, row.height() / 2));
  // Both clicks ask for true, because nobody has called setSelected() in between. After
  // setSelected(true), the next click asks for false.
  EXPECT_EQ(reported, (std::vector<bool>{true, true}));
  row.setSelected(true);
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() - 20, row.height() / 2));
  EXPECT_EQ(reported.back(), false);
}

TEST_F(ProductCards, TheTipsOfTheComboChipAndTheActions) {
  const Product combo = productFrom(
      R"({"id":1,"name":"Combo","value":30,"is_combo":true,"active_on_menu":true,
          "description":"Lanche e bebida","category":{"id":2,"name":"Lanches","icon":"🍔"},
          "combo_items":[{"id":1,"product_id":5,"quantity":2,"product":{"id":5,"name":"X"}}]})");
  zunaro::ProductCardLook look;
  look.canManage = true;
  zunaro::ProductCardList card(combo, 0, look);
  card.resize(900, card.heightForWidth(900));
  card.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  // Fixes the order of the chips, since chipRect(1) below has to be the combo chip and not the
  // category.
  ASSERT_EQ(card.chipTexts(), (QStringList{"🍔 Lanches", "Combo"}));
  // Sends the tooltip event straight to the card, which spares the hover delay, and answers an
  // empty string if no tip appears.
  const auto tipAt = [&card](const QPoint& at) {
    QHelpEvent help(QEvent::ToolTip, at, card.mapToGlobal(at));
    QCoreApplication::sendEvent(&card, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  struct TipCase {
    const char* where;
    QPoint at;
    QString tip;
  };
  // Each case expects a different text, so a tip left over from the case before cannot pass for
  // the right one.
  const std::vector<TipCase> cases = {
      {"the combo chip", card.chipRect(1).center(), QStringLiteral("2x X")},
      {"copiar", card.actionRect(QStringLiteral("copiar")).center(), QStringLiteral("Copiar")},
      {"excluir", card.actionRect(QStringLiteral("excluir")).center(), QStringLiteral("Excluir")},
  };
  for (const TipCase& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(tipAt(c.at), c.tip);
    QToolTip::hideText();
  }
}

TEST_F(ProductCards, LongOrEmojiNamesStayInsideTheRow) {
  // Three ways for a name to be hard to fit: 300 wide letters without a break, emoji followed by
  // 120 unbroken letters, and a phrase of 53 characters repeated six times, 318 in all.
  const std::vector<QString> names = {
      QString(300, u'W'), QStringLiteral("🍕🍔🍟 ") + QString(120, u'x'),
      (QStringLiteral("Pizza grande ") + QString(40, u'a')).repeated(6)};
  zunaro::ProductCardLook look;
  look.canManage = true;
  for (const QString& name : names) {
    SCOPED_TRACE(name.left(20).toStdString());
    Product product;
    product.id = 1;
    product.name = name;
    product.value = 10;
    zunaro::ProductCardList card(product, 0, look);
    // The minimum width must not grow with the name, or one long name would force the whole list
    // wider than its window.
    EXPECT_LE(card.minimumSizeHint().width(), 700);
    zunaro::ProductCheckRow row(product);
    EXPECT_LE(row.minimumSizeHint().width(), 500);
    // The height follows the width where the card offers one; 120 is used if it answers nothing
    // positive.
    card.resize(700, card.heightForWidth(700) > 0 ? card.heightForWidth(700) : 120);
    card.show();
    QCoreApplication::processEvents();
    const QRect remove = card.actionRect(QStringLiteral("excluir"));
    EXPECT_FALSE(remove.isEmpty());
    EXPECT_LE(remove.right(), card.width());
    // The name wraps in its column: the narrower row is the taller.
    EXPECT_GT(card.heightForWidth(700), card.heightForWidth(1400));
  }
}

// Each chip of a product with them all, whole where the row has room: at
// the list's width in an 800, 1100 and 1366 px window; those that do not fit
// beside the others go onto a line of their own, and only a chip wider than
// the whole text column is cut.
TEST_F(ProductCards, ChipsShowWholeAtEachWidthAndWrapInsteadOfBeingCut) {
  const Product all = productFrom(
      R"({"id":1,"name":"Combo família","value":89.9,"is_combo":true,"stock":12,
          "active_on_menu":true,"show_on_menu":false,"show_on_menu_table":false,
          "category":{"id":2,"name":"Lanches artesanais","icon":"🍔"},
          "combo_items":[{"id":1,"product_id":5,"quantity":2,"product":{"id":5,"name":"X"}}]})");
  // A copy of the same product in which the category alone differs, so a difference between the
  // two cards comes from that chip.
  Product longCategory = all;
  longCategory.category->name = QString(90, u'M');
  zunaro::ProductCardLook look;
  look.canManage = true;
  look.useStock = true;
  look.showOnlineMenu = true;
  const QStringList whole = {"🍔 Lanches artesanais", "Combo", "Estoque: 12",
                             "Não exibe no cardápio delivery", "Não exibe no cardápio da mesa"};
  struct WidthCase {
    int window;
    bool oneLine;  // all five chips side by side
  };
  // The five chips with their gaps take about 870 px: the text column of a
  // 1366 px window holds them (about 970 px), that of 1100 px (about 700) not.
  for (const WidthCase c : {WidthCase{800, false}, WidthCase{1100, false}, WidthCase{1366, true}}) {
    SCOPED_TRACE(c.window);
    QWidget host;
    // Margins of 16 px on each side leave the card 768 px in a window of 800, and 1334 px in one
    // of 1366.
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(16, 0, 16, 0);
    auto* card = new zunaro::ProductCardList(all, 0, look, &host);
    auto* cut = new zunaro::ProductCardList(longCategory, 1, look, &host);
    column->addWidget(card);
    column->addWidget(cut);
    // The stretch takes up the spare height, so the cards keep the height they ask for. The
    // comparison with heightForWidth() below relies on that.
    column->addStretch();
    host.resize(c.window, 400);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_EQ(card->chipTexts(), whole);

    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(&host);
    EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
    // The painted chips: each label drawn whole, none elided.
    QStringList drawn;
    QRectF price;
    for (const testing_support::DrawnText& text : testing_support::textsDrawnBy(card)) {
      drawn.append(text.text.trimmed());
      if (text.text == card->priceText()) price = text.box;
    }
    // An empty rectangle intersects nothing, so without this check the chips would pass as clear
    // of a price that was not found.
    ASSERT_FALSE(price.isEmpty());
    // These are the labels as painted. The category is looked up without its icon, although
    // chipTexts() gives both as one text.
    for (const char* label : {"Lanches artesanais", "Combo", "Estoque: 12",
                              "Não exibe no cardápio delivery", "Não exibe no cardápio da mesa"}) {
      EXPECT_TRUE(drawn.contains(QString::fromUtf8(label))) << label;
    }
    EXPECT_TRUE(testing_support::elidedTextsDrawnBy(card).isEmpty())
        << drawn.join(u'|').toStdString();
    // Inside the row, clear of each other, the price and the actions.
    QSet<int> tops;
    // A chip must lie inside the card, off the price and left of "alterar", the first action. The
    // inner loop compares it with the chips before it, which covers each pair once.
    for (int i = 0; i < whole.size(); ++i) {
      const QRect chip = card->chipRect(i);
      ASSERT_FALSE(chip.isEmpty()) << i;
      EXPECT_TRUE(card->rect().contains(chip)) << i;
      EXPECT_FALSE(QRectF(chip).intersects(price)) << i;
      EXPECT_LT(chip.right(), card->actionRect(QStringLiteral("alterar")).left()) << i;
      for (int j = 0; j < i; ++j) EXPECT_FALSE(chip.intersects(card->chipRect(j))) << i << j;
      tops.insert(chip.top());
    }
    // The distinct top edges count the lines: one value means that the chips stand side by side.
    // Comparing two bools also demands more than one line in the narrower windows.
    EXPECT_EQ(tops.size() == 1, c.oneLine) << tops.size();
    EXPECT_EQ(card->height(), card->heightForWidth(card->width()));

    // A category wider than the whole column: cut to the column, the chips
    // after it whole on the next line.
    const QRect wide = cut->chipRect(0);
    EXPECT_LT(wide.right(), cut->actionRect(QStringLiteral("alterar")).left());
    EXPECT_GT(cut->chipRect(1).top(), wide.top());
    const QStringList elided = testing_support::elidedTextsDrawnBy(cut);
    // Exactly one text is cut, so the overlong category does not cost the other chips any of their
    // width.
    ASSERT_EQ(elided.size(), 1) << elided.join(u'|').toStdString();
    EXPECT_TRUE(elided.first().trimmed().startsWith(QStringLiteral("MMMM")));
    host.grab().save(QStringLiteral("/tmp/chips97_product_chips_%1.png").arg(c.window));
  }
}

// A stock level with its text and its colour, written as alpha, red, green and blue.
struct StockCase {
  double stock;
  QString text;
  QRgb colour;
};

TEST_F(ProductCards, StockCardColoursByLevel) {
  // The colour turns at 0 and at 10: up to and including 0 it is red, above that and up to and
  // including 10 orange, and 10.5 is green. A whole number shows no decimals, while a fraction
  // always shows two, so 2.5 is "2,50" here and "2,5" on the list's chip.
  const std::vector<StockCase> cases = {
      {-1, "-1", 0xFFC42033},    {0, "0", 0xFFC42033},        {0.5, "0,50", 0xFFE07B00},
      {10, "10", 0xFFE07B00},    {10.5, "10,50", 0xFF1B7F3B}, {3, "3", 0xFFE07B00},
      {2.5, "2,50", 0xFFE07B00},
  };
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.stock);
    Product product;
    product.name = QStringLiteral("Produto");
    product.stock = c.stock;
    zunaro::CardListProductStock card(product);
    EXPECT_EQ(card.stockText(), c.text);
    EXPECT_EQ(card.stockColor().rgba(), c.colour);
  }
  Product product;
  product.id = 4;
  zunaro::CardListProductStock card(product);
  std::vector<qint64> asked;
  // The signal hands over the product itself, so a listener knows which one to restock without
  // asking the card.
  QObject::connect(&card, &zunaro::CardListProductStock::addStock,
                   [&](const Product& p) { asked.push_back(p.id); });
  card.resize(700, 70);
  card.show();
  click(card.addStockButton());
  EXPECT_EQ(asked, std::vector<qint64>{4});
  // The hover is sent as an event, because no real pointer moves over the card.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(&card, &enter);
  // The elevation is given up to a second to reach its new value, as it need not change at once;
  // the bounds are at least 8 under the pointer and at most 2 after it has left.
  ASSERT_TRUE(waitUntil([&] { return card.elevation() >= 8; }, 1000));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&card, &leave);
  ASSERT_TRUE(waitUntil([&] { return card.elevation() <= 2; }, 1000));
}

// ---- the filters and the selector, hosted as a report screen would ----

class ProductFiltersUi : public ProductsListScreenTest {
 protected:
  // Answers null while no selector is visible. One that has been closed but still exists is passed
  // over, so a reopened selector is not confused with the old one.
  static zunaro::KitDialog* openSelector() {
    // A dialog is a window of its own, over its parent's.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QLatin1String("productMultiSelect") && top->isVisible()) {
        return qobject_cast<zunaro::KitDialog*>(top);
      }
    }
    return nullptr;
  }
};

TEST_F(ProductFiltersUi, TheFieldOpensTheSelectorAndTakesItsConfirmedSet) {
  // Keeps each confirmed set, so its size tells how often the field took over a selection.
  std::vector<QList<Product>> handed;
  auto* holder = new zunaro::ProductMultiSelectFilterWidgetProvider(
      [&](const QList<Product>& products) { handed.push_back(products); }, {},
      zunaro::ProductMultiSelectFilterWidget::selectorOpener(&host, api.get(), &feedback),
      &feedback);
  zunaro::ProductMultiSelectFilterWidget field(holder, &host);
  field.resize(500, 80);
  field.show();
  EXPECT_EQ(field.shownText(), QStringLiteral("Toque para selecionar"));
  click(field.box());
  // The message is evaluated just on failure, when the list is known to hold a toast, so front()
  // is not called on an empty one.
  EXPECT_TRUE(feedback.toasts.empty()) << feedback.toasts.front().message.toStdString();
  zunaro::KitDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    dialog = openSelector();
    return dialog && dialog->isVisible();
  }));
  auto* selector = dialog->findChild<zunaro::ProductMultiSelectWidget*>();
  ASSERT_NE(selector, nullptr);
  ASSERT_TRUE(waitUntil([&] { return selector->rows().size() == 17; }));
  // Pudim first, then Coca-Cola found by a search.
  QTest::keyClicks(selector->searchField(), QStringLiteral("pudim"));
  click(selector->searchButton());
  // Waiting for the end of loading as well keeps the click from landing on a row that is about to
  // be replaced.
  ASSERT_TRUE(
      waitUntil([&] { return selector->rows().size() == 1 && !selector->provider().isLoading(); }));
  click(selector->rows().first()->checkBox());
  // The selector answers the row's report by selecting it, so the box is ticked here, while a
  // check row on its own stays as it was.
  EXPECT_TRUE(selector->rows().first()->checkBox()->isChecked());
  selector->searchField()->setText(QStringLiteral("coca"));
  QTest::keyClick(selector->searchField(), Qt::Key_Return);
  // The search before also left one row, so the count alone would be met at once. The id makes the
  // wait last until the new result is shown.
  ASSERT_TRUE(waitUntil([&] {
    return selector->rows().size() == 1 && selector->rows().first()->product().id == 101;
  }));
  // This click goes to the row and not to its box; both ways select the product.
  click(selector->rows().first());
  shoot(dialog, "product_selector");
  click(selector->selectButton());
  ASSERT_EQ(handed.size(), 1u);
  // The texts stand in the order of choosing. Pudim is kept although the second search no longer
  // shows it, so the selection does not depend on the rows on display.
  EXPECT_EQ(field.shownText(), QStringLiteral("Pudim, Coca-Cola 350ml"));
  ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
  shoot(&field, "product_filter_field");

  // Closing without confirming changes nothing.
  click(field.searchButton());
  ASSERT_TRUE(waitUntil([&] {
    dialog = openSelector();
    return dialog && dialog->isVisible();
  }));
  // The reopened dialog has a selector of its own, so the pointer from the first round must not be
  // used again.
  selector = dialog->findChild<zunaro::ProductMultiSelectWidget*>();
  ASSERT_TRUE(waitUntil([&] { return !selector->rows().isEmpty(); }));
  click(selector->closeButton());
  // The count is still 1, so closing did not even hand over the same set a second time.
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(field.shownText(), QStringLiteral("Pudim, Coca-Cola 350ml"));

  // No match: the empty page without "Selecionar".
  click(field.box());
  ASSERT_TRUE(waitUntil([&] {
    dialog = openSelector();
    return dialog && dialog->isVisible();
  }));
  selector = dialog->findChild<zunaro::ProductMultiSelectWidget*>();
  selector->searchField()->setText(QStringLiteral("nada assim"));
  click(selector->searchButton());
  ASSERT_TRUE(
      waitUntil([&] { return selector->body()->currentWidget() == selector->emptyPage(); }));
  // isVisibleTo() asks whether the button would show along with the selector, so the answer is
  // about the button and not about the state of the window.
  EXPECT_FALSE(selector->selectButton()->isVisibleTo(selector));
}

TEST_F(ProductFiltersUi, TheSheetFilterAppliesTheNameOnlyOnBuscar) {
  // The provider works on this object through a pointer, which lets the test read the filter
  // directly after each step.
  zunaro::ProductFilter filter;
  int filtered = 0;
  int pickerOpened = 0;
  auto* holder =
      new zunaro::WidgetFilterProductProvider(&filter, [&](zunaro::ProductFilter&) { ++filtered; });
  const zunaro::Category drinks = zunaro::Category::fromMap(parsed(R"({"id":2,"name":"Bebidas"})"));
  // The category picker is replaced by a function that confirms one category at once, without
  // opening a dialog.
  zunaro::WidgetFilterProduct sheet(
      holder,
      [&](QWidget*, const QList<zunaro::Category>&,
          std::function<void(const QList<zunaro::Category>&)> onConfirm) {
        ++pickerOpened;
        onConfirm({drinks});
      },
      &host);
  sheet.resize(400, 260);
  sheet.show();
  QTest::keyClicks(sheet.nameField(), QStringLiteral("  Pizza "));
  // Typing alone leaves the filter untouched; the name is taken over by the search button below.
  EXPECT_FALSE(filter.name.has_value());
  click(sheet.categoryField()->box());
  EXPECT_EQ(pickerOpened, 1);
  // The category behaves differently from the name: it is in the filter as soon as it is
  // confirmed, though the callback has not run yet.
  EXPECT_EQ(filter.categoryIds, QList<qint64>{2});
  EXPECT_EQ(sheet.categoryField()->shownText(), QStringLiteral("Bebidas"));
  EXPECT_EQ(filtered, 0);
  click(sheet.searchButton());
  // The typed text had two spaces before it and one after it, and these are trimmed when the name
  // is applied.
  EXPECT_EQ(filter.name, QStringLiteral("Pizza"));
  EXPECT_EQ(filtered, 1);
}

}  // namespace
}  // namespace products_test
