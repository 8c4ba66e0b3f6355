// The open orders tab on the dashboard, driven as a user would against the
// stand-in's demo orders.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "pages/dashboard/dashboard_screen.h"
#include "provider/dashboard_screen_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "open_orders_fixture.h"
#include "shell_fixture.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_pusher.h"
#include "support/fake_feedback.h"
#include "support/fake_plugins.h"
#include "support/pusher_wait.h"
#include "translations/translations.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/offline_data_banner.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/orders/batch_mode_bar.h"
#include "widgets/orders/opened_orders_widget.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace shell_test {
namespace {

TEST_F(OpenOrdersTabFixture, TheSeededOpenOrdersShowAndTheGridFollowsATableOpenedElsewhere) {
  signIn();
  OpenedOrdersWidget& tab = open();
  // Counter, take-away and delivery orders still open, accepted online
  // orders, tables in use or waiting for cleaning; alphabetical by default,
  // numbers by their value.
  const QStringList expected = {"Balcão 1",       "Balcão 2",     "Balcão 9",     "Delivery Maria",
                                "Delivery Pedro", "Mesa 3",       "Mesa 4",       "Mesa 5",
                                "Mesa 11",        "Online #1040", "Online #1041", "Retirada Ana",
                                "Retirada João"};
  // The comparison covers the order as well as the content: Mesa 11 stands after Mesa 5, where a
  // plain text sort would put it before Mesa 3.
  EXPECT_EQ(shownNames(), expected);
  // Integer division gives one column for each full 150 pixels: a viewport of 1049 pixels has 6
  // columns, one of 1050 has 7.
  EXPECT_EQ(tab.grid()->columnCount(), tab.grid()->viewport()->width() / 150);
  EXPECT_TRUE(tab.newOrderButton()->isVisible());
  EXPECT_TRUE(tab.quickSaleButton()->isVisible());
  EXPECT_FALSE(tab.batchBar()->selecting());

  // Subscribing runs in the background after the sign-in. An event published while the channel has
  // no subscriber is not delivered to one that joins later, so the wait has to come before
  // simulate().
  ASSERT_TRUE(
      testing_support::waitForSubscribers(server.pusher(), QStringLiteral("private-company.1"), 1));
  const QJsonObject opened = server.orders().simulate(1, QStringLiteral("table_opened"));
  const QString name = opened.value(QStringLiteral("name")).toString();
  // An empty name would only make the wait below run out after five seconds without saying why.
  ASSERT_FALSE(name.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames().contains(name); }, 5000))
      << name.toStdString();
  // The 13 seeded cards and the new table make 14; a card added twice by the update would give
  // more.
  EXPECT_EQ(shownNames().size(), expected.size() + 1);
}

// In a small window the last line of cards scrolls up above the quick sale
// and new order buttons floating over the grid's corner.
TEST_F(OpenOrdersTabFixture, TheLastCardsScrollClearOfTheFloatingButtons) {
  signIn();
  open();
  for (const QSize size : {QSize(800, 600), QSize(1100, 700)}) {
    SCOPED_TRACE(size.width());
    screen->resize(size);
    // Layout requests are posted events in Qt. They have to run before positions are read, or the
    // geometry could still be that of the previous size.
    QCoreApplication::processEvents();
    OpenedOrdersWidget& tab = waitForGrid();
    zunaro::OrderGridView* grid = tab.grid();
    QCoreApplication::processEvents();
    QScrollBar* bar = grid->verticalScrollBar();
    // The maximum depends on how many lines the cards take at this width, so it is read after the
    // new layout is in place.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, 0);
    // The model has one row for each order, whatever the number of columns on screen, so rows - 1
    // is the last card. visualRect() already takes the scroll position into account.
    const QRect last = grid->visualRect(grid->model()->index(rows - 1, 0));
    // The card's rectangle is in viewport coordinates and each button has its own, so all are
    // mapped to the tab before they are compared. y grows downwards: a smaller value means that
    // the card ends above the buttons.
    const int lastBottom = grid->viewport()->mapTo(&tab, last.bottomLeft()).y();
    const int buttonsTop = std::min(tab.quickSaleButton()->mapTo(&tab, QPoint(0, 0)).y(),
                                    tab.newOrderButton()->mapTo(&tab, QPoint(0, 0)).y());
    EXPECT_LT(lastBottom, buttonsTop) << "last card ends at " << lastBottom;
  }
}

