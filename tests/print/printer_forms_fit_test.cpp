// The three printer forms that open as sheets (network, local, Bluetooth)
// at 800 x 600, 1100 x 700 and 1366 x 768: their save button (and the
// local form's test button) lies whole in view without any scrolling, also
// with the fields scrolled to their end.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollBar>

#include <functional>

#include "printer_screens_fixture.h"
#include "support/seen_part.h"
#include "provider/configure_local_printer_widget_provider.h"
#include "provider/printer_bluetooth_register_widget_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/print/add_network_printer_widget.h"
#include "widgets/print/configure_local_printer_widget.h"
#include "widgets/print/printer_bluetooth_register_widget.h"

namespace printer_forms_fit_test {
namespace {

using testing_support::globalRectOf;
using testing_support::seenPart;
using zunaro::BottomSheetDialog;
using zunaro::Printer;

// Opens each printer sheet over the fixture's window and compares what can be seen of its buttons
// with their full rectangles. A Form row pairs the function that opens a sheet with the one that
// finds its buttons, so one loop serves all three. For each window size the loop resizes first,
// then opens a sheet, checks it at rest, checks it again after scrolling, and destroys it before
// the next one opens.
class PrinterFormsFitTest : public printer_screens_support::PrinterScreensFixture {
 protected:
  struct Form {
    const char* name;
    std::function<BottomSheetDialog*()> open;
    std::function<QList<QWidget*>(BottomSheetDialog*)> actions;
  };

  // A failed ASSERT_NE leaves only this helper, so the test goes on to the next check; `where`
  // tells which sheet, size and scroll state failed.
  void expectInView(const QList<QWidget*>& actions, const std::string& where) {
    for (QWidget* action : actions) {
      ASSERT_NE(action, nullptr) << where;
      EXPECT_TRUE(action->isVisible()) << where;
      // Asks for equal rectangles, not mere overlap: a button with a single row of pixels cut off
      // already fails.
      EXPECT_EQ(seenPart(action, &window), globalRectOf(action))
          << where << ": " << action->objectName().toStdString() << " is cut";
    }
  }
};

TEST_F(PrinterFormsFitTest, SaveStaysInViewAtEveryWindowSize) {
  // Stands before the table because the Bluetooth row's lambda captures it by reference and reads
  // it on each opening.
  Printer bluetooth = printer_screens_support::bluetoothPrinter("MPT-II", "00:11:22:33:44:55");
  const Form forms[] = {
      {"network",
       [this] {
         return zunaro::openAddNetworkPrinter(&window, &api(), feedback, std::nullopt,
                                              [](const std::optional<Printer>&) {});
       },
       [](BottomSheetDialog* sheet) {
         return QList<QWidget*>{sheet->findChild<zunaro::AddNetworkPrinterWidget*>()->saveButton()};
       }},
      {"local",
       [this] {
         return zunaro::openConfigureLocalPrinter(
             &window,
             new zunaro::ConfigureLocalPrinterWidgetProvider(
                 &localPrinters(), feedback, [] {}, QStringLiteral("EPSON TM-T20"), std::nullopt));
       },
       [](BottomSheetDialog* sheet) {
         auto* form = sheet->findChild<zunaro::ConfigureLocalPrinterWidget*>();
         return QList<QWidget*>{form->saveButton(), form->testButton()};
       }},
      {"bluetooth",
       [&] {
         return zunaro::openPrinterBluetoothRegister(
             &window,
             new zunaro::PrinterBluetoothRegisterWidgetProvider([](const Printer&) {}, bluetooth,
                                                                feedback),
             feedback);
       },
       [](BottomSheetDialog* sheet) {
         return QList<QWidget*>{
             sheet->findChild<zunaro::PrinterBluetoothRegisterWidget*>()->saveButton()};
       }},
  };
  for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
    window.resize(size);
    // Lets the resize take effect before a sheet is laid out over the window.
    QCoreApplication::processEvents();
    for (const Form& form : forms) {
      const std::string where = std::string(form.name) + " at " + std::to_string(size.width()) +
                                "x" + std::to_string(size.height());
      QPointer<BottomSheetDialog> sheet = form.open();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
      // One layout pass can post further events, so several rounds run before any geometry is
      // read.
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
        sheet->grab().save(out + QStringLiteral("/printer_form_%1_%2.png")
                                     .arg(QString::fromLatin1(form.name))
                                     .arg(size.width()));
      }
      expectInView(form.actions(sheet), where);
      for (QAbstractScrollArea* area : sheet->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* bar = area->verticalScrollBar();
        // A maximum of 0 means the content fits and there is no other position to check.
        if (bar->maximum() == 0) continue;
        // The bar is not moved back, so with several scroll areas the later checks run with the
        // earlier ones still at their end.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        expectInView(form.actions(sheet), where + ", scrolled to the end");
      }
      sheet->reject();
      // Carries out a pending deleteLater now. If that destroys the sheet, the QPointer turns null
      // and the delete below does nothing; otherwise the delete removes the sheet.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      delete sheet.data();
    }
  }
}

}  // namespace
}  // namespace printer_forms_fit_test
