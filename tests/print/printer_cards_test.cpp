// The printer card and the Bluetooth device card: what each shows for a
// printer or device, and what their menu and tap report.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <optional>

#include "printer_screens_fixture.h"
#include "widgets/print/card_list_bluetooth_device.h"
#include "widgets/print/card_list_printers.h"

namespace printer_cards_test {
namespace {

using zunaro::BtDevice;
using zunaro::CardListBluetoothDevice;
using zunaro::CardListPrinters;
using zunaro::Printer;
using zunaro::PrintLocaleEnum;

// The custom name is optional so that a row can tell "never set" from "set to an empty text"; the
// card must treat both as having no custom name. The printer name is read as UTF-8, the type as
// Latin-1.
Printer cardPrinter(const char* type, const char* name, std::optional<QString> custom,
                    std::optional<PrintLocaleEnum> sector) {
  Printer p;
  p.printerType = QString::fromLatin1(type);
  p.printerName = QString::fromUtf8(name);
  p.printerCustomName = std::move(custom);
  p.printLocale = sector;
  return p;
}

// Turns a missing chip into a visible marker, so that a chip which exists but has an empty text
// cannot pass for one that is absent, and a failure prints something readable.
QString chipText(const std::optional<QString>& chip) {
  return chip ? *chip : QStringLiteral("<none>");
}

// The custom name wins when it has text, and the printer's own name then moves to the second line,
// unless the two are equal. With EPSON as both names, it appears once and there is no second line.
// An unknown or empty type borrows the colour and badge of a network printer but shows no type
// chip, so the user is not told a wrong type. The sector "all" counts as no sector.
TEST(PrinterCards, NameTypeAndSectorFollowThePrinter) {
  // Chip texts and the tooltip are expected in Portuguese, so this scope has to exist before the
  // first card is built and last until the final check.
  printer_screens_support::ScreensPortuguese portuguese;
  struct Case {
    const char* name;
    Printer printer;
    QString shownName;
    std::optional<QString> subName;
    QString typeChip;
    QString sectorChip;
    QRgb colour;
    QString badge;
  } cases[] = {
      {"bluetooth with its own custom name",
       cardPrinter("bluetooth", "MPT-II", QStringLiteral("Balcão"), PrintLocaleEnum::kitchen),
       QStringLiteral("Balcão"), QStringLiteral("MPT-II"), QStringLiteral("Bluetooth"),
       QStringLiteral("Cozinha"), 0xFF2196F3, QStringLiteral("bluetooth")},
      {"a custom name equal to the name shows it once",
       cardPrinter("local", "EPSON", QStringLiteral("EPSON"), std::nullopt),
       QStringLiteral("EPSON"), std::nullopt, QStringLiteral("Local"), QStringLiteral("<none>"),
       0xFF000000, QStringLiteral("cable")},
      {"an empty custom name", cardPrinter("network", "Caixa", QString(), PrintLocaleEnum::bar),
       QStringLiteral("Caixa"), std::nullopt, QStringLiteral("Rede"), QStringLiteral("Bar"),
       0xFF4CAF50, QStringLiteral("wifi")},
      {"no custom name at all",
       cardPrinter("network", "Caixa", std::nullopt, PrintLocaleEnum::ice_cream_shop),
       QStringLiteral("Caixa"), std::nullopt, QStringLiteral("Rede"), QStringLiteral("Sorveteria"),
       0xFF4CAF50, QStringLiteral("wifi")},
      {"an unknown type: green, Wi-Fi badge, no type chip",
       cardPrinter("usb", "Velha", std::nullopt, std::nullopt), QStringLiteral("Velha"),
       std::nullopt, QStringLiteral("<none>"), QStringLiteral("<none>"), 0xFF4CAF50,
       QStringLiteral("wifi")},
      {"an empty type and an empty name", cardPrinter("", "", std::nullopt, std::nullopt),
       QString(), std::nullopt, QStringLiteral("<none>"), QStringLiteral("<none>"), 0xFF4CAF50,
       QStringLiteral("wifi")},
      {"the sector all reads as none",
       cardPrinter("local", "EPSON", std::nullopt, PrintLocaleEnum::all), QStringLiteral("EPSON"),
       std::nullopt, QStringLiteral("Local"), QStringLiteral("<none>"), 0xFF000000,
       QStringLiteral("cable")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both callbacks are empty, since this test only reads what the card shows and never opens or
    // triggers its menu.
    CardListPrinters card(c.printer, {}, {});
    card.resize(400, 150);
    EXPECT_EQ(card.shownName(), c.shownName);
    EXPECT_EQ(card.shownSubName(), c.subName);
    EXPECT_EQ(chipText(card.typeChipText()), c.typeChip);
    EXPECT_EQ(chipText(card.sectorChipText()), c.sectorChip);
    // Colour and badge are asked of the class with the type alone, without going through the card
    // built above. The colour is compared as 0xAARRGGBB, so the leading FF also requires full
    // opacity.
    EXPECT_EQ(CardListPrinters::typeColor(c.printer.printerType).rgba(), c.colour);
    EXPECT_EQ(CardListPrinters::typeIconName(c.printer.printerType), c.badge);
    EXPECT_EQ(card.menuButton()->toolTip(), QStringLiteral("Abrir opções"));
  }
}

// The actions are triggered directly, so no menu needs to be on screen for the first two calls.
// Each callback must receive the card's printer, recognised by its own name, MPT-II, and not by
// the custom name shown on the card.
TEST(PrinterCards, TheMenuEditsOrDeletesTheCardsPrinterAndClosingDoesNothing) {
  printer_screens_support::ScreensPortuguese portuguese;
  const Printer printer =
      cardPrinter("bluetooth", "MPT-II", QStringLiteral("Cozinha"), PrintLocaleEnum::kitchen);
  std::vector<QString> calls;
  // The constructor takes the delete callback first and the edit callback second, while the menu
  // lists edit first. The word put before each name would expose a swap.
  CardListPrinters card(
      printer, [&calls](const Printer& p) { calls.push_back("delete " + p.printerName); },
      [&calls](const Printer& p) { calls.push_back("edit " + p.printerName); });
  // Stops the test if the menu is not made of exactly two actions, because the next lines index
  // both.
  ASSERT_EQ(card.menu()->actions().size(), 2);
  EXPECT_EQ(card.menu()->actions().at(0)->text(), QStringLiteral("Alterar"));
  EXPECT_EQ(card.menu()->actions().at(1)->text(), QStringLiteral("Excluir"));
  card.menu()->actions().at(0)->trigger();
  card.menu()->actions().at(1)->trigger();
  // A choice the card does not know must be ignored, calling neither callback.
  card.choose(QStringLiteral("share"));
  // A menu shown and closed without a choice.
  card.menu()->popup(QPoint(0, 0));
  card.menu()->close();
  // Comparing the whole list checks order and count together: a call caused by the unknown choice
  // or by closing the menu would appear as a third entry.
  EXPECT_EQ(calls,
            (std::vector<QString>{QStringLiteral("edit MPT-II"), QStringLiteral("delete MPT-II")}));
}

// The match is on the whole name and respects case and spaces: MPT gets the printer icon, but mpt,
// MPT-II and " MPT" get the general one. The icon is only a hint, because each device, even one
// without a name, must still be reported when tapped.
TEST(PrinterCards, DeviceIconOnlyForTheExactPrinterNamesAndATapReportsTheDevice) {
  struct Case {
    const char* name;
    QString icon;
  } cases[] = {
      {"PRINTER", QStringLiteral("print")},      {"MPT", QStringLiteral("print")},
      {"mpt", QStringLiteral("devices")},        {"Printer", QStringLiteral("devices")},
      {"MPT-II", QStringLiteral("devices")},     {" MPT", QStringLiteral("devices")},
      {"BLE Device", QStringLiteral("devices")}, {"", QStringLiteral("devices")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each row, so the count of one below refers to this card's tap alone.
    std::vector<BtDevice> tapped;
    const BtDevice device{QString::fromLatin1(c.name),
                          QStringLiteral("00000000-0000-0000-0000-001b10a2c3f4")};
    CardListBluetoothDevice card(device, [&tapped](const BtDevice& d) { tapped.push_back(d); });
    card.resize(300, 70);
    card.show();
    // The icon's object name carries the name of the picture, which lets the test check the choice
    // without comparing pixels.
    EXPECT_EQ(card.icon()->objectName(), c.icon);
    EXPECT_EQ(card.nameLabel()->text(), device.name);
    EXPECT_EQ(card.addressLabel()->text(), device.address);
    // The click is sent to the card itself, near the lower right corner of its 300 x 70 area, so
    // the tap has to work on the card as a whole and not just on its icon.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(250, 60));
    // Exactly one report per tap; it must hold before front() is read, as that is undefined on an
    // empty vector.
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped.front(), device);
  }
}

}  // namespace
}  // namespace printer_cards_test