// The board's quick sale and new order are the kit's labelled floating
// button: the brand colour (read when painting, so a new brand shows at
// once) and, under a dialog, dimmed by its backdrop like the rest.
TEST_F(OpenOrdersTabFixture, TheLabelledFloatingButtonsWearTheBrandAndSitUnderABackdrop) {
  signIn();
  open();
  // Compares channel by channel. With a tolerance of 3, #21457B still matches #1E487B, but #22487B
  // does not, because its red is off by 4.
  const auto near = [](const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
  };
  // Left of the icon and caption, halfway down: the fill.
  const auto fillOf = [](QWidget* button) {
    // grab() paints the button anew, so the pixel shows the colour the paint code uses now and not
    // what was last on screen.
    return button->grab().toImage().pixelColor(14, button->height() / 2);
  };
  struct Case {
    const char* name;
    // Eight hex digits in the order alpha, red, green, blue, without a leading #.
    const char* brand;
  };
  // The order matters: the last brand stays set after the loop, and the backdrop check further
  // down expects wine, 0x8E1B3A.
  const std::vector<Case> cases = {
      {"navy", "FF1E487B"}, {"amber", "FFFFC107"}, {"wine", "FF8E1B3A"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The signed-in user is copied and only the colour changed, so the session stays that of the
    // same user and company.
    zunaro::User user = auth->user();
    user.company.primaryColor = QString::fromLatin1(c.brand);
    auth->setUser(user);
    // A new session user may rebuild the dashboard's pages.
    OpenedOrdersWidget& tab = waitForGrid();
    // Base 16 turns "FFFFC107" into 0xFFFFC107, read as alpha 255, red 255, green 193 and blue 7.
    const QColor brand = QColor::fromRgba(QString::fromLatin1(c.brand).toUInt(nullptr, 16));
    // A braced list in a range for needs a single element type, hence the casts to the base class.
    for (zunaro::ButtonApp* button : {static_cast<zunaro::ButtonApp*>(tab.quickSaleButton()),
                                      static_cast<zunaro::ButtonApp*>(tab.newOrderButton())}) {
      SCOPED_TRACE(button->objectName().toStdString());
      ASSERT_TRUE(button->isVisible());
      EXPECT_EQ(button->height(), zunaro::KitFloatingButton::kSide);
      EXPECT_TRUE(near(fillOf(button), brand, 3)) << fillOf(button).name().toStdString();
    }
  }
  OpenedOrdersWidget& tab = waitForGrid();
  EXPECT_EQ(tab.quickSaleButton()->text(), zunaro::Translations::tr("venda_rapida"));
  EXPECT_EQ(tab.newOrderButton()->text(), zunaro::Translations::tr("novo_pedido"));

  for (int width : {800, 1100, 1366}) {
    // The height is three quarters of the width, capped at 768: 800 gives 600, while 1100 would
    // give 825 and 1366 would give 1024, so both get 768.
    screen->resize(width, width * 3 / 4 > 768 ? 768 : width * 3 / 4);
    QCoreApplication::processEvents();
    // Pictures are saved only when this variable holds a directory. Without it the loop just lays
    // the screen out at each width, and the last one, 1366, stays in force for the dialog part.
    const QByteArray out = qgetenv("ZUNARO_SHOTS");
    if (!out.isEmpty()) {
      screen->grab().save(QString::fromUtf8(out) +
                          QStringLiteral("/board_floating_%1.png").arg(width));
    }
  }

  // What the user sees at each button's place once a dialog is open: the
  // button at about 46 % (black at 54 % over it).
  QWidget* window = view().window();
  const auto seenAt = [&](QWidget* button) {
    // This is the spot fillOf() reads, 14 pixels in and halfway down, carried through global
    // coordinates into those of the window.
    return window->mapFromGlobal(button->mapToGlobal(QPoint(14, button->height() / 2)));
  };
  const QPoint quickAt = seenAt(view().quickSaleButton());
  const QPoint newAt = seenAt(view().newOrderButton());
  // Taken before the dialog opens, so that it holds the undimmed colours the second picture is
  // measured against.
  const QImage before = window->grab().toImage();
  zunaro::KitDialog* dialog = zunaro::openKitDialog(
      &view(), {.objectName = QStringLiteral("someDialog")}, [](zunaro::KitDialog* d) {
        // The card becomes the label's parent and so deletes it along with itself.
        auto* text = new QLabel(QStringLiteral("Excluir?"), d->card());
        text->setMinimumSize(200, 80);
        return text;
      });
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  const QImage over = dialog->grab().toImage();
  for (const QPoint& at : {quickAt, newAt}) {
    const QColor bright = before.pixelColor(at);
    // The window shows the button there, in the last brand set.
    EXPECT_TRUE(near(bright, QColor::fromRgb(0x8E1B3A), 3)) << bright.name().toStdString();
    // The point is in window coordinates and the dialog is a widget of its own, so it goes through
    // global coordinates once more.
    const QColor seen = over.pixelColor(dialog->mapFromGlobal(window->mapToGlobal(at)));
    // Black at 54 % leaves 46 % of each channel: wine, which is (142, 27, 58), comes out at about
    // (65, 12, 27).
    const QColor dimmed =
        QColor::fromRgbF(bright.redF() * 0.46f, bright.greenF() * 0.46f, bright.blueF() * 0.46f);
    EXPECT_TRUE(near(seen, dimmed, 6))
        << seen.name().toStdString() << " for " << bright.name().toStdString();
  }
  dialog->reject();
}

// A scanner types like a keyboard and ends with Enter. The keys go to whichever widget has the
// focus, so the test also covers the way from the key listener to the search field.
TEST_F(OpenOrdersTabFixture, ScannerKeysSearchOnceForTheScannedCode) {
  signIn();
  OpenedOrdersWidget& tab = open();
  // The search field holds the keyboard first; once it gives it up the
  // key listener takes it back after a moment.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tab.searchField()->lineEdit()->hasFocus(); }, 2000));
  EXPECT_EQ(tab.refocusTimer()->interval(), 100);
  tab.searchField()->lineEdit()->clearFocus();
  // Losing the focus is what starts the timer; the listener takes the focus when it fires, well
  // inside the two seconds allowed below.
  EXPECT_TRUE(tab.refocusTimer()->isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tab.keyListener()->hasFocus(); }, 2000));

  const qsizetype before = listRequests().size();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mesa 11"));
  // The focus is looked up again for Return, because it may have moved from the listener to the
  // search field while the code was typed.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(waitForListRequests(before + 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames() == QStringList{"Mesa 11"}; }, 5000));
  const QList<standin::StandinRequest> requests = listRequests();
  // The wait ends as soon as one more request is there. Counting again after the grid has settled
  // would catch a second search for the same code as before + 2.
  ASSERT_EQ(requests.size(), before + 1);
  EXPECT_EQ(requests.last().field(QStringLiteral("name")).toString(), "Mesa 11");
  EXPECT_EQ(requests.last().field(QStringLiteral("page")).toInt(), 1);
  EXPECT_EQ(tab.searchField()->lineEdit()->text(), "Mesa 11");
}

