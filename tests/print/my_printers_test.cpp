// The My printers screen: Bluetooth printers before local ones, one or two
// columns around 800 pixels, adding, editing and deleting by type, and the
// n-th Bluetooth card acting on the n-th saved Bluetooth printer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

#include "pages/my_printers/my_printers_screen.h"
#include "printer_screens_fixture.h"
#include "provider/my_printers_screen_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/print/card_list_bluetooth_device.h"
#include "widgets/print/card_list_printers.h"
#include "widgets/print/configure_local_printer_widget.h"
#include "widgets/print/discover_local_printer_widget.h"
#include "widgets/print/discover_printer_widget.h"
#include "widgets/print/printer_bluetooth_register_widget.h"

namespace my_printers_test {
namespace {

using printer_screens_support::bluetoothPrinter;
using testing_support::drive;
using testing_support::waitUntil;
using zunaro::AlertAnswer;
using zunaro::CardListPrinters;
using zunaro::MyPrintersScreen;
using zunaro::Printer;

// Shows the screen in the fixture's window and works it as a user would, through buttons and card
// menus. Tests store their printers first, with addLocal() for local ones and
// auth->setPrintersIos() for Bluetooth ones, then call open(), which waits for the first load.
// cardNames() reads the result back in grid order.
class MyPrintersTest : public printer_screens_support::PrinterScreensFixture {
 protected:
  // The screen in the window, the cards given `gridWidth` pixels.
  MyPrintersScreen* open(int gridWidth = 1000) {
    // The window is the parent and so owns the screen. A test that opens it more than once has to
    // delete it first.
    screen = new MyPrintersScreen(scope, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    resizeFor(gridWidth);
    screen->show();
    // This is EXPECT and not ASSERT because open() returns a value, and gtest's ASSERT macros only
    // work in functions returning void.
    EXPECT_TRUE(waitUntil([this] { return loadedOnce(); }));
    return screen;
  }
  // The screen's padding is 16 on each side, plus the scroll bar when shown.
  void resizeFor(int gridWidth) {
    // The first guess counts only the two paddings of 16. Once the layout has settled, the real
    // grid width is measured and the window corrected by the difference: if 1000 was asked for and
    // the grid got 985, off is -15 and the window grows from 1032 to 1047.
    window.resize(gridWidth + 32, 800);
    QCoreApplication::processEvents();
    const int off = screen->grid()->width() - gridWidth;
    if (off != 0) window.resize(window.width() - off, 800);
    QCoreApplication::processEvents();
  }
  // The local printers and the screen load separately, so both must be finished before the cards
  // can be read.
  bool loadedOnce() { return !localPrinters().isLoading() && !screen->provider().isLoading(); }
  QStringList cardNames() const {
    QStringList names;
    for (CardListPrinters* card : screen->grid()->cards()) {
      // The type goes in front of the name, so one list comparison checks the order, the type and
      // the shown name together.
      names << card->printer().printerType + u':' + card->shownName();
    }
    return names;
  }
  CardListPrinters* card(int index) const { return screen->grid()->cards().at(index); }
  void choose(int index, const char* action) {
    // The action is found by its object name and triggered without popping the menu up. It must
    // exist in that card's menu, as the pointer is used at once.
    card(index)->menu()->findChild<QAction*>(QString::fromLatin1(action))->trigger();
  }
  void addLocal(const char* name) {
    drive(localPrinters().addPrinter(QString::fromUtf8(name), std::nullopt, {}));
  }
  void shot(const QString& file) {
    // Pictures are written only when the environment variable names a folder. No check depends on
    // them, so an ordinary run leaves no files.
    if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
      // A few rounds of events let pending layout and paint work finish before the window is
      // grabbed.
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      window.grab().save(out + u'/' + file);
    }
  }

