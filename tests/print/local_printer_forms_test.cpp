// The local printer discovery dialog and settings form over the recording
// spooler: the dialog's states, what the form fills and saves, the test
// page, and the order in which sheet, dialog and callback finish.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include "printer_screens_fixture.h"
#include "provider/configure_local_printer_widget_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/print/configure_local_printer_widget.h"
#include "widgets/print/discover_local_printer_widget.h"

namespace local_printer_forms_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::ConfigureLocalPrinterWidget;
using zunaro::ConfigureLocalPrinterWidgetProvider;
using zunaro::DiscoverLocalPrinterWidget;
using zunaro::Printer;
using zunaro::PrintLocaleEnum;

// Drives the settings form along two routes: from the discovery dialog, where a tile click opens
// the sheet, and directly through openForm. Both routes work on the one localPrinters() list, so
// results are read from that list, from the stored preference and from the toasts. Clicks start
// work that ends later, so tests wait on a loading flag, a view or a callback before they check
// anything. The form member must be set, by openForm or by a lookup in the open sheet, before
// click() or shown() is used.
class LocalPrinterFormsTest : public printer_screens_support::PrinterScreensFixture {
 protected:
  DiscoverLocalPrinterWidget* openDiscovery() {
    // The callback records visibility at the moment it runs. Looking after the wait would not tell
    // which of sheet, dialog and callback finished first.
    dialog = zunaro::openDiscoverLocalPrinter(&window, &localPrinters(), feedback, [this] {
      // What the opener sees when its callback runs.
      callbackSaw.push_back(QStringLiteral("sheet %1, dialog %2")
                                .arg(sheetOpen() ? "open" : "closed",
                                     dialog && dialog->isVisible() ? "open" : "closed"));
    });
    discovery = dialog->findChild<DiscoverLocalPrinterWidget*>();
    return discovery;
  }
  // Holds before openDiscovery and when no sheet exists, because each pointer is tested first; a
  // sheet that exists but is hidden counts as closed.
  bool sheetOpen() const {
    return discovery && discovery->openSheet() && discovery->openSheet()->isVisible();
  }
  // The flag also rises for adding and other list work, so this only says that nothing is running.
  // Tests pair it with the view or the tiles they expect.
  bool listed() const { return !localPrinters().isLoading(); }
  // Returns the stack's current page, to be compared by pointer with emptyView(), listView() or
  // errorView().
  QWidget* state() const { return discovery->body()->currentWidget(); }

  // Without an existing printer a save adds a new one; with one, the save updates the saved
  // printer that has its id.
  ConfigureLocalPrinterWidget* openForm(const QString& name, std::optional<Printer> existing) {
    auto* holder = new ConfigureLocalPrinterWidgetProvider(
        &localPrinters(), feedback, [this] { ++savedCallbacks; }, name, std::move(existing));
    sheet = zunaro::openConfigureLocalPrinter(&window, holder);
    form = sheet->findChild<ConfigureLocalPrinterWidget*>();
    return form;
  }
  // Suits saves and test pages after which the form can still be read, since the wait asks the
  // form's own provider. A failed ASSERT here leaves only this helper, not the calling test.
  void click(zunaro::ButtonApp* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !form->provider().isLoading(); }));
  }
  // The order is paper, general font, kitchen font, company name font, sector. A printer with only
  // its kitchen size at medium therefore shows "Médio" in third place.
  QStringList shown() const {
    return {form->paperDropdown()->shownText(), form->fontSizeDropdown(0)->shownText(),
            form->fontSizeDropdown(1)->shownText(), form->fontSizeDropdown(2)->shownText(),
            form->sectorDropdown()->shownText()};
  }
  zunaro::LocalPrinterProvider& localPrinters() const {
    // The qualified name reaches the base method; a plain call would come back to this one without
    // end. The cast lets const helpers such as listed() use it.
    return const_cast<LocalPrinterFormsTest*>(this)->PrinterScreensFixture::localPrinters();
  }
  // The saved list as the preference holds it.
  QString storedPrinters() {
    // This is the raw text, and a preference never written reads as empty, so a contains() check
    // simply fails.
    return store().getString(QStringLiteral("local_printers")).value_or("");
  }

  // Turns null once the dialog is destroyed, which the discovery callback relies on when it asks
  // for visibility.
  QPointer<zunaro::KitDialog> dialog;
  DiscoverLocalPrinterWidget* discovery{};
  QPointer<zunaro::BottomSheetDialog> sheet;
  ConfigureLocalPrinterWidget* form{};
  QStringList callbackSaw;
  // A counter rather than a flag, so that a callback run twice would show.
  int savedCallbacks{0};
};

