// The Bluetooth printer settings form: how it fills from a saved printer,
// what save writes (and never touches), and that closing it changes
// nothing, the cutter included.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimeZone>
#include <QTest>

#include "printer_screens_fixture.h"
#include "provider/printer_bluetooth_register_widget_provider.h"
#include "utils/convert.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/printer_bluetooth_register_widget.h"

namespace bluetooth_settings_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::Printer;
using zunaro::PrinterBluetoothRegisterWidget;
using zunaro::PrinterBluetoothRegisterWidgetProvider;
using zunaro::PrintLocaleEnum;

// As the discovery dialog adds it: name and address, defaults for the rest.
Printer justAdded() {
  // The identity fields are filled in and the paper size and two fonts are left unset, so tests
  // built on this record show how the form treats choices nobody has made yet.
  Printer p;
  p.printerName = QStringLiteral("MPT-II");
  p.printerCustomName = std::nullopt;
  p.printerAddress = QStringLiteral("00000000-0000-0000-0000-001b10a2c3f4");
  p.printerType = QStringLiteral("bluetooth");
  p.platform = QStringLiteral("windows");
  p.printerSize = QString();
  p.printerFontSize = QString();
  p.printerFontSizeKitchen = QString();
  // Of the three fonts only this one starts with a stored value, which the form shows as Grande
  // while the two unset ones show as Normal.
  p.printerFontSizeCompanyName = QStringLiteral("big");
  p.createdAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC);
  p.updatedAt = p.createdAt;
  return p;
}

// The provider's save callback appends to a list here instead of a real store, so a test can tell
// whether a save got through and with which values.
class BluetoothSettingsTest : public printer_screens_support::PrinterScreensFixture {
 protected:
  // The callback captures the fixture, so the fixture has to outlive the form. A second call
  // replaces both the sheet and the form pointer, which is why the loops below close one sheet
  // before opening the next.
  PrinterBluetoothRegisterWidget* open(const Printer& printer) {
    auto* holder = new PrinterBluetoothRegisterWidgetProvider(
        [this](const Printer& p) { saved.push_back(p); }, printer, feedback);
    sheet = zunaro::openPrinterBluetoothRegister(&window, holder, feedback);
    // The form is looked up among the sheet's children; findChild gives null when there is none,
    // and the other helpers use the pointer without checking it.
    form = sheet->findChild<PrinterBluetoothRegisterWidget*>();
    return form;
  }
  // Waits for loading to end, not for a record to arrive, so it serves refused saves too. The
  // ASSERT leaves only this helper when it fails; the calling test carries on.
  void save() {
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !form->provider().isLoading(); }));
  }
  // The order is name, paper, the receipt, kitchen and company name fonts, speed and sector. The
  // expected lists in the tests follow it position by position.
  QStringList shown() const {
    return {form->nameField()->lineEdit()->text(),  form->paperDropdown()->shownText(),
            form->fontSizeDropdown(0)->shownText(), form->fontSizeDropdown(1)->shownText(),
            form->fontSizeDropdown(2)->shownText(), form->speedDropdown()->shownText(),
            form->sectorDropdown()->shownText()};
  }

  // Turns null by itself when the sheet is deleted; the plain form pointer below does not, so it
  // must not be used after that.
  QPointer<zunaro::BottomSheetDialog> sheet;
  PrinterBluetoothRegisterWidget* form{};
  std::vector<Printer> saved;
};

TEST_F(BluetoothSettingsTest, APrinterJustAddedOpensWithItsDefaultsAndSavesThemWritten) {
  const Printer original = justAdded();
  open(original);
  EXPECT_EQ(shown(), (QStringList{"MPT-II", "Modelo", "Normal", "Normal", "Grande", "Normal",
                                  "Todos os locais"}));
  EXPECT_FALSE(sheet->options().cancelable);
  save();
  ASSERT_EQ(saved.size(), 1u);
  // Starting from the opened record means a field not changed below has to come back as it was.
  // The custom name was missing and takes the printer's own name, and the two unset fonts are
  // written as small.
  Printer expected = original;
  expected.printerCustomName = QStringLiteral("MPT-II");
  expected.printerFontSize = QStringLiteral("small");
  expected.printerFontSizeKitchen = QStringLiteral("small");
  expected.printerFontSizeCompanyName = QStringLiteral("big");
  EXPECT_EQ(saved[0].toMap(), expected.toMap());
}