  // Null until open() has run, so resizeFor(), card() and cardNames() must not be called before
  // it.
  MyPrintersScreen* screen{};
};

TEST_F(MyPrintersTest, WithoutPrintersTheEmptyPanelShowsWithBothAddButtons) {
  open();
  EXPECT_TRUE(screen->emptyPage()->isVisible());
  EXPECT_EQ(screen->emptyPage()->titleLabel()->text(),
            QStringLiteral("Nenhuma impressora cadastrada neste computador"));
  EXPECT_FALSE(screen->grid()->isVisible());
  EXPECT_TRUE(screen->addBluetoothButton()->isVisible());
  EXPECT_TRUE(screen->addLocalButton()->isVisible());
  EXPECT_EQ(screen->addBluetoothButton()->width(), screen->addLocalButton()->width());
}

// The add buttons speak the interface's language, Bluetooth's too.
TEST_F(MyPrintersTest, AddButtonsReadInEachLanguage) {
  struct Case {
    zunaro::AppLocale locale;
    const char* bluetooth;
    const char* local;
  };
  const Case cases[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, "Adicionar Bluetooth", "Adicionar local"},
      {{QStringLiteral("en"), QString()}, "Add Bluetooth", "Add local"},
      {{QStringLiteral("es"), QString()}, "Agregar Bluetooth", "Agregar local"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.text().toStdString());
    // The locale is set before open(), so the screen is built under it from the start.
    portuguese.scope.setLocale(c.locale);
    open();
    EXPECT_EQ(screen->addBluetoothButton()->text(), QString::fromUtf8(c.bluetooth));
    EXPECT_EQ(screen->addLocalButton()->text(), QString::fromUtf8(c.local));
    if (c.locale.countryCode == QLatin1String("BR")) {
      for (const int width : {800, 1100, 1366}) {
        // resizeFor() adds 32 again, so the window itself starts at the width named in the
        // picture: 800 asks for a grid of 768.
        resizeFor(width - 32);
        shot(QStringLiteral("my_printers_buttons_%1.png").arg(width));
      }
    }
    // The window serves all three languages. Without deleting the screen and the layout, the next
    // open() would put a second layout on a window that already has one, which Qt refuses.
    delete screen;
    delete window.layout();
    screen = nullptr;
  }
}

// The local printers are stored first, so Bluetooth leading the list cannot come from the order of
// adding. The widths 801 and 799 lie one pixel either side of the change between two columns and
// one.
TEST_F(MyPrintersTest, BluetoothComesFirstInOneOrTwoColumnsAround800Pixels) {
  addLocal("EPSON TM-T20");
  addLocal("Cozinha");
  auth->setPrintersIos({bluetoothPrinter("MPT-II", "00000000-0000-0000-0000-000000000001"),
                        bluetoothPrinter("PRINTER", "00000000-0000-0000-0000-000000000002")});
  open(801);
  EXPECT_EQ(cardNames(), (QStringList{"bluetooth:MPT-II", "bluetooth:PRINTER", "local:EPSON TM-T20",
                                      "local:Cozinha"}));
  EXPECT_EQ(screen->grid()->width(), 801);
  EXPECT_EQ(screen->grid()->columns(), 2);
  // Cards are 10 pixels apart in both directions. With two columns, card 1 sits beside card 0 and
  // card 2 starts the second row.
  EXPECT_EQ(card(1)->x(), card(0)->width() + 10);
  EXPECT_EQ(card(2)->y(), card(0)->height() + 10);
  // The height follows from the width, cut down to a whole pixel: a card 395 wide would be 146
  // high.
  EXPECT_EQ(card(0)->height(), int(card(0)->width() / 2.7));
  shot(QStringLiteral("my_printers_801.png"));
  // The same cards are laid out again by the resize alone, with no reload in between.
  resizeFor(799);
  EXPECT_EQ(screen->grid()->columns(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(card(i)->x(), 0);
  EXPECT_EQ(card(0)->width(), 799);
  EXPECT_EQ(card(1)->y(), card(0)->height() + 10);
  shot(QStringLiteral("my_printers_799.png"));
}

// The first two printers share the name MPT-II and differ only in address, so an edit that looked
// its printer up by name could change the wrong one.
TEST_F(MyPrintersTest, TheSecondBluetoothCardEditsTheSecondSavedBluetoothPrinter) {
  addLocal("EPSON TM-T20");
  auth->setPrintersIos({bluetoothPrinter("MPT-II", "00000000-0000-0000-0000-000000000001"),
                        bluetoothPrinter("MPT-II", "00000000-0000-0000-0000-000000000002"),
                        bluetoothPrinter("Bar", "00000000-0000-0000-0000-000000000003")});
  open();
  choose(1, "update");
  auto* form = window.findChild<zunaro::PrinterBluetoothRegisterWidget*>();
  ASSERT_NE(form, nullptr);
  // Selecting everything first makes the typed name replace whatever the field was filled with.
  form->nameField()->lineEdit()->selectAll();
  QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Cozinha"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  // The dialog closing is the sign that saving has finished; the saved list is read only after
  // that.
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  const QList<Printer>& saved = auth->printersIos();
  ASSERT_EQ(saved.size(), 3);
  // The neighbours on both sides must stay without a custom name, which catches an index that is
  // off by one either way.
  EXPECT_EQ(saved[0].printerCustomName, std::nullopt);
  EXPECT_EQ(saved[1].printerCustomName, QStringLiteral("Cozinha"));
  EXPECT_EQ(saved[1].printerAddress, QStringLiteral("00000000-0000-0000-0000-000000000002"));
  EXPECT_EQ(saved[2].printerCustomName, std::nullopt);
  EXPECT_EQ(cardNames().at(1), QStringLiteral("bluetooth:Cozinha"));
  // The change has to reach the stored list too, not just the one in memory, or it would be lost
  // on the next start.
  EXPECT_TRUE(
      store().getString(QStringLiteral("printersIos"))->contains(QStringLiteral("Cozinha")));
}

TEST_F(MyPrintersTest, DeletingAsksWithTheNameThenRemovesByType) {
  addLocal("EPSON TM-T20");
  auth->setPrintersIos({bluetoothPrinter("MPT-II", "00000000-0000-0000-0000-000000000001"),
                        bluetoothPrinter("Bar", "00000000-0000-0000-0000-000000000002")});
  open();
  // Cancelled: nothing changes.
  feedback->alertAnswers = {AlertAnswer::Cancelled};
  // The cards are MPT-II, Bar and the local EPSON, so index 1 is Bar, the name the question must
  // carry.
  choose(1, "delete");
  ASSERT_TRUE(waitUntil([this] { return feedback->alerts.size() == 1; }));
  EXPECT_EQ(feedback->alerts[0].message,
            QStringLiteral("Deseja realmente excluir a impressora Bar das configurações? Essa "
                           "alteração é efetivada assim que confirmada e não pode ser desfeita."));
  EXPECT_EQ(feedback->alerts[0].options.titleOk, QStringLiteral("Excluir"));
  EXPECT_EQ(feedback->alerts[0].options.cancelText, QStringLiteral("Cancelar"));
  EXPECT_EQ(cardNames().size(), 3);
  // The second Bluetooth printer goes at once.
  feedback->alertAnswers = {AlertAnswer::Confirmed};
  choose(1, "delete");
  // The wait is on the cards, which shrink only after the answer has been handled.
  ASSERT_TRUE(waitUntil([this] { return cardNames().size() == 2; }));
  EXPECT_EQ(auth->printersIos().size(), 1);
  EXPECT_EQ(auth->printersIos().at(0).printerName, QStringLiteral("MPT-II"));
  // The local one after the reload.
  feedback->alertAnswers = {AlertAnswer::Confirmed};
  // With Bar gone, index 1 is now the local EPSON. The same call therefore goes down the local
  // branch this time.
  choose(1, "delete");
  ASSERT_TRUE(waitUntil([this] { return cardNames().size() == 1; }));
  EXPECT_TRUE(localPrinters().savedPrinters().isEmpty());
  EXPECT_EQ(cardNames(), QStringList{QStringLiteral("bluetooth:MPT-II")});
}

TEST_F(MyPrintersTest, ADevicePickedInTheDiscoveryIsListedAtOnceWithDefaults) {
  central.adverts = {{0x001B10A2C3F4, QStringLiteral("MPT")}};
  open();
  QTest::mouseClick(screen->addBluetoothButton(), Qt::LeftButton);
  auto* discovery = window.findChild<zunaro::DiscoverPrinterWidget*>();
  ASSERT_NE(discovery, nullptr);
  // Devices turn up while the discovery runs, so the first card has to be waited for.
  ASSERT_TRUE(waitUntil([discovery] { return !discovery->cards().isEmpty(); }));
  auto* device = discovery->cards().first();
  QTest::mouseClick(device, Qt::LeftButton, {}, device->rect().center());
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  ASSERT_EQ(auth->printersIos().size(), 1);
  EXPECT_EQ(auth->printersIos().at(0).printerName, QStringLiteral("MPT"));
  // The advert holds just a number and a name, so the chunk size of 128 can only be a default.
  EXPECT_EQ(auth->printersIos().at(0).chunkSize, 128);
  EXPECT_EQ(cardNames(), QStringList{QStringLiteral("bluetooth:MPT")});
  // No settings form on adding.
  EXPECT_EQ(window.findChild<zunaro::PrinterBluetoothRegisterWidget*>(), nullptr);
}

TEST_F(MyPrintersTest, ALocalPrinterIsAddedThroughTheDiscoveryAndEditedInItsSheet) {
  open();
  QTest::mouseClick(screen->addLocalButton(), Qt::LeftButton);
  auto* discovery = window.findChild<zunaro::DiscoverLocalPrinterWidget*>();
  ASSERT_NE(discovery, nullptr);
  ASSERT_TRUE(waitUntil([discovery] { return !discovery->tiles().isEmpty(); }));
  QWidget* tile = discovery->tiles().at(1);
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  auto* form = discovery->openSheet()->findChild<zunaro::ConfigureLocalPrinterWidget*>();
  // Saved with nothing typed, so the card shows the printer's own name.
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return cardNames() == QStringList{"local:Cozinha"}; }));
  EXPECT_TRUE(screen->openDialogs().isEmpty());