TEST_F(LocalPrinterFormsTest, TheDialogListsEveryInstalledPrinterOrSaysWhyNot) {
  // Set before the dialog opens, because opening it starts the first listing. A failed listing
  // leads to the empty view, not to the error view.
  system.setInstalled({false, {}, "Connection refused"});
  openDiscovery();
  ASSERT_TRUE(waitUntil([this] { return listed() && state() == discovery->emptyView(); }));
  system.setInstalled({true, {{"EPSON TM-T20", "Balcão", ""}, {"Cozinha", "", ""}}, {}});
  QTest::mouseClick(
      discovery->emptyView()->findChild<zunaro::KitFlatButton*>(QStringLiteral("searchAgain")),
      Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return listed() && state() == discovery->listView(); }));
  ASSERT_EQ(discovery->tiles().size(), 2);
  EXPECT_EQ(discovery->tiles()[0]->findChild<QLabel*>(QStringLiteral("tileName"))->text(),
            QStringLiteral("EPSON TM-T20"));
  EXPECT_EQ(discovery->tiles()[0]->findChild<QLabel*>(QStringLiteral("tileLocation"))->text(),
            QStringLiteral("Balcão"));
  // Cozinha has no location, so its tile has no location label at all rather than a blank one.
  EXPECT_EQ(discovery->tiles()[1]->findChild<QLabel*>(QStringLiteral("tileLocation")), nullptr);
  // A saved printer is listed all the same.
  drive(localPrinters().addPrinter(QStringLiteral("Cozinha"), std::nullopt, {}));
  drive(localPrinters().discoverPrinters());
  EXPECT_EQ(discovery->tiles().size(), 2);
}

TEST_F(LocalPrinterFormsTest, ASaveFromTheDialogClosesSheetAndDialogBeforeTheCallback) {
  openDiscovery();
  ASSERT_TRUE(waitUntil([this] { return listed() && !discovery->tiles().isEmpty(); }));
  QWidget* tile = discovery->tiles().first();
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  ASSERT_TRUE(sheetOpen());
  // The dialog opened this sheet, so openForm never set the form; it has to be found before
  // shown() can be called.
  form = discovery->openSheet()->findChild<ConfigureLocalPrinterWidget*>();
  EXPECT_EQ(form->systemNameLabel()->text(), QStringLiteral("EPSON TM-T20"));
  EXPECT_EQ(shown(),
            (QStringList{"80mm", "Normal", "Normal", "Grande", "Local de impressão e preparo"}));
  QTest::keyClicks(form->customNameField()->lineEdit(), QStringLiteral("Balcao"));
  // Only two of the five dropdowns are changed. The checks below then cover a chosen value,
  // "Médio" saved as medium, as well as an untouched one, 80mm.
  pick(form->fontSizeDropdown(2), QStringLiteral("Médio"));
  pick(form->sectorDropdown(), QStringLiteral("Cozinha"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  // Waits for the callback instead of using click(), because a successful save closes the sheet
  // that holds the form.
  ASSERT_TRUE(waitUntil([this] { return !callbackSaw.isEmpty(); }));
  // A single entry also shows that the callback ran once.
  EXPECT_EQ(callbackSaw, QStringList{QStringLiteral("sheet closed, dialog closed")});
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("Impressora adicionada com sucesso")});
  ASSERT_EQ(localPrinters().savedPrinters().size(), 1);
  const Printer& saved = localPrinters().savedPrinters().at(0);
  EXPECT_EQ(saved.printerName, QStringLiteral("EPSON TM-T20"));
  EXPECT_EQ(saved.printerCustomName, QStringLiteral("Balcao"));
  EXPECT_EQ(saved.printerSize, QStringLiteral("80mm"));
  EXPECT_EQ(saved.printerFontSizeCompanyName, QStringLiteral("medium"));
  EXPECT_EQ(saved.printLocale, PrintLocaleEnum::kitchen);
  // The form offers no field for type, chunk size or company; a local printer gets these values
  // when it is added.
  EXPECT_EQ(saved.printerType, QStringLiteral("local"));
  EXPECT_EQ(saved.chunkSize, 128);
  EXPECT_EQ(saved.companyId, 0);
  EXPECT_TRUE(storedPrinters().contains(QStringLiteral("Balcao")));
}

