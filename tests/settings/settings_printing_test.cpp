// The printing page: the seventeen switches, the printers of the three kinds
// joined with their own positions, three, two or one columns, and each
// kind added, edited and deleted where it lives.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QScrollArea>

#include "settings_fixture.h"
#include "standin_fault.h"
#include "provider/auto_print_provider.h"
#include "widgets/auto_print/auto_print_modal_widget.h"
#include "pages/my_printers/my_printers_screen.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/print/add_network_printer_widget.h"
#include "widgets/print/card_list_bluetooth_device.h"
#include "widgets/print/card_list_printers.h"
#include "widgets/print/configure_local_printer_widget.h"
#include "widgets/print/discover_local_printer_widget.h"
#include "widgets/print/discover_printer_widget.h"
#include "widgets/print/printer_bluetooth_register_widget.h"
#include "widgets/settings/settings_printer_widget.h"
#include "provider/add_network_printer_widget_provider.h"

namespace settings_test {
namespace {

using printer_screens_support::bluetoothPrinter;
using zunaro::AlertAnswer;
using zunaro::CardListPrinters;
using zunaro::Configuration;
using zunaro::Printer;
using zunaro::SettingsPrinterWidget;

// Covers printers from three sources: the company's configuration on the server, the session's
// Bluetooth list and the local printers saved on the device. The page shows them in one grid, so a
// card's index says which source an action must reach.
class SettingsPrintingTest : public SettingsFixture {
 protected:
  // Signs in with these server printers and opens the printing page.
  void openWith(const QJsonArray& printers, int width = 1400) {
    setServerPrinters(printers);
    signIn();
    ASSERT_TRUE(auth->isSignedIn());
    ASSERT_NE(open(QVariantMap{{"page", "printer"}}, width), nullptr);
    page = screen->printerWidget();
  }
  // The two server printers, one Bluetooth and one local printer.
  void openWithOneOfEach() {
    // Bluetooth and local printers are put in place before the page opens, so its first grid
    // already has four cards: 0 and 1 network, 2 Bluetooth, 3 local.
    auth->setPrintersIos({bluetoothPrinter("MPT-II", "00000000-0000-0000-0000-000000000001")});
    drive(localPrinters().addPrinter(QStringLiteral("EPSON TM-T20"), std::nullopt, {}));
    openWith({networkPrinter(11, "Caixa", "192.168.0.11"),
              networkPrinter(12, "Cozinha", "192.168.0.12")});
  }
  // Gives the cards in grid order as "type:name", such as "network:Caixa", so one comparison
  // checks kind, name and position. The name is the one shown, so a custom name replaces the
  // device's own.
  QStringList cardNames() const {
    QStringList names;
    for (CardListPrinters* card : page->grid()->cards()) {
      names << card->printer().printerType + u':' + card->shownName();
    }
    return names;
  }
  CardListPrinters* card(int index) const { return page->grid()->cards().at(index); }
  // Finds the action in the card's menu by its object name and triggers it directly, without
  // opening the menu. The index refers to the grid at that moment and shifts once an earlier card
  // is deleted.
  void choose(int index, const char* action) {
    card(index)->menu()->findChild<QAction*>(QString::fromLatin1(action))->trigger();
  }
  static QStringList names(const QList<Printer>& printers) {
    QStringList list;
    for (const Printer& p : printers) list << p.printerName;
    return list;
  }
  // The add form opened from the page and filled in: "Bar" at 10.0.0.7.
  zunaro::AddNetworkPrinterWidget* newNetworkPrinterBar() {
    // Fills the form through its provider's controllers instead of typing, since the key handling
    // of the octets is not the subject here. Saving is left to the caller, which can first set a
    // fault; a null result means that no form was found in the dialog.
    QTest::mouseClick(page->addNetworkButton(), Qt::LeftButton);
    auto* form = topDialog<QDialog>()->findChild<zunaro::AddNetworkPrinterWidget*>();
    if (form == nullptr) return nullptr;
    const QStringList octets{"10", "0", "0", "7"};
    for (int i = 0; i < 4; ++i) form->provider().octetController(i).setText(octets.at(i));
    form->provider().nameController().setText(QStringLiteral("Bar"));
    return form;
  }
  // Counts the printer deletions in the whole request log, refused ones included, so tests compare
  // it with a value taken earlier.
  int deletes() const {
    int count = 0;
    for (const standin::StandinRequest& r : server.requests()) {
      if (r.method == "DELETE" && r.path.startsWith(u"configurations/printers/")) ++count;
    }
    return count;
  }