// Paging comes first so that the provider has moved on to page 2; the check for page 1 at the end
// then shows that a search starts the paging over.
TEST_F(OpenOrdersTabFixture, TypingSendsNothingAndEnterSearchesFromPageOneAfterPaging) {
  // The generated orders push the list past the 45 that the first load brings, so that there is a
  // second page to scroll for.
  server.orders().generate(1, 60);
  signIn();
  OpenedOrdersWidget& tab = open();
  ASSERT_EQ(holder().items().size(), 45);
  // Scrolled to the end: the next page.
  QScrollBar* bar = tab.grid()->verticalScrollBar();
  // Counted before the scroll bar moves, since reaching the end is what asks for the next page.
  const qsizetype first = listRequests().size();
  bar->setValue(bar->maximum());
  ASSERT_TRUE(waitForListRequests(first + 1));
  EXPECT_EQ(listRequests().last().field(QStringLiteral("page")).toInt(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return holder().items().size() > 45; }, 5000));

  QLineEdit* field = tab.searchField()->lineEdit();
  field->setFocus();
  const qsizetype before = listRequests().size();
  QTest::keyClicks(field, QStringLiteral("Delivery"));
  // The filter follows the typing in memory, while the request waits for Enter.
  EXPECT_EQ(holder().filter().name, "Delivery");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(waitForListRequests(before + 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames().contains("Delivery Maria"); }, 5000));
  const QList<standin::StandinRequest> requests = listRequests();
  // The typing sent nothing: the one request is Enter's.
  ASSERT_EQ(requests.size(), before + 1);
  EXPECT_EQ(requests.last().field(QStringLiteral("name")).toString(), "Delivery");
  EXPECT_EQ(requests.last().field(QStringLiteral("page")).toInt(), 1);
}

