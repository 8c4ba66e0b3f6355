// The table QR screen: its grid's columns, one reference request per table,
// the QR card with the table's link, refusals, the order sheet's new and
// edited tables, and a failed page.
#include <QScrollArea>
#include <QStackedWidget>

#include "online_menu_support.h"
#include "pages/online_menu/generate_table_qr_screen.h"
#include "provider/generate_table_qr_screen_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/loading_more.h"

namespace online_menu_test {
namespace {

using zunaro::GenerateTableQrScreen;
using zunaro::GenerateTableQrScreenProvider;
using zunaro::Order;

// Runs the table QR screen against the test server, with the QR card and the order sheet replaced
// by callbacks that record what they were asked to open. A tap on a painted part of a card goes
// through the screen's provider, which may send a request and then updates the table in its list.
// The tests follow that path from both ends: the requests the server received, and the cards,
// spinners and toasts that result. Waits stand where a server reply is involved, while changes
// made through the sheet's callback are checked at once.
const QString kDelivery = QStringLiteral("https://delivery.example/menu/pizzaria");

// Toasts go to the inherited recording feedback, so the tests read feedback.toasts here and not
// the overlay.
class TableQrTest : public OnlineMenuFixture {
 protected:
  // Server faults meant for the first page must be set before this call, since opening the screen
  // loads that page.
  GenerateTableQrScreen& openScreen() {
    zunaro::TableQrDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.tableLink = [](const QString& ref) { return kDelivery + u'/' + ref; };
    deps.openQrCard = [this](const QString& link, const QString& name) {
      cardsOpened.append({link, name});
    };
    deps.openSheet = [this](const std::optional<Order>& table, zunaro::TableOnSave onSave) {
      // A missing table means a new one and is recorded as "new"; otherwise the table's id is
      // kept.
      sheetFor = table ? table->id : QStringLiteral("new");
      // Kept so that a test can play the sheet and save a table itself. It is set only once a
      // sheet has been asked for.
      sheetSave = std::move(onSave);
    };
    screen = std::make_unique<GenerateTableQrScreen>(new GenerateTableQrScreenProvider(deps),
                                                     zunaro::ToolbarDeps{});
    screen->resize(1232, 800);  // a 1200 content width
    screen->show();
    return *screen;
  }
  QList<zunaro::CardListTableQrCode*> cards() const { return screen->grid()->cards(); }
  // Gives the first card whose table has no reference, or null when all have one or none is loaded
  // yet, so wait for the cards first.
  zunaro::CardListTableQrCode* cardWithoutRef() const {
    for (auto* card : cards())
      if (card->table().tableRef.isEmpty()) return card;
    return nullptr;
  }
  int refRequests() const {
    int count = 0;
    // The table's id sits in the middle of the path, so requests are matched by their ending and
    // counted over all tables.
    for (const standin::StandinRequest& r : server.requests())
      if (r.path.endsWith(QStringLiteral("/generate-table-ref"))) ++count;
    return count;
  }