  SettingsPrinterWidget* page{};
};

// Flips each switch and compares two configurations: the page's editable copy must change at once,
// while the session's must keep its value until a save.
TEST_F(SettingsPrintingTest, EverySwitchOfTheTableWritesOnlyTheCopy) {
  openWith({});
  ASSERT_EQ(SettingsPrinterWidget::rows().size(), 17);
  for (const SettingsPrinterWidget::Row& row : SettingsPrinterWidget::rows()) {
    SCOPED_TRACE(row.label);
    // row.key is a pointer to a member, so the same key reads the field from the page's copy here
    // and from the session's company below.
    const bool before = holder().configuration().*(row.key);
    tap(page->switchFor(row.key));
    EXPECT_EQ(holder().configuration().*(row.key), !before);
    EXPECT_EQ(auth->user().company.configuration.*(row.key), before);
  }
  // Left without a save: the company keeps its settings.
  feedback->alertAnswers = {AlertAnswer::Confirmed};
  // The flipped switches leave unsaved edits, so closing asks first. The answer has to be queued
  // before this call, or the question would have none to take.
  zunaro::kit::closeRoute(screen);
  ASSERT_TRUE(waitUntil([this] { return navigation().currentPage() == nullptr; }));
  EXPECT_FALSE(auth->user().company.configuration.lockPrintedOrders);
  EXPECT_FALSE(serverConfiguration().value("lock_printed_orders").toBool(false));
}

// The empty page and the grid exclude each other, and the three add buttons have to stay reachable
// without a single printer.
TEST_F(SettingsPrintingTest, WithoutPrintersTheEmptyPageShowsAndAnAddedOneReplacesIt) {
  openWith({});
  EXPECT_TRUE(page->emptyPage()->isVisible());
  EXPECT_EQ(page->emptyPage()->titleLabel()->text(),
            zunaro::Translations::tr(QStringLiteral("nenhuma_impressora_configurada")));
  EXPECT_FALSE(page->grid()->isVisible());
  for (zunaro::ButtonApp* button :
       {page->addBluetoothButton(), page->addNetworkButton(), page->addLocalButton()}) {
    EXPECT_TRUE(button->isVisible());
    // One pixel of difference is allowed, as a row's width does not always divide evenly by three.
    EXPECT_NEAR(button->width(), page->addBluetoothButton()->width(), 1);
  }
  screen->scrollArea()->ensureWidgetVisible(page->addLocalButton());
  shot(QStringLiteral("settings_printing_empty.png"));
  // Added through the session and not through the page. The checks follow without a wait, so the
  // page has to react to the session's change within this call.
  auth->addPrinterIos(bluetoothPrinter("MPT-II", "00000000-0000-0000-0000-000000000001"));
  EXPECT_FALSE(page->emptyPage()->isVisible());
  EXPECT_EQ(cardNames(), QStringList{QStringLiteral("bluetooth:MPT-II")});
}

// Runs one action on a local and one on a Bluetooth card, to show that a position in the joined
// grid is turned into the right printer of the right source.
TEST_F(SettingsPrintingTest, TheFourthCardDeletesTheLocalPrinterAndTheThirdEditsBluetooth) {
  openWithOneOfEach();
  EXPECT_EQ(cardNames(), (QStringList{"network:Caixa", "network:Cozinha", "bluetooth:MPT-II",
                                      "local:EPSON TM-T20"}));
  screen->scrollArea()->ensureWidgetVisible(page->addLocalButton());
  shot(QStringLiteral("settings_printers.png"));
  // Taken before the local deletion; the same count afterwards proves that the server was not
  // asked to delete a printer it does not hold.
  const int before = deletes();
  feedback->alertAnswers = {AlertAnswer::Confirmed};
  choose(3, "delete");
  ASSERT_TRUE(waitUntil([this] { return cardNames().size() == 3; }));
  EXPECT_EQ(feedback->alerts.back().message,
            zunaro::Translations::tr(QStringLiteral("confirmar_exclusao_impressora"),
                                     QStringLiteral("EPSON TM-T20")));
  EXPECT_TRUE(localPrinters().savedPrinters().isEmpty());
  EXPECT_EQ(deletes(), before);

  // The local printer was the last card, so its removal leaves the Bluetooth one at index 2.
  choose(2, "update");
  auto* form = topDialog<QDialog>()->findChild<zunaro::PrinterBluetoothRegisterWidget*>();
  ASSERT_NE(form, nullptr);
  // The old name is selected first, so the typed text replaces it instead of being added to it.
  form->nameField()->lineEdit()->selectAll();
  QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Bar"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  ASSERT_EQ(auth->printersIos().size(), 1);
  EXPECT_EQ(auth->printersIos().at(0).printerCustomName, QStringLiteral("Bar"));
  EXPECT_EQ(cardNames().at(2), QStringLiteral("bluetooth:Bar"));
  // The new name has to be in the device's store as well as in the session's list, though the page
  // was not saved.
  EXPECT_TRUE(store().getString(QStringLiteral("printersIos"))->contains(QStringLiteral("Bar")));
}

// Follows a network printer in the page's copy and in the session's company together. If only one
// of them were restored after a failure, or only one shortened after a success, the page and the
// rest of the program would disagree about the printers.
TEST_F(SettingsPrintingTest, AServerDeletionGoesAtOnceOrComesBackInBothListsWhenItFails) {
  openWithOneOfEach();
  struct Failure {
    const char* name;
    standin::StandinFault fault;
  };
  for (const Failure& f :
       {Failure{"refused", standin::StandinFault::error(403, QJsonObject{{"code", 403}})},
        Failure{"dropped", standin::StandinFault::drop()}}) {
    SCOPED_TRACE(f.name);
    // Emptied in each round, because a toast left from the refused deletion would end the wait of
    // the dropped one too early.
    feedback->toasts.clear();
    // The same fault is set under the route's pattern and under the exact path of printer 11, so
    // the deletion meets it by either key.
    server.setFault(QStringLiteral("DELETE configurations/printers/{id}"), f.fault);
    server.setFault(QStringLiteral("DELETE configurations/printers/11"), f.fault);
    feedback->alertAnswers = {AlertAnswer::Confirmed};
    choose(0, "delete");
    ASSERT_TRUE(waitUntil([this] { return !feedback->toasts.empty(); }));
    EXPECT_EQ(feedback->toasts.back().message,
              zunaro::Translations::tr(QStringLiteral("erro_excluir_impressora"),
                                       QStringLiteral("Caixa")));
    // Caixa has to be back at its old position, not appended after the other cards.
    EXPECT_EQ(cardNames().at(0), QStringLiteral("network:Caixa"));
    EXPECT_EQ(names(holder().configuration().printers), (QStringList{"Caixa", "Cozinha"}));
    EXPECT_EQ(names(auth->user().company.configuration.printers),
              (QStringList{"Caixa", "Cozinha"}));
    // Without this the fault would stay set and could reach the deletion that is meant to be
    // accepted.
    server.clearFaults();
  }
  // Accepted: gone from both lists and from the server, without a save.
  const int before = deletes();
  feedback->alertAnswers = {AlertAnswer::Confirmed};
  choose(1, "delete");
  // The wait ends as soon as the request is logged, and no other follows, so both lists must
  // already lack Cozinha by then.
  ASSERT_TRUE(waitUntil([this, before] { return deletes() == before + 1; }));
  EXPECT_EQ(server.lastRequest().path, QStringLiteral("configurations/printers/12"));
  EXPECT_EQ(names(holder().configuration().printers), QStringList{"Caixa"});
  EXPECT_EQ(names(auth->user().company.configuration.printers), QStringList{"Caixa"});
  EXPECT_EQ(serverConfiguration().value("printers").toArray().size(), 1);
  // Cancelled: nothing asked of the server.
  feedback->alertAnswers = {AlertAnswer::Cancelled};
  choose(0, "delete");
  // Gives a deletion sent by mistake the chance to reach the log before it is counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(deletes(), before + 1);
  // Four cards less Cozinha: Caixa, the Bluetooth printer and the local one.
  EXPECT_EQ(cardNames().size(), 3);
}

// The question before a deletion gets a second paragraph when an automatic rule uses the printer.
// The rule itself outlives its printer and is marked in the rules dialog.
TEST_F(SettingsPrintingTest, DeletingAPrinterOfAnAutomaticRuleSaysSoAndTheRuleLosesItsPrinter) {
  openWithOneOfEach();
  zunaro::AutoPrintProvider& autoPrint = scope.get<zunaro::AutoPrintProvider>();
  // Rules on "Caixa" (network), the local printer and the Bluetooth one.
  for (int index : {0, 3, 2}) {
    // drive() finishes each rule before the next one starts, so they are stored as Caixa, EPSON
    // TM-T20, MPT-II. The flags checked on the tiles at the end rely on this order.
    drive(autoPrint.addRule(card(index)->printer(), zunaro::AutoPrintLayoutEnum::kitchen,
                            zunaro::AutoPrintOrderFilterEnum::all,
                            zunaro::AutoPrintOriginFilterEnum::all,
                            zunaro::AutoPrintItemsScopeEnum::all));
  }
  ASSERT_EQ(autoPrint.rules().size(), 3);
  // Both texts are written out in full here, so a changed wording makes the test fail instead of
  // being compared with itself.
  const QString question = QStringLiteral(
      "Deseja realmente excluir a impressora %1 das configurações? Essa alteração é efetivada "
      "assim que confirmada e não pode ser desfeita.");
  const QString sentence = QStringLiteral(
      "Esta impressora é usada pela impressão automática: as regras que a usam ficarão sem "
      "impressora.");
  // Checks the question on its own first; a mismatch here is one of wording and would otherwise
  // show up in each case below.
  ASSERT_EQ(zunaro::Translations::tr(QStringLiteral("confirmar_exclusao_impressora"),
                                     QStringLiteral("X")),
            question.arg(QStringLiteral("X")));

  struct Case {
    const char* name;
    int card;
    AlertAnswer answer;
    QString expected;
  };
  // The order keeps the indices valid: cancelling at 1 leaves four cards, deleting 3 takes the
  // last one, and card 0 is still Caixa after that.
  const Case cases[] = {
      {"a printer no rule uses: the question alone", 1, AlertAnswer::Cancelled,
       question.arg(QStringLiteral("Cozinha"))},
      {"the local printer of a rule", 3, AlertAnswer::Confirmed,
       question.arg(QStringLiteral("EPSON TM-T20")) + QStringLiteral("\n\n") + sentence},
      {"the network printer of a rule", 0, AlertAnswer::Confirmed,
       question.arg(QStringLiteral("Caixa")) + QStringLiteral("\n\n") + sentence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both counts are taken anew in each case, since earlier cases have added alerts and removed
    // cards.
    const std::size_t asked = feedback->alerts.size();
    const int cards = int(page->grid()->cards().size());
    feedback->alertAnswers = {c.answer};
    choose(c.card, "delete");
    // Waits for exactly one more alert, so back() below is the question of this case.
    ASSERT_TRUE(waitUntil([&] { return feedback->alerts.size() == asked + 1; }));
    EXPECT_EQ(feedback->alerts.back().message, c.expected);
    if (c.answer == AlertAnswer::Confirmed) {
      ASSERT_TRUE(waitUntil([&] { return int(page->grid()->cards().size()) == cards - 1; }));
    }
  }
  EXPECT_EQ(cardNames(), (QStringList{"network:Cozinha", "bluetooth:MPT-II"}));

  // The rules dialog as the board opens it: the two rules whose printers
  // went say so, the Bluetooth one does not.
  QList<Printer> printers = auth->user().company.configuration.printers;
  // Joins the three sources as the page does. After the deletions only Cozinha and MPT-II are
  // left, so two of the three rules refer to printers that are not in the list.
  printers += auth->printersIos();
  printers += localPrinters().savedPrinters();
  zunaro::AutoPrintModalWidget rules(printers, &autoPrint, feedback);
  rules.resize(600, 900);
  rules.show();
  ASSERT_EQ(rules.ruleTiles().size(), 3);
  // In the order the rules were added: Caixa and EPSON TM-T20 are gone, MPT-II is still there.
  const bool withoutPrinter[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QWidget* tile = rules.ruleTiles().at(i);
    auto* mark = tile->findChild<QLabel*>(QStringLiteral("ruleWithoutPrinter"));
    // A tile without the label and a tile with a hidden one both count as unmarked.
    EXPECT_EQ(mark != nullptr && mark->isVisible(), withoutPrinter[i]);
    if (mark) {
      EXPECT_EQ(mark->text(), QStringLiteral("Sem impressora: esta regra não imprime"));
    }
  }
}

// Adding and editing take effect at once on the server, in the page's copy and in the session,
// without the page's own save.
TEST_F(SettingsPrintingTest, ANetworkPrinterIsAddedAndEditedInPlaceInBothLists) {
  openWith({networkPrinter(11, "Caixa", "192.168.0.11")});
  // The whole stored record is kept as text, so the comparison below notices a change to any part
  // of it.
  const std::optional<QString> storedUser = store().getString(QStringLiteral("user"));
  auto* form = newNetworkPrinterBar();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  EXPECT_EQ(names(holder().configuration().printers), (QStringList{"Caixa", "Bar"}));
  EXPECT_EQ(names(auth->user().company.configuration.printers), (QStringList{"Caixa", "Bar"}));
  EXPECT_EQ(cardNames(), (QStringList{"network:Caixa", "network:Bar"}));
  // Not stored for this: the user record is written by the next save.
  EXPECT_EQ(store().getString(QStringLiteral("user")), storedUser);
  // The new printer is already in the session's list too, so it must not count as an unsaved edit,
  // or leaving the page would ask about it.
  EXPECT_FALSE(holder().isDirty());

  choose(0, "update");
  form = topDialog<QDialog>()->findChild<zunaro::AddNetworkPrinterWidget*>();
  ASSERT_NE(form, nullptr);
  // The form has to open with the values of the chosen card; this also shows that card 0 led to
  // Caixa.
  EXPECT_EQ(form->provider().nameController().text(), QStringLiteral("Caixa"));
  form->provider().nameController().setText(QStringLiteral("Balcão"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  EXPECT_EQ(names(holder().configuration().printers), (QStringList{"Balcão", "Bar"}));
  EXPECT_EQ(names(auth->user().company.configuration.printers), (QStringList{"Balcão", "Bar"}));
  // The same id at the same index shows that the entry was replaced, not removed and appended.
  EXPECT_EQ(holder().configuration().printers.at(0).id, 11);
  EXPECT_EQ(serverConfiguration().value("printers").toArray().size(), 2);
}

// A new network printer whose reply is cut may be stored: the form closes,
// the printers are read again from the server (the page's other unsaved
// edits stay) and the user is warned once; nothing is sent twice.
TEST_F(SettingsPrintingTest, ANetworkPrinterWhoseReplyIsLostIsReadAgainNotSentAgain) {
  openWith({networkPrinter(11, "Caixa", "192.168.0.11")});
  const bool locked = holder().configuration().lockPrintedOrders;
  // Makes an unsaved edit that has nothing to do with printers; the later checks show that reading
  // the printers again does not overwrite it.
  tap(page->switchFor(&zunaro::Configuration::lockPrintedOrders));
  ASSERT_TRUE(holder().isDirty());
  auto* form = newNetworkPrinterBar();
  ASSERT_NE(form, nullptr);
  const QString fault = QStringLiteral("POST configurations/printers/network");
  // The cut reply is set for two requests although one is expected, so a repeated POST would be
  // cut as well and show up in the request count below.
  server.setFault(fault, standin::StandinFault::truncate().repeat(2));
  feedback->toasts.clear();
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  // The form can close before the printers have been read again, so the second card needs a wait
  // of its own.
  ASSERT_TRUE(waitUntil([this] { return cardNames().size() == 2; }));
  server.clearFault(fault);
  EXPECT_EQ(server.requests(QStringLiteral("configurations/printers/network")).size(), 1);
  EXPECT_EQ(cardNames(), (QStringList{"network:Caixa", "network:Bar"}));
  EXPECT_EQ(names(holder().configuration().printers), (QStringList{"Caixa", "Bar"}));
  // Compares the whole list of toasts, so a second warning or an added error would fail here too.
  EXPECT_EQ(toasts(),
            QStringList{zunaro::Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo"))});
  EXPECT_TRUE(holder().isDirty());
  EXPECT_EQ(holder().configuration().lockPrintedOrders, !locked);
}

// The Bluetooth printer goes into the session's list and the device's store when it is chosen, so
// leaving the page without a save must not lose it.
TEST_F(SettingsPrintingTest, ABluetoothPrinterAddedHereStaysOnTheDeviceWithoutASave) {
  central.adverts = {{0x001B10A2C3F4, QStringLiteral("MPT")}};
  openWith({});
  QTest::mouseClick(page->addBluetoothButton(), Qt::LeftButton);
  auto* discovery = window.findChild<zunaro::DiscoverPrinterWidget*>();
  ASSERT_NE(discovery, nullptr);
  // Cards appear only as adverts arrive, so the first one has to be awaited before it can be
  // clicked.
  ASSERT_TRUE(waitUntil([discovery] { return !discovery->cards().isEmpty(); }));
  QWidget* device = discovery->cards().first();
  QTest::mouseClick(device, Qt::LeftButton, {}, device->rect().center());
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  EXPECT_EQ(cardNames(), QStringList{QStringLiteral("bluetooth:MPT")});
  navigation().pop();
  // No save() has run, so the name can be in the store only because adding the printer wrote it.
  EXPECT_TRUE(store().getString(QStringLiteral("printersIos"))->contains(QStringLiteral("MPT")));
}

// Goes through two steps, the list of found printers and then the form for the chosen one, and
// ends with the new card placed after the network printer.
TEST_F(SettingsPrintingTest, ALocalPrinterIsAddedThroughTheDiscovery) {
  openWith({networkPrinter(11, "Caixa", "192.168.0.11")});
  QTest::mouseClick(page->addLocalButton(), Qt::LeftButton);
  auto* discovery = window.findChild<zunaro::DiscoverLocalPrinterWidget*>();
  ASSERT_NE(discovery, nullptr);
  ASSERT_TRUE(waitUntil([discovery] { return !discovery->tiles().isEmpty(); }));
  QWidget* tile = discovery->tiles().at(1);
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  // The form is looked up in the sheet that the discovery opened when the tile was clicked.
  auto* form = discovery->openSheet()->findChild<zunaro::ConfigureLocalPrinterWidget*>();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] {
    return cardNames() == QStringList{"network:Caixa", "local:Cozinha"};
  }));
}

// The width is that of the grid, not of the window, which also holds the side menu and margins.
struct ColumnsCase {
  int width;
  int columns;
};

// Uses widths close to both limits: 1201 gives three columns, 801 two and 799 one. Three network
// printers and one Bluetooth printer make four cards, enough to start a second row even with three
// columns.
TEST_F(SettingsPrintingTest, ThreeTwoOrOneColumnsAbove1200And800) {
  auth->setPrintersIos({bluetoothPrinter("MPT-II", "00000000-0000-0000-0000-000000000001")});
  openWith({networkPrinter(11, "Caixa", "192.168.0.11"),
            networkPrinter(12, "Cozinha", "192.168.0.12"),
            networkPrinter(13, "Bar", "192.168.0.13")});
  for (const ColumnsCase& c : {ColumnsCase{1201, 3}, ColumnsCase{801, 2}, ColumnsCase{799, 1}}) {
    SCOPED_TRACE(c.width);
    zunaro::MyPrintersGrid* grid = page->grid();
    // The window grows or shrinks until the grid has exactly that width.
    for (int i = 0; i < 3 && grid->width() != c.width; ++i) {
      // Adds the missing width to the window: with a window of 1400 and a grid of 1100, reaching
      // 1201 takes 1400 + 1201 - 1100 = 1501. It is tried up to three times, as the space around
      // the grid may itself change with the window.
      window.resize(window.width() + c.width - grid->width(), 900);
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(grid->width(), c.width);
    EXPECT_EQ(grid->columns(), c.columns);
    if (c.columns > 1) {
      // Neighbouring cards are 10 pixels apart, across and down.
      EXPECT_EQ(card(1)->x(), card(0)->width() + 10);
      // The card whose index equals the number of columns is the first of the second row: index 3
      // with three columns, index 2 with two.
      EXPECT_EQ(card(c.columns)->y(), card(0)->height() + 10);
      // The height follows from the width and is cut to a whole number: a card 390 wide is 144
      // high, from 144.4.
      EXPECT_EQ(card(0)->height(), int(card(0)->width() / 2.7));
    } else {
      // In a single column all four cards start at the left edge.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(card(i)->x(), 0);
    }
    screen->scrollArea()->ensureWidgetVisible(page->addLocalButton());
    shot(QStringLiteral("settings_printing_%1.png").arg(c.width));
  }
}

}  // namespace
}  // namespace settings_test