TEST_F(OpenOrdersTabFixture, TheSortChoiceIsKeptAndTheListReloads) {
  signIn();
  OpenedOrdersWidget& tab = open();
  // Registered before the click that opens the dialog. The handler picks the sort first and then
  // presses "buscar" to confirm it.
  onDialog("orderFilterSortModal", [this](QDialog* dialog) {
    click(dialog, "sort_tablesFirst");
    click(dialog, "buscar");
  });
  const qsizetype before = listRequests().size();
  click(&tab, "sortButton");
  ASSERT_TRUE(waitForListRequests(before + 1));
  const standin::StandinRequest request = listRequests().last();
  EXPECT_EQ(request.field(QStringLiteral("sort_by")).toString(), "tablesFirst");
  EXPECT_EQ(request.field(QStringLiteral("page")).toInt(), 1);
  // The choice is also written to the configuration store, so it outlives this tab. The comparison
  // is with an optional, so a missing entry fails it too.
  EXPECT_EQ(scope.get<zunaro::ConfigurationsSingleton>().store().getString(
                QStringLiteral("orderSortType")),
            std::optional<QString>(QStringLiteral("tablesFirst")));
  // value(0) gives an empty string for an empty list, so the condition is just false while no
  // cards are shown.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames().value(0).startsWith("Mesa"); }, 5000));
}

TEST_F(OpenOrdersTabFixture, ALongPressStartsBatchModeOnlyForWhoMayDeleteOrders) {
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    // Whether the long press may start batch mode; the expected selection, batch bar and floating
    // buttons all follow from it.
    bool batch;
  };
  const Case cases[] = {
      {"owner", "dono@zunaro.test", "Dono123", true},
      {"waiter without delete_order", "garcom@zunaro.test", "Garcom123", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen belongs to the previous user. Clearing the pointer makes open() build a new one
    // after the next sign-in; in the first round the pointer may be null, which delete accepts.
    delete screen;
    screen = nullptr;
    signIn(c.email, c.password);
    OpenedOrdersWidget& tab = open();
    longPress(0);
    EXPECT_EQ(holder().isSelecting(), c.batch);
    // The long press starts batch mode and marks the pressed card in one go, hence 1 and not 0.
    EXPECT_EQ(holder().selectedCount(), c.batch ? 1 : 0);
    EXPECT_EQ(tab.batchBar()->selecting(), c.batch);
    // Batch mode hides both floating buttons, so their visibility is the opposite of c.batch.
    EXPECT_EQ(tab.newOrderButton()->isVisible(), !c.batch);
    EXPECT_EQ(tab.quickSaleButton()->isVisible(), !c.batch);
    // The press was a long one: no order view either way.
    EXPECT_TRUE(feedback->routes.empty() ||
                feedback->routes.back().name != QStringLiteral("/order"));
  }
}

TEST_F(OpenOrdersTabFixture, FiveMarkedThreeClosedTwoSkipped) {
  signIn();
  OpenedOrdersWidget& tab = open();
  // Rows 0 to 4 are Balcão 1, Balcão 2, Balcão 9, Delivery Maria and Delivery Pedro. The second
  // and the fifth are set to be skipped, which leaves three to close.
  server.orders().setCloseBatchSkip(seedId(102), QStringLiteral("Pedido em uso"));
  server.orders().setCloseBatchSkip(seedId(106), QStringLiteral("Saiu para entrega"));
  const std::size_t routesBefore = feedback->routes.size();
  longPress(0);
  // The long press has marked row 0, so the taps on rows 1 to 4 bring the selection to five.
  for (int row = 1; row < 5; ++row) tap(row);
  ASSERT_EQ(holder().selectedCount(), 5);
  // In batch mode a tap marks: no order view opened.
  EXPECT_EQ(feedback->routes.size(), routesBefore);
  EXPECT_EQ(tab.batchBar()->countText(),
            QStringLiteral("5 ") + zunaro::Translations::tr("selecionados"));

  onDialog("closeBatchModal", [this](QDialog* dialog) { click(dialog, "confirmar"); });
  click(tab.batchBar(), "fechar_selecionados");
  const QString done =
      zunaro::Translations::tr("pedidos_fechados_com_sucesso").replace(QLatin1Char('#'), "3");
  ASSERT_TRUE(QTest::qWaitFor([&] { return feedback->toastTexts().contains(done); }, 5000));
  // Balcão 1, Balcão 9 and Delivery Maria are gone, the two skipped orders stay, and Mesa 3 moves
  // up to third place.
  const QStringList left = {"Balcão 2", "Delivery Pedro", "Mesa 3"};
  EXPECT_EQ(shownNames().mid(0, 3), left);
  EXPECT_FALSE(holder().isSelecting());
  EXPECT_EQ(holder().selectedCount(), 0);
  EXPECT_FALSE(tab.batchBar()->selecting());
  // One alert gathers the skipped orders, with a line for each and its reason, instead of one
  // alert per order.
  ASSERT_EQ(feedback->alerts.size(), 1u);
  EXPECT_EQ(feedback->alerts[0].message,
            zunaro::Translations::tr("alguns_pedidos_nao_puderam_ser_fechados") +
                "\n\nBalcão 2: Pedido em uso\nDelivery Pedro: Saiu para entrega");
  EXPECT_EQ(feedback->alerts[0].options.title, zunaro::Translations::tr("atencao"));
  const standin::StandinRequest sent = server.requests(QStringLiteral("orders/close-batch")).last();
  // Confirming without picking a payment method sends an explicit null.
  EXPECT_TRUE(sent.field(QStringLiteral("payment_method_id")).isNull());
  // The skipped orders are sent too: which ones cannot be closed is decided by the server, not by
  // the tab.
  EXPECT_EQ(sent.field(QStringLiteral("order_ids")).toArray().size(), 5);
}

