#pragma once

// The printer screens' world: the stand-in, a scope with the session and
// the global holders, recording feedback, a spooler and installed list the
// test controls, a scripted Bluetooth central and a shown main window that
// dialogs and sheets open over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

#include <QCoroSignal>
#include <qcorotimer.h>

#include "models/printer.h"
#include "platform/spooler.h"
#include "provider/bluetooth_provider.h"
#include "provider/local_printer_provider.h"
#include "support/fake_ble_central.h"
#include "support/standin_scope_fixture.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/local_printer_service.h"
#include "utils/logging/printer_logger.h"
#include "widgets/kit/searchable_dropdown_dialog.h"
#include "widgets/print/printer_form_parts.h"

namespace printer_screens_support {

using namespace std::chrono_literals;

// The texts in Portuguese while it lives.
struct ScreensPortuguese {
  ScreensPortuguese() {
    scope.setContextProbe([] { return true; });
    scope.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    zunaro::Translations::setLocalization(&scope);
  }
  ~ScreensPortuguese() { zunaro::Translations::setLocalization(nullptr); }
  zunaro::LocalizationScope scope;
};

// A Bluetooth printer as the session lists the ones paired on the device.
inline zunaro::Printer bluetoothPrinter(const char* name, const char* address) {
  zunaro::Printer p;
  p.printerName = QString::fromUtf8(name);
  p.printerCustomName = std::nullopt;
  p.printerAddress = QString::fromLatin1(address);
  p.printerType = QStringLiteral("bluetooth");
  return p;
}

// The system's spooler and installed printers, as a test sets them.
struct FakeLocalSystem {
  std::shared_ptr<platform::RecordingSpooler> spooler =
      std::make_shared<platform::RecordingSpooler>();
  platform::InstalledPrinters installed{
      true, {{"EPSON TM-T20", "Balcão", "Recibos"}, {"Cozinha", "", "Térmica"}}, {}};
  std::mutex mutex;

  std::unique_ptr<zunaro::LocalPrinterService> service() {
    return std::make_unique<zunaro::LocalPrinterService>(
        [this] { return std::static_pointer_cast<platform::SpoolerBackend>(spooler); },
        [this] {
          std::lock_guard lock(mutex);
          return installed;
        });
  }
  void setInstalled(platform::InstalledPrinters list) {
    std::lock_guard lock(mutex);
    installed = std::move(list);
  }
};

// A scan window the test ends itself: a state that lasts only for a real
// window can come and go unseen while a busy machine keeps the test from
// looking, so a test that must see the scan running holds it open.
struct ScanGate {
  ScanGate() { timer.setSingleShot(true); }
  void hold() { held = true; }
  // Ends the held window (and every window held with it).
  void release() {
    held = false;
    timer.start(0);
  }
  bool held{false};
  QTimer timer;
};

// The scan window waits for the gate while it is held, else `*window` for
// real (0: not at all); other pauses pass at once.
inline QCoro::Task<void> screensSleep(std::chrono::milliseconds duration,
                                      std::chrono::milliseconds* window, ScanGate* gate) {
  if (duration != zunaro::BluetoothProviderBleUnified::kScanWindow) co_return;
  if (gate->held) {
    co_await qCoro(&gate->timer, &QTimer::timeout);
  } else if (window->count() > 0) {
    co_await QCoro::sleepFor(*window);
  }
}

// The fakes the printer screens' scope holds on to: made before the scope
// and gone after it.
struct PrinterScreensFakes {
  ScreensPortuguese portuguese;
  FakeLocalSystem system;
  testing_support::VirtualClock clock;
  testing_support::FakeBleCentral central{&clock};
  std::chrono::milliseconds scanWindow{0};
  ScanGate scanGate;
};

class PrinterScreensFixture : protected PrinterScreensFakes,
                              public testing_support::StandinScopeFixture {
 protected:
  PrinterScreensFixture() { options.fakeFeedback = true; }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinScopeFixture::SetUp());
    window.resize(1280, 800);
    window.show();
  }

  // The printer's side: its log, the system's printers and the Bluetooth
  // central the test scripts.
  void addToScope() override {
    scope.set<zunaro::PrinterLogger>(std::make_unique<zunaro::PrinterLogger>(logDir.path()));
    scope.set<zunaro::LocalPrinterService>(system.service());
    zunaro::BluetoothTiming timing;
    timing.sleep = [this](std::chrono::milliseconds d) {
      return screensSleep(d, &scanWindow, &scanGate);
    };
    bluetooth = &scope.set<zunaro::BluetoothProviderBase>(
        std::make_unique<zunaro::BluetoothProviderBleUnified>(
            &central, &scope.get<zunaro::PrinterLogger>(), feedback, timing));
  }

  zunaro::LocalPrinterProvider& localPrinters() {
    return scope.get<zunaro::LocalPrinterProvider>();
  }
  // The newest visible dialog of that class over the window.
  template <class T>
  T* topDialog() const {
    T* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) found = dialog;
    }
    for (T* dialog : window.findChildren<T*>()) {
      if (dialog->isVisible()) found = dialog;
    }
    return found;
  }

  // Opens a dropdown as the user does and picks the row with that label.
  template <class T>
  void pick(zunaro::printer_form::DropdownSlot<T>* slot, const QString& label) {
    ASSERT_NE(slot, nullptr);
    QWidget* box = slot->dropdown()->field()->box();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    zunaro::SearchableDropdownDialog* picker = slot->dropdown()->dialog();
    ASSERT_NE(picker, nullptr);
    QListWidget* list = picker->list();
    QListWidgetItem* row = nullptr;
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text().contains(label)) row = list->item(i);
    }
    ASSERT_NE(row, nullptr) << label.toStdString();
    list->scrollToItem(row);
    const QRect at = list->visualItemRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    ASSERT_TRUE(testing_support::waitUntil(
        [picker = QPointer(picker)] { return !picker || !picker->isVisible(); }));
  }

  // Types into a field the way the keyboard does.
  static void typeInto(QWidget* editor, const QString& text) {
    editor->setFocus();
    QTest::keyClicks(editor, text);
  }

  QStringList toasts() const { return feedback->toastTexts(); }

  zunaro::BluetoothProviderBase* bluetooth{};
  QWidget window;
};

}  // namespace printer_screens_support