  choose(0, "update");
  zunaro::ConfigureLocalPrinterWidget* edit = nullptr;
  // The form used for adding may still be a hidden child of the window. Taking the visible one
  // makes sure the edit form is the one typed into.
  for (auto* shown : window.findChildren<zunaro::ConfigureLocalPrinterWidget*>()) {
    if (shown->isVisible()) edit = shown;
  }
  ASSERT_NE(edit, nullptr);
  // Nothing is selected or cleared first: the custom name was left blank when adding, so the card
  // reads exactly Chapa.
  QTest::keyClicks(edit->customNameField()->lineEdit(), QStringLiteral("Chapa"));
  QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return cardNames() == QStringList{"local:Chapa"}; }));
  EXPECT_TRUE(screen->openDialogs().isEmpty());
  // Still one printer: the edit replaced the saved entry instead of adding a second.
  EXPECT_EQ(localPrinters().savedPrinters().size(), 1);
}

TEST_F(MyPrintersTest, ABadlyStoredListLeavesTheScreenAsItWas) {
  addLocal("EPSON TM-T20");
  open();
  EXPECT_EQ(cardNames(), QStringList{QStringLiteral("local:EPSON TM-T20")});
  // The broken text goes straight into the store behind the provider's back, so the next load
  // fails to parse it. The cards from the earlier load must stay.
  store().setString(QStringLiteral("local_printers"), QStringLiteral("{not json"));
  drive(screen->provider().loadPrinters());
  EXPECT_EQ(cardNames(), QStringList{QStringLiteral("local:EPSON TM-T20")});
  // An unknown type is listed and offers no edit or delete.
  Printer odd = bluetoothPrinter("", "");
  odd.printerType = QStringLiteral("usb");
  drive(screen->provider().openEditPrinter(odd, 0));
  feedback->alertAnswers = {AlertAnswer::Confirmed};
  // Index 0 is also the position of the real local printer, and a confirmation is waiting. If an
  // unknown type fell through to the local branch, the EPSON would be deleted and the count below
  // would be 0.
  drive(screen->provider().deletePrinter(odd, 0));
  EXPECT_TRUE(screen->openDialogs().isEmpty());
  EXPECT_EQ(localPrinters().savedPrinters().size(), 1);
}

}  // namespace
}  // namespace my_printers_test