TEST_F(BluetoothSettingsTest, FillingFollowsTheStoredValuesAndTheirFallbacks) {
  // Each case edits a freshly added printer and lists what the form must then show, in the order
  // of shown().
  struct Case {
    const char* name;
    std::function<void(Printer&)> change;
    QStringList shown;
  } cases[] = {
      {"custom name, every choice stored",
       [](Printer& p) {
         p.printerCustomName = QStringLiteral("Balcão");
         p.printerSize = QStringLiteral("58mm");
         p.printerFontSize = QStringLiteral("big");
         p.printerFontSizeKitchen = QStringLiteral("medium");
         p.printerFontSizeCompanyName = QStringLiteral("small");
         // Speed is stored as a chunk size: 256 reads as Alta, 32 as Baixa, and the unlisted 77 in
         // the next case as Normal.
         p.chunkSize = 256;
         p.printLocale = PrintLocaleEnum::grill;
       },
       {"Balcão", "58mm", "Grande", "Médio", "Normal", "Alta", "Churrasqueira"}},
      {"unknown values fall back",
       [](Printer& p) {
         p.printerSize = QStringLiteral("A4");
         p.printerFontSize = QStringLiteral("tiny");
         // The same unknown word falls back differently per field: the receipt font becomes
         // Normal, the company name font Grande.
         p.printerFontSizeCompanyName = QStringLiteral("tiny");
         p.chunkSize = 77;
       },
       {"MPT-II", "Modelo", "Normal", "Normal", "Grande", "Normal", "Todos os locais"}},
      {"low speed",
       [](Printer& p) { p.chunkSize = 32; },
       {"MPT-II", "Modelo", "Normal", "Normal", "Grande", "Baixa", "Todos os locais"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case keeps one case's edits from leaking into the next.
    Printer printer = justAdded();
    c.change(printer);
    open(printer);
    EXPECT_EQ(shown(), c.shown);
    sheet->close();
  }
}

TEST_F(BluetoothSettingsTest, SavingWritesTheChoicesAndNeverTheIdentity) {
  struct Case {
    const char* name;
    qint64 storedChunk;
    QString speed;  // empty: untouched
    QString sector;
    qint64 chunk;
    std::optional<PrintLocaleEnum> savedSector;
  } cases[] = {
      {"high speed, bar", 128, "Alta", "Bar", 256, PrintLocaleEnum::bar},
      {"low speed, all stores none", 128, "Baixa", "Todos os locais", 32, std::nullopt},
      {"a stored 77 saves as normal", 77, {}, "Pizzaria", 128, PrintLocaleEnum::pizzeria},
      {"a stored 0 reads as the default", 0, {}, "Outro", 128, PrintLocaleEnum::other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list outlives the loop body, so without this the check for exactly one saved record
    // would fail from the second case on.
    saved.clear();
    Printer printer = justAdded();
    printer.id = 9;
    printer.companyId = 3;
    printer.printerPort = QStringLiteral("1");
    printer.chunkSize = c.storedChunk;
    printer.printLocale = PrintLocaleEnum::kitchen;
    // The trip through the map makes the form start from a record as it is read back, so a stored
    // 0 passes through fromMap before the form sees it.
    open(Printer::fromMap(printer.toMap()));
    // Selecting first makes the typed text replace the old name. The spaces around it must be gone
    // in the saved record, leaving "Cozinha 2".
    form->nameField()->lineEdit()->selectAll();
    QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("  Cozinha 2  "));
    pick(form->paperDropdown(), QStringLiteral("80mm"));
    pick(form->fontSizeDropdown(1), QStringLiteral("Grande"));
    if (!c.speed.isEmpty()) pick(form->speedDropdown(), c.speed);
    pick(form->sectorDropdown(), c.sector);
    save();
    ASSERT_EQ(saved.size(), 1u);
    const Printer& s = saved[0];
    EXPECT_EQ(s.printerCustomName, QStringLiteral("Cozinha 2"));
    EXPECT_EQ(s.printerSize, QStringLiteral("80mm"));
    EXPECT_EQ(s.printerFontSizeKitchen, QStringLiteral("big"));
    EXPECT_EQ(s.chunkSize, c.chunk);
    EXPECT_EQ(s.printLocale, c.savedSector);
    // Taken from the printer as it was before the form opened, so the loop compares identity
    // fields across the whole trip of opening, editing and saving.
    const zunaro::Json before = printer.toMap();
    const zunaro::Json after = s.toMap();
    for (const char* kept :
         {"id", "printer_name", "printer_address", "printer_port", "printer_type", "platform",
          "company_id", "created_at", "updated_at"}) {
      EXPECT_EQ(zunaro::Convert::valueAt(after, kept), zunaro::Convert::valueAt(before, kept))
          << kept;
    }
    sheet->close();
  }
}

// Three spaces count as no name at all: the save callback stays silent and the field carries the
// error text.
TEST_F(BluetoothSettingsTest, ABlankNameIsRefusedWithFocusOnTheField) {
  open(justAdded());
  form->nameField()->lineEdit()->selectAll();
  QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("   "));
  save();
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(form->nameField()->options().error, QStringLiteral("Informe um nome válido"));
  // Asks the window which child holds its focus, because that answer does not depend on the window
  // being the active one on the test machine.
  EXPECT_EQ(form->window()->focusWidget(), form->nameField()->lineEdit());
}

TEST_F(BluetoothSettingsTest, ClosingWithoutSavingLeavesTheRecordUntouchedCutterIncluded) {
  Printer printer = justAdded();
  // The form is opened on a record held by auth, so the last checks can look at that same list for
  // changes.
  auth->setPrintersIos({printer});
  open(auth->printersIos().at(0));
  QTest::mouseClick(form->autoCutSwitch(), Qt::LeftButton, {},
                    form->autoCutSwitch()->rect().center());
  // The switch reaches the provider's state at once. This proves the click landed; otherwise the
  // unchanged record at the end would prove nothing.
  EXPECT_FALSE(form->provider().hasAutoCut());
  pick(form->sectorDropdown(), QStringLiteral("Bar"));
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return !sheet->isVisible(); }));
  EXPECT_TRUE(saved.empty());
  ASSERT_EQ(auth->printersIos().size(), 1);
  EXPECT_TRUE(auth->printersIos().at(0).hasAutoCut);
  EXPECT_EQ(auth->printersIos().at(0).printLocale, std::nullopt);
}

// Counterpart of the previous test: the same click followed by a save does change the record, from
// the default of having a cutter to having none.
TEST_F(BluetoothSettingsTest, TheCutterReachesTheRecordOnSave) {
  open(justAdded());
  QTest::mouseClick(form->autoCutSwitch(), Qt::LeftButton, {},
                    form->autoCutSwitch()->rect().center());
  save();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FALSE(saved[0].hasAutoCut);
}

}  // namespace
}  // namespace bluetooth_settings_test