TEST_F(LocalPrinterFormsTest, AddingASavedPrinterAgainShowsTheListsMessageInBothPlaces) {
  drive(localPrinters().addPrinter(QStringLiteral("EPSON TM-T20"), std::nullopt, {}));
  openDiscovery();
  ASSERT_TRUE(waitUntil([this] { return listed() && !discovery->tiles().isEmpty(); }));
  QWidget* tile = discovery->tiles().first();
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  form = discovery->openSheet()->findChild<ConfigureLocalPrinterWidget*>();
  QTest::keyClicks(form->customNameField()->lineEdit(), QStringLiteral("Outra"));
  // The refused save leaves the sheet open with the typed name, so the form can still be read
  // afterwards.
  click(form->saveButton());
  const QString message = QStringLiteral("Impressora \"EPSON TM-T20\" já foi adicionada");
  EXPECT_EQ(toasts(), QStringList{message});
  EXPECT_TRUE(sheetOpen());
  EXPECT_EQ(form->customNameField()->lineEdit()->text(), QStringLiteral("Outra"));
  // The dialog behind the sheet shows the same list's error, so it switches views although the
  // save was made in the form.
  EXPECT_EQ(state(), discovery->errorView());
  EXPECT_EQ(discovery->errorText()->text(), message);
  EXPECT_TRUE(callbackSaw.isEmpty());
  QTest::mouseClick(
      discovery->errorView()->findChild<zunaro::KitFlatButton*>(QStringLiteral("retryDiscovery")),
      Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return listed() && state() == discovery->listView(); }));
  EXPECT_EQ(localPrinters().savedPrinters().size(), 1);
}

TEST_F(LocalPrinterFormsTest, TheCustomNameIsSavedAsTypedAndEmptyMeansNone) {
  struct Case {
    const char* name;
    QString typed;
    std::optional<QString> saved;
  } cases[] = {
      {"blanks only", QStringLiteral("   "), QStringLiteral("   ")},
      {"outer blanks kept", QStringLiteral(" Bar "), QStringLiteral(" Bar ")},
      {"empty", QString(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case adds the same printer, which would be refused as already added if the previous
    // case's record were still there.
    drive(localPrinters().loadSavedPrinters());
    // Loops over a copy, since removePrinter changes the list being walked.
    for (const Printer& p : QList<Printer>(localPrinters().savedPrinters())) {
      drive(localPrinters().removePrinter(p.id));
    }
    openForm(QStringLiteral("EPSON TM-T20"), std::nullopt);
    if (!c.typed.isEmpty()) QTest::keyClicks(form->customNameField()->lineEdit(), c.typed);
    click(form->saveButton());
    ASSERT_EQ(localPrinters().savedPrinters().size(), 1);
    EXPECT_EQ(localPrinters().savedPrinters().at(0).printerCustomName, c.saved);
    sheet->close();
  }
}

TEST_F(LocalPrinterFormsTest, EditingKeepsStoredValuesUnlessChosenAndTheSectorAllReadsBackAsNone) {
  drive(localPrinters().addPrinter(QStringLiteral("EPSON TM-T20"), QStringLiteral("Balcão"), {}));
  Printer existing = localPrinters().savedPrinters().at(0);
  // These edits touch only the copy handed to the form. The saved record changes when the form
  // saves, so the final values show what the form sent.
  existing.printerSize = QString();
  existing.printerFontSize = QString();
  existing.printerFontSizeKitchen = QStringLiteral("medium");
  existing.printLocale = std::nullopt;
  openForm(existing.printerName, existing);
  EXPECT_EQ(form->customNameField()->lineEdit()->text(), QStringLiteral("Balcão"));
  // Empty sizes are displayed as the defaults 80mm and Normal, but display alone must not turn
  // them into chosen values: they are saved as empty again below.
  EXPECT_EQ(shown(),
            (QStringList{"80mm", "Normal", "Médio", "Grande", "Local de impressão e preparo"}));
  // An empty field means no name given, and an update without a name keeps the stored one, so
  // "Balcão" survives.
  form->customNameField()->lineEdit()->clear();
  pick(form->sectorDropdown(), QStringLiteral("Todos os locais"));
  click(form->saveButton());
  EXPECT_EQ(savedCallbacks, 1);
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("Impressora adicionada com sucesso")});
  // Reloads from the preference so that the checks see what was written, not what was left in
  // memory.
  drive(localPrinters().loadSavedPrinters());
  const Printer& saved = localPrinters().savedPrinters().at(0);
  EXPECT_EQ(saved.id, existing.id);
  EXPECT_EQ(saved.printerCustomName, QStringLiteral("Balcão"));
  EXPECT_EQ(saved.printerSize, QString());
  EXPECT_EQ(saved.printerFontSize, QString());
  EXPECT_EQ(saved.printerFontSizeKitchen, QStringLiteral("medium"));
  EXPECT_EQ(saved.printLocale, std::nullopt);
}