  std::unique_ptr<GenerateTableQrScreen> screen;
  QList<QPair<QString, QString>> cardsOpened;
  QString sheetFor;
  zunaro::TableOnSave sheetSave;
};

// Dividing by 1.5 makes 8 order columns 5.33, shown as 5, and 3 become exactly 2. At 120 px the
// result is still one column, which keeps the grid from having none.
TEST(TableQrGrid, ColumnsAreTheOrderGridsOverOneAndAHalf) {
  struct Case {
    const char* name;
    double width;
    int columns;
  };
  const Case cases[] = {
      {"1200: 8 order columns, 5 here", 1200, 5},    {"narrow: never below one", 120, 1},
      {"300: 2 order columns, 1 here", 300, 1},      {"450: 3 order columns, 2 here", 450, 2},
      {"wide: 18 order columns, 12 here", 4000, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zunaro::TableQrGrid::columnsFor(c.width), c.columns) << c.name;
  }
}

TEST_F(TableQrTest, FiveColumnsAtTwelveHundredCardsTallerThanWide) {
  auto& view = openScreen();
  ASSERT_TRUE(waitUntil([&] { return !cards().isEmpty(); }));
  EXPECT_EQ(view.body()->currentWidget(), view.scroll());
  // Cards can exist before the grid has its final width, and the column count and geometry below
  // depend on that width.
  ASSERT_TRUE(waitUntil([&] { return view.grid()->width() > 1100; }));
  EXPECT_EQ(view.grid()->columns(), 5);
  const QRect first = cards().first()->geometry();
  // Five columns with four gaps of 30 px leave (1200 - 120) / 5 = 216 px per card, so about 238 px
  // of height. The tolerance covers rounding to whole pixels.
  EXPECT_NEAR(first.height(), first.width() * 1.1, 1.5);
  if (cards().size() > 1) {
    // QRect::right() is the last pixel inside the card, hence the extra 1: a card on pixels 0 to
    // 215 and the next starting at 246 are 30 px apart.
    EXPECT_NEAR(cards()[1]->geometry().left() - first.right() - 1, 30, 1.5) << "30 px apart";
  }
  ASSERT_EQ(bodies(QStringLiteral("orders/list-table")).size(), 1);
  const QJsonObject sent = bodies(QStringLiteral("orders/list-table")).first();
  EXPECT_EQ(sent["page"].toInt(), 1);
  EXPECT_EQ(sent["per_page"].toInt(), 45);
  shoot(&view, "table_qr_screen");
}

TEST_F(TableQrTest, ATableWithoutAReferenceGetsOneOnceThenItsCardOpensAtOnce) {
  openScreen();
  ASSERT_TRUE(waitUntil([&] { return !cards().isEmpty(); }));
  auto* card = cardWithoutRef();
  ASSERT_NE(card, nullptr) << "the seed has tables without a reference";
  const QString id = card->table().id;
  const QString name = card->table().name;
  // The delay holds the reply back long enough for the busy state to be seen; without it the
  // spinner could be gone before the first check. It applies to one request only.
  server.setFault(QStringLiteral("POST orders/") + id + QStringLiteral("/generate-table-ref"),
                  standin::StandinFault::delay(150).once());
  tapOn(card, card->qrButtonRect());
  ASSERT_TRUE(waitUntil([&] { return card->spinner() && card->spinner()->isVisible(); }));
  EXPECT_FALSE(card->showsQrButton());
  // A second press on the busy card sends nothing more.
  fireAndForget(screen->provider().generateQrCode(card->table()));
  ASSERT_TRUE(waitUntil([&] { return cardsOpened.size() == 1; }));
  EXPECT_EQ(refRequests(), 1);
  // Looked up again by id, since the reference arrives in the provider's list.
  const Order& stored = screen->provider().items()[screen->provider().indexOf(id)];
  ASSERT_FALSE(stored.tableRef.isEmpty());
  EXPECT_FALSE(stored.isBusy);
  EXPECT_EQ(cardsOpened[0].first, kDelivery + u'/' + stored.tableRef);
  EXPECT_EQ(cardsOpened[0].second, name);
  ASSERT_TRUE(waitUntil([&] { return card->showsQrButton(); }));
  EXPECT_FALSE(card->spinner()->isVisible());

  tapOn(card, card->qrButtonRect());
  // Checked without a wait: with a reference already stored, the card must open within the tap
  // itself.
  ASSERT_EQ(cardsOpened.size(), 2);
  EXPECT_EQ(cardsOpened[1].first, cardsOpened[0].first);
  EXPECT_EQ(refRequests(), 1) << "the kept reference needs no call";
}

TEST_F(TableQrTest, ARefusedReferenceToastsAndOpensNothing) {
  openScreen();
  ASSERT_TRUE(waitUntil([&] { return !cards().isEmpty(); }));
  auto* card = cardWithoutRef();
  ASSERT_NE(card, nullptr);
  // The fault is tied to this one table's path, so the same card has to be pressed in each round.
  const QString key =
      QStringLiteral("POST orders/") + card->table().id + QStringLiteral("/generate-table-ref");
  struct Case {
    const char* name;
    QJsonObject body;
    QString toast;
  };
  // The server's own message wins; without one the screen shows its general text.
  const Case cases[] = {
      {"the server's message", QJsonObject{{"code", 422}, {"message", "Mesa fechada"}},
       QStringLiteral("Mesa fechada")},
      {"no message", QJsonObject{{"code", 422}}, QStringLiteral("Erro ao gerar QR Code")},
  };
  for (const Case& c : cases) {
    feedback.toasts.clear();
    // Each fault serves a single request, so it is set anew for every case.
    server.setFault(key, standin::StandinFault::error(422, c.body).once());
    tapOn(card, card->qrButtonRect());
    ASSERT_TRUE(waitUntil([&] { return !feedback.toasts.empty(); })) << c.name;
    EXPECT_EQ(feedback.toasts.back().message, c.toast) << c.name;
    EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error) << c.name;
    EXPECT_TRUE(cardsOpened.isEmpty()) << c.name;
    // The button must be back before the next round can tap it. The reference must also still be
    // empty, or that round would open the card without asking the server.
    ASSERT_TRUE(waitUntil([&] { return card->showsQrButton(); })) << c.name;
    EXPECT_TRUE(card->table().tableRef.isEmpty()) << c.name;
  }
}

TEST_F(TableQrTest, NewTablesAreAppendedAndEditedOnesKeepTheirPlace) {
  openScreen();
  // The edit below works on the second card, so one loaded table would not be enough.
  ASSERT_TRUE(waitUntil([&] { return cards().size() >= 2; }));
  const int before = int(cards().size());
  tap(screen->addButton());
  EXPECT_EQ(sheetFor, QStringLiteral("new"));
  Order added;
  added.id = QStringLiteral("nova-mesa");
  added.name = QStringLiteral("Mesa 99");
  // An id the list does not hold is added at the end.
  sheetSave(added);
  ASSERT_EQ(cards().size(), before + 1);
  EXPECT_EQ(cards().last()->table().name, QStringLiteral("Mesa 99"));

  auto* second = cards()[1];
  const QString id = second->table().id;
  // The card's middle is no button; the pencil opens the sheet.
  tapOn(second, QRect(second->rect().center(), QSize(1, 1)));
  EXPECT_EQ(sheetFor, QStringLiteral("new"));
  tapOn(second, second->editButtonRect());
  EXPECT_EQ(sheetFor, id);
  // A copy with the same id and another name: the id decides which entry is replaced, so the count
  // stays the same and the table remains second.
  Order edited = second->table();
  edited.name = QStringLiteral("Varanda");
  sheetSave(edited);
  ASSERT_EQ(cards().size(), before + 1);
  EXPECT_EQ(cards()[1]->table().id, id);
  EXPECT_EQ(cards()[1]->table().name, QStringLiteral("Varanda"));
}

TEST_F(TableQrTest, AFailedPageShowsTheErrorViewAndTheRetryStartsAtPageOne) {
  // Only the first request fails, which lets the retry through.
  server.setFault(QStringLiteral("POST orders/list-table"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  auto& view = openScreen();
  ASSERT_TRUE(waitUntil([&] { return view.body()->currentWidget() == view.errorPage(); }));
  tap(view.errorPage()->button());
  ASSERT_TRUE(waitUntil([&] { return !cards().isEmpty(); }));
  const QList<QJsonObject> sent = bodies(QStringLiteral("orders/list-table"));
  // The failed request is counted too, so two means the first load plus one retry. A failed page
  // must not advance the page number, or the retry would skip the first 45 tables.
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[1]["page"].toInt(), 1);
  // F5 reads page 1 again.
  QTest::keyClick(&view, Qt::Key_F5);
  ASSERT_TRUE(waitUntil([&] { return bodies(QStringLiteral("orders/list-table")).size() == 3; }));
}

}  // namespace
}  // namespace online_menu_test
