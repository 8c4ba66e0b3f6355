// The Bluetooth discovery dialog over the scripted central: its four
// states, devices already known, a scan already running, the record handed
// to the opener, and the relay that ends with the dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

#include "printer_screens_fixture.h"
#include "provider/discover_printer_widget_provider.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/print/card_list_bluetooth_device.h"
#include "widgets/print/discover_printer_widget.h"

namespace bluetooth_discovery_test {
namespace {

using namespace std::chrono_literals;
using testing_support::drive;
using testing_support::waitUntil;
using zunaro::BluetoothProviderBleUnified;
using zunaro::DiscoverPrinterWidget;
using zunaro::DiscoverPrinterWidgetProvider;
using zunaro::Printer;

// The scripted central knows a device by this number, while records and lookups use the text that
// deviceIdentifier makes of it, so a test that compares addresses has to convert first.
constexpr quint64 kMpt = 0x001B10A2C3F4;
constexpr quint64 kKitchen = 0x00AA00BB00CC;

// Opens the dialog over the inherited central and provider and keeps what it hands out. A test
// scripts the adverts first and then calls open(), because state(), names() and settled() read
// through widget, which is null until then.
class BluetoothDiscoveryTest : public printer_screens_support::PrinterScreensFixture {
 protected:
  // The lambda writes into chosen through this, so a device clicked in the dialog can be checked
  // as a record. The widget is looked up as a child of the dialog, which is why it goes away
  // together with it.
  DiscoverPrinterWidget* open() {
    auto* holder = new DiscoverPrinterWidgetProvider(
        bluetooth, feedback, [this](const Printer& p) { chosen.push_back(p); });
    dialog = zunaro::openDiscoverPrinter(&window, holder);
    widget = dialog->findChild<DiscoverPrinterWidget*>();
    return widget;
  }
  // The four views are pages of one stack, so a test tells the state by comparing this pointer
  // with skeleton(), list(), emptyPage() or errorPage().
  QWidget* state() const { return widget->body()->currentWidget(); }
  QStringList names() const {
    QStringList shown;
    for (auto* card : widget->cards()) shown << card->device().name;
    return shown;
  }
  // Says no more than that no loading is under way, which can also hold before the scan has begun.
  // Tests that need a finished scan therefore wait for scansStarted or for cards as well.
  bool settled() const { return !widget->provider().isLoading(); }