TEST_F(LocalPrinterFormsTest, AnUpdateOfAPrinterNoLongerSavedShowsTheListsMessage) {
  Printer gone;
  // No printer with this id was ever saved, so the update finds nothing to change.
  gone.id = 42;
  gone.printerName = QStringLiteral("EPSON TM-T20");
  gone.printerType = QStringLiteral("local");
  openForm(gone.printerName, gone);
  click(form->saveButton());
  ASSERT_EQ(toasts().size(), 1);
  // Without this check the next comparison would also pass if both texts were empty.
  EXPECT_FALSE(toasts().at(0).isEmpty());
  EXPECT_EQ(toasts().at(0), localPrinters().errorMessage());
  EXPECT_EQ(savedCallbacks, 0);
  EXPECT_TRUE(sheet && sheet->isVisible());
}

TEST_F(LocalPrinterFormsTest, TheTestPageGoesToTheSystemNameBeforeAnySave) {
  openForm(QStringLiteral("EPSON TM-T20"), std::nullopt);
  QTest::keyClicks(form->customNameField()->lineEdit(), QStringLiteral("Balcao"));
  click(form->testButton());
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("Teste de impressão enviado")});
  ASSERT_FALSE(system.spooler->Calls().empty());
  // The job is opened under the system name, not under the "Balcao" typed into the form.
  EXPECT_EQ(system.spooler->Calls().front(), "Open EPSON TM-T20");
  EXPECT_TRUE(localPrinters().savedPrinters().isEmpty());
  // The count runs over the spooler's whole life: the first test page used Open number 1, so
  // number 2 is the next click.
  system.spooler->FailAt("Open", 2, "1801");
  click(form->testButton());
  EXPECT_EQ(toasts().last(), QStringLiteral("Falha ao testar impressora"));
}

TEST_F(LocalPrinterFormsTest, ASheetClosedWhileSavingSavesTheWholePrinterOnce) {
  openForm(QStringLiteral("EPSON TM-T20"), std::nullopt);
  QTest::keyClicks(form->customNameField()->lineEdit(), QStringLiteral("Balcao"));
  // Pressed directly, because click() would wait for the save to end and leave nothing to
  // interrupt.
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  sheet->close();
  ASSERT_TRUE(waitUntil([this] { return !localPrinters().isLoading() && !sheet->isVisible(); }));
  ASSERT_TRUE(waitUntil([this] { return localPrinters().savedPrinters().size() == 1; }));
  EXPECT_EQ(localPrinters().savedPrinters().at(0).printerCustomName, QStringLiteral("Balcao"));
  EXPECT_TRUE(storedPrinters().contains(QStringLiteral("Balcao")));
}

}  // namespace
}  // namespace local_printer_forms_test