TEST_F(OpenOrdersTabFixture, ABatchCloseWhoseReplyIsLostShowsWhatTheServerClosed) {
  signIn();
  OpenedOrdersWidget& tab = open();
  server.orders().setCloseBatchSkip(seedId(102), QStringLiteral("Pedido em uso"));
  // The server carries out the close and then drops the connection without a reply. once() limits
  // this to the first request, so a later one gets through.
  server.setFault(QStringLiteral("POST orders/close-batch"),
                  standin::StandinFault::applyThenDrop().once());
  // Kept before the close, because the rows shift up as soon as orders leave the list.
  const QStringList names = shownNames().mid(0, 3);
  longPress(0);
  for (int row = 1; row < 3; ++row) tap(row);
  ASSERT_EQ(holder().selectedCount(), 3);
  onDialog("closeBatchModal", [this](QDialog* dialog) { click(dialog, "confirmar"); });
  click(tab.batchBar(), "fechar_selecionados");
  // Two of the three were closed. The reply that would have said so never arrived, so the number
  // has to come from looking at the server's orders afterwards.
  const QString done =
      zunaro::Translations::tr("pedidos_fechados_com_sucesso").replace(QLatin1Char('#'), "2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return feedback->toastTexts().contains(done); }, 5000));
  EXPECT_EQ(server.requests(QStringLiteral("orders/close-batch")).size(), 1) << "sent once";
  // The skipped order stays, with the connection message for it.
  EXPECT_TRUE(shownNames().contains(QStringLiteral("Balcão 2")));
  int left = 0;
  // Balcão 2 is known to be there from the check above, so a count of 1 means that the other two
  // are gone.
  for (const QString& name : names) left += shownNames().contains(name) ? 1 : 0;
  EXPECT_EQ(left, 1);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The error can come before or after the success message, so the whole list is searched
        // and not just its last entry.
        for (const auto& toast : feedback->toasts) {
          if (toast.options.type == zunaro::ToastOverlayTypeEnum::error) return true;
        }
        return false;
      },
      5000));
  EXPECT_FALSE(holder().isSelecting());
}

TEST_F(OpenOrdersTabFixture, ARequiredPaymentMethodKeepsTheCloseDialogOpen) {
  signIn();
  zunaro::User user = auth->user();
  // Set before open(), so that the tab is built for a company that requires a payment method.
  user.company.configuration.paymentMethodRequired = true;
  auth->setUser(user);
  OpenedOrdersWidget& tab = open();
  longPress(0);
  // A QPointer turns null when its dialog is deleted, so the checks below can tell a deleted
  // dialog from an open one without touching freed memory.
  QPointer<QDialog> shown;
  onDialog("closeBatchModal", [this, &shown](QDialog* dialog) {
    shown = dialog;
    click(dialog, "confirmar");
  });
  click(tab.batchBar(), "fechar_selecionados");
  const QString warning = zunaro::Translations::tr("selecione_uma_forma_de_pagamento");
  ASSERT_TRUE(QTest::qWaitFor([&] { return feedback->toastTexts().contains(warning); }, 5000));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  // The refusal happens before any request, and the selection is kept, so the user can pick a
  // method and confirm again.
  EXPECT_TRUE(server.requests(QStringLiteral("orders/close-batch")).isEmpty());
  EXPECT_TRUE(holder().isSelecting());
  shown->reject();
}