  // A QPointer turns null when the dialog is deleted, which lets a test prove the deletion. The
  // plain widget pointer below is not cleared and must not be followed once the dialog is gone.
  QPointer<zunaro::KitDialog> dialog;
  DiscoverPrinterWidget* widget{};
  std::vector<Printer> chosen;
};

TEST_F(BluetoothDiscoveryTest, AFirstScanShowsThePlaceholderThenItsDevices) {
  central.adverts = {{kMpt, QStringLiteral("MPT")}, {kKitchen, QStringLiteral("Cozinha")}};
  // The scan stays open until the placeholder has been looked at.
  scanGate.hold();
  open();
  // The dialog scans only after its first frame, so loading has to be waited for; checking the
  // state right after open() could come too early.
  ASSERT_TRUE(waitUntil([this] { return widget->provider().isLoading(); }));
  EXPECT_EQ(state(), widget->skeleton());
  EXPECT_EQ(widget->skeleton()->options().itemCount, 3);
  scanGate.release();
  ASSERT_TRUE(waitUntil([this] { return settled(); }));
  EXPECT_EQ(state(), widget->list());
  EXPECT_EQ(names(), (QStringList{QStringLiteral("MPT"), QStringLiteral("Cozinha")}));
}

TEST_F(BluetoothDiscoveryTest, KnownDevicesShowAtOnceAndTheListGrowsWithLaterScans) {
  central.adverts = {{kMpt, QStringLiteral("MPT")}};
  // Driven to its end before the dialog exists, this scan leaves MPT in the provider's list. That
  // is the difference from a first scan, where the placeholder is shown.
  drive(bluetooth->loadConnecteds());
  central.adverts = {{kMpt, QStringLiteral("MPT")}, {kKitchen, QStringLiteral("Cozinha")}};
  scanGate.hold();
  open();
  ASSERT_TRUE(waitUntil([this] { return widget->provider().isLoading(); }));
  // The known device, not the placeholder, while the new scan runs.
  EXPECT_EQ(state(), widget->list());
  // Cozinha is already scripted but held back by the gate, so one name here proves that the list
  // comes from what the provider knew and not from the new scan.
  EXPECT_EQ(names(), QStringList{QStringLiteral("MPT")});
  scanGate.release();
  ASSERT_TRUE(waitUntil([this] { return settled(); }));
  EXPECT_EQ(names(), (QStringList{QStringLiteral("MPT"), QStringLiteral("Cozinha")}));
  // A later scan from the same dialog shows each device as it is found.
  scanGate.hold();
  // With the gate held the refresh stays open, so Bar is announced in the middle of a scan. It
  // joins MPT and Cozinha to make three, and is checked without waiting: the card is there as soon
  // as advertise returns.
  widget->pullToRefresh();
  central.advertise(0x0000000000F1, QStringLiteral("Bar"));
  EXPECT_EQ(names().size(), 3);
  EXPECT_EQ(state(), widget->list());
  scanGate.release();
  ASSERT_TRUE(waitUntil([this] { return settled(); }));
}

TEST_F(BluetoothDiscoveryTest, AScanAlreadyRunningEndsTheLoadingAtOnce) {
  central.adverts = {};
  // The window must outlast the opening of the dialog, or the first scan would be over before the
  // dialog asks for its own.
  scanWindow = 1500ms;
  // A QCoro task runs at once up to its first suspension, so the central is already scanning when
  // the call returns. The task is kept in order to be finished below.
  QCoro::Task<void> running = bluetooth->loadConnecteds();
  ASSERT_TRUE(central.scanning);
  open();
  // The dialog's scan starts after its first frame and ends at once.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(settled());
  EXPECT_TRUE(central.scanning);
  // Loading has ended while the central still scans, and with no device known yet that gives the
  // empty page rather than the placeholder.
  EXPECT_EQ(state(), widget->emptyPage());
  // The advert arrives through the scan the dialog did not start, and the dialog still changes
  // from the empty page to the list.
  central.advertise(kMpt, QStringLiteral("MPT"));
  EXPECT_EQ(state(), widget->list());
  EXPECT_EQ(names(), QStringList{QStringLiteral("MPT")});
  // Runs the first scan to its end, so that no suspended coroutine is left when the fixture is
  // taken down.
  drive(std::move(running));
}

TEST_F(BluetoothDiscoveryTest, NothingFoundAndAFailedStartShowTheEmptyViewWithItsRetry) {
  // One scripted result for one start: the first scan fails with an error that is not retried, and
  // the start made by the button finds no entry left and succeeds.
  central.scanStarts = {zunaro::BleError{QStringLiteral("PoweredOffError"), QStringLiteral("off")}};
  open();
  // Both conditions are needed: settled() could be true before the dialog has tried to scan, and
  // the count alone could be reached before the failure is dealt with.
  ASSERT_TRUE(waitUntil([this] { return settled() && central.scansStarted == 1; }));
  EXPECT_EQ(state(), widget->emptyPage());
  EXPECT_EQ(widget->emptyPage()->messageLabel()->text(),
            QStringLiteral("Nenhum dispositivo encontrado. Ligue a impressora e tente novamente"));
  central.adverts = {{kMpt, QStringLiteral("MPT")}};
  QTest::mouseClick(widget->emptyPage()->button(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return central.scansStarted == 2 && settled(); }));
  EXPECT_EQ(state(), widget->list());
}

// Pulling down on the page shown instead of the list scans again, as on the
// list itself: a drag of 80 pixels or two wheel notches and more.
TEST_F(BluetoothDiscoveryTest, PullingTheEmptyPageDownFarEnoughScansAgain) {
  struct Case {
    const char* name;
    int drag;   // pixels dragged down, 0: none
    int wheel;  // wheel turned up in eighths of a degree, 0: none
    bool scans;
  };
  // The cases sit on both sides of each limit: 80 pixels scan and 79 do not, 240 eighths of a
  // degree scan and 120 do not. One notch comes after two, so any turn left over from the earlier
  // case would show up as an extra scan.
  const Case cases[] = {
      {"a drag of 80 px", 80, 0, true},
      {"a drag of 79 px", 79, 0, false},
      {"a drag up", -120, 0, false},
      {"two notches of the wheel", 0, 240, true},
      {"one notch of the wheel", 0, 120, false},
  };
  central.adverts = {};
  open();
  ASSERT_TRUE(waitUntil([this] { return settled() && central.scansStarted == 1; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(state(), widget->emptyPage());
    const int before = central.scansStarted;
    QWidget* page = widget->emptyPage();
    const QPoint top(6, 6);
    if (c.drag != 0) {
      // An upward drag starts lower down so that it ends inside the page: for -120 the press is at
      // (6, 126) and the release at (6, 6), while 80 goes from (6, 6) to (6, 86).
      const QPoint from = c.drag > 0 ? top : top - QPoint(0, c.drag);
      QTest::mousePress(page, Qt::LeftButton, {}, from);
      QTest::mouseRelease(page, Qt::LeftButton, {}, from + QPoint(0, c.drag));
    }
    // Sends one event per notch, as a wheel does, so 240 becomes two events of 120 and the page
    // has to add them up to reach its limit.
    for (int turned = 0; turned < c.wheel; turned += 120) {
      QWheelEvent notch(top, page->mapToGlobal(top), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(page, &notch);
    }
    ASSERT_TRUE(waitUntil([this] { return settled(); }));
    EXPECT_EQ(central.scansStarted, before + (c.scans ? 1 : 0));
  }
}

TEST_F(BluetoothDiscoveryTest, ARaisingProviderShowsTheErrorViewAndAToast) {
  // A provider that is gone answers as a failure of the scan.
  auto* holder = new DiscoverPrinterWidgetProvider(nullptr, feedback, {});
  dialog = zunaro::openDiscoverPrinter(&window, holder);
  widget = dialog->findChild<DiscoverPrinterWidget*>();
  ASSERT_TRUE(waitUntil([this] { return widget->provider().hasError(); }));
  EXPECT_EQ(state(), widget->errorPage());
  EXPECT_EQ(widget->errorPage()->messageLabel()->text(),
            QStringLiteral("Não foi possível carregar os dispositivos. Deseja tentar novamente?"));
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("Bluetooth indisponível")});
}

TEST_F(BluetoothDiscoveryTest, ChoosingADeviceHandsOverABluetoothRecordAndTheDialogStays) {
  central.adverts = {{kMpt, QStringLiteral("MPT")}};
  open();
  ASSERT_TRUE(waitUntil([this] { return settled() && !widget->cards().isEmpty(); }));
  auto* card = widget->cards().first();
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  ASSERT_EQ(chosen.size(), 1u);
  const Printer& p = chosen.front();
  EXPECT_EQ(p.printerName, QStringLiteral("MPT"));
  // From here on the record is checked field by field. Name and address come from the device; the
  // others are fixed, among them the chunk size of 128 and the platform name the logger gives.
  EXPECT_EQ(p.printerAddress, BluetoothProviderBleUnified::deviceIdentifier(kMpt));
  EXPECT_EQ(p.printerType, QStringLiteral("bluetooth"));
  EXPECT_EQ(p.platform, zunaro::PrinterLogger::platformName());
  EXPECT_EQ(p.id, 0);
  EXPECT_EQ(p.printerCustomName, std::nullopt);
  EXPECT_EQ(p.printerSize, QString());
  EXPECT_EQ(p.printerFontSize, QString());
  EXPECT_EQ(p.printerFontSizeCompanyName, QStringLiteral("big"));
  EXPECT_EQ(p.chunkSize, 128);
  EXPECT_EQ(p.printLocale, std::nullopt);
  EXPECT_TRUE(p.hasAutoCut);
  EXPECT_TRUE(dialog && dialog->isVisible());
  // Help goes to the provider's alert; close closes the dialog.
  QTest::mouseClick(widget->helpButton(), Qt::LeftButton);
  EXPECT_EQ(feedback->alerts.size(), 1u);
  QTest::mouseClick(widget->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  // Closing hides the dialog at once but leaves its deletion to a deferred event. Outside a
  // running event loop that event must be sent by its type, since a plain pass over posted events
  // leaves it waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!dialog);
}

TEST_F(BluetoothDiscoveryTest, ANamelessDeviceIsListedAsBleDevice) {
  DiscoverPrinterWidgetProvider holder(bluetooth, feedback, {});
  const Printer p = DiscoverPrinterWidgetProvider::printerOf(
      {QStringLiteral("BLE Device"), BluetoothProviderBleUnified::deviceIdentifier(0xC3)});
  EXPECT_EQ(p.printerName, QStringLiteral("BLE Device"));
  // A device the table learnt through a connection, without a name.
  central.adverts = {{0xC3, std::nullopt}};
  Printer target;
  target.printerType = QStringLiteral("bluetooth");
  target.printerAddress = BluetoothProviderBleUnified::deviceIdentifier(0xC3);
  drive(bluetooth->printData(QByteArray("x"), target));
  ASSERT_FALSE(holder.items().isEmpty());
  EXPECT_EQ(holder.items().last().name, QStringLiteral("BLE Device"));
}

TEST_F(BluetoothDiscoveryTest, AClosedDialogNoLongerFollowsTheProvider) {
  central.adverts = {{kMpt, QStringLiteral("MPT")}};
  open();
  ASSERT_TRUE(waitUntil([this] { return settled() && !widget->cards().isEmpty(); }));
  // Taken while the widget still lives, since the widget is the way to the holder. It turns null
  // with the deletion of the dialog, which proves that the relay went too.
  QPointer<DiscoverPrinterWidgetProvider> holder(&widget->provider());
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(!holder);
  // The provider goes on notifying without anyone behind the relay.
  central.adverts = {{kMpt, QStringLiteral("MPT")}, {kKitchen, QStringLiteral("Cozinha")}};
  drive(bluetooth->loadConnecteds());
  // Two items show that the shared provider still completes a scan and fills its own list after
  // the relay has been destroyed.
  EXPECT_EQ(bluetooth->items().size(), 2);
}

}  // namespace
}  // namespace bluetooth_discovery_test