TEST_F(OpenOrdersTabFixture, ABatchDeleteEndsBatchModeOnlyOnSuccess) {
  struct Case {
    const char* name;
    bool fails;
  };
  // The refused delete comes first because it leaves the orders in place; after a successful one
  // the next case would start with two orders fewer.
  const Case cases[] = {{"refused", true}, {"deleted", false}};
  signIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete screen;
    screen = nullptr;
    // A toast left from the refused round would break the check for none after the successful one.
    // The alerts are not cleared, which is why they are read from the back.
    feedback->toasts.clear();
    if (c.fails) {
      // Set without once(), the fault stays until clearFaults() removes it in the next round.
      server.setFault(QStringLiteral("DELETE orders/batch/delete"),
                      standin::StandinFault::error(
                          422, QJsonObject{{"code", 422}, {"message", "Pedido em uso"}}));
    } else {
      server.clearFaults();
    }
    OpenedOrdersWidget& tab = open();
    const QString first = shownNames().value(0);
    const QString second = shownNames().value(1);
    longPress(0);
    tap(1);
    // The answer is queued before the click, so it is ready when the confirmation is raised.
    feedback->alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    click(tab.batchBar(), "excluir");
    ASSERT_FALSE(feedback->alerts.empty());
    EXPECT_EQ(feedback->alerts.back().message,
              zunaro::Translations::tr("confirmar_exclusao_pedidos_lote").replace('#', "2"));
    if (c.fails) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !feedback->toasts.empty(); }, 5000));
      EXPECT_EQ(feedback->toasts.back().message, "Pedido em uso");
      // The server's own text is shown as it came and stays for ten seconds.
      EXPECT_EQ(feedback->toasts.back().options.duration, std::chrono::milliseconds(10000));
      EXPECT_TRUE(holder().isSelecting());
      // Both marks survive the refusal, so the user can try again without selecting anew.
      EXPECT_EQ(holder().selectedCount(), 2);
      EXPECT_TRUE(shownNames().contains(first));
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !holder().isSelecting(); }, 5000));
      EXPECT_FALSE(shownNames().contains(first));
      EXPECT_FALSE(shownNames().contains(second));
      EXPECT_TRUE(feedback->toasts.empty());
    }
  }
}

TEST_F(OpenOrdersTabFixture, TheOfflineBannerShowsOnlyForATransportFailureOverACopy) {
  struct Case {
    const char* name;
    standin::StandinFault fault;
    // A dropped connection gives no answer at all, so the copy is shown with the banner. A 500 is
    // an answer, and its message goes to a toast instead.
    bool banner;
  };
  const Case cases[] = {
      {"server unreachable", standin::StandinFault::drop(), true},
      {"server refused",
       standin::StandinFault::error(500, QJsonObject{{"message", "Erro interno"}}), false},
  };
  signIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults are cleared before open(), so that the first showing succeeds and leaves a copy to
    // fall back on.
    server.clearFaults();
    delete screen;
    screen = nullptr;
    // A first showing keeps its copy when it leaves.
    open();
    // Going to another page and back makes the tab load again, this time with the fault in place.
    screen->provider().setPage(1);
    server.setFault(QStringLiteral("POST orders/list"), c.fault);
    feedback->toasts.clear();
    screen->provider().setPage(0);
    OpenedOrdersWidget& tab = view();
    // Loading may not have begun yet, so isLoading() being false is not enough. The wait also asks
    // for a visible outcome: offline data or a toast.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !holder().isLoading() && listRequests().size() > 0 &&
                 (holder().isOfflineData() || !feedback->toasts.empty());
        },
        5000));
    // In both cases the cards from the first showing stay on screen rather than give way to an
    // error page.
    EXPECT_EQ(tab.body(), zunaro::ListPage::content);
    EXPECT_EQ(tab.offlineBanner() != nullptr, c.banner);
    if (c.banner) {
      // The next line reads through the optional, so the test has to stop here if it is empty.
      ASSERT_TRUE(holder().cachedAt().has_value());
      const QString at = holder().cachedAt()->toLocalTime().toString("dd/MM/yyyy HH:mm");
      EXPECT_EQ(tab.offlineBanner()->messageLabel()->text(),
                zunaro::Translations::tr("falha_ao_carregar_exibindo_dados_offline_de")
                    .replace(QLatin1Char('#'), at));
    } else {
      EXPECT_TRUE(feedback->toastTexts().contains("Erro interno"));
    }
  }
}

}  // namespace
}  // namespace shell_test
