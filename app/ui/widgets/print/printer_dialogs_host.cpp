/*
 * Opens the printer dialogs over one host widget and turns each into a task that ends when the
 * dialog closes. Every show method hands its new dialog to track(), which lists it in `open_` for
 * openDialogs() and closeTop() to use. The list holds guarded pointers, so a dialog deleted
 * elsewhere reads as null.
 */
#include "widgets/print/printer_dialogs_host.h"

#include <QDialog>

#include "provider/settings_screen_provider.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/print/configure_local_printer_widget.h"
#include "widgets/print/discover_local_printer_widget.h"
#include "widgets/print/discover_printer_widget.h"
#include "widgets/print/printer_bluetooth_register_widget.h"

namespace zunaro {

// A closed dialog can stay listed for a while, so null and hidden entries are left out.
template <class Dialogs>
QList<QDialog*> PrinterDialogsHost<Dialogs>::openDialogs() const {
  QList<QDialog*> dialogs;
  for (const QPointer<QDialog>& dialog : open_) {
    if (dialog && dialog->isVisible()) dialogs.append(dialog);
  }
  return dialogs;
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::track(QDialog* dialog) {
  // Listed before the wait, so closeTop() can reach the dialog while this task is suspended.
  open_.append(dialog);
  // The host owns this object: gone with it while the dialog was open.
  QPointer<QWidget> alive(host_);
  QCoro::Task<void> closed = untilClosed(dialog);
  co_await std::move(closed);
  // Drops the entries whose dialog has been deleted. One that is only hidden stays listed, and the
  // visibility checks skip it.
  if (alive) open_.removeAll(QPointer<QDialog>());
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showLocalDiscovery(LocalPrinterProvider* provider,
                                                                  std::function<void()> onSaved) {
  return track(openDiscoverLocalPrinter(host_, provider, feedback_, std::move(onSaved)));
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showBluetoothDiscovery(
    DiscoverPrinterWidgetProvider* holder) {
  return track(openDiscoverPrinter(host_, holder));
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showBluetoothSettings(
    PrinterBluetoothRegisterWidgetProvider* holder) {
  return track(openPrinterBluetoothRegister(host_, holder, feedback_));
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showLocalSettings(
    ConfigureLocalPrinterWidgetProvider* holder) {
  return track(openConfigureLocalPrinter(host_, holder));
}

// Searches from the newest entry back and closes one dialog per call: with A visible and a later B
// already hidden, A is closed. The entry itself is left for track() to remove.
template <class Dialogs>
void PrinterDialogsHost<Dialogs>::closeTop() {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (*it && (*it)->isVisible()) {
      (*it)->close();
      return;
    }
  }
}

// The member templates are defined in this .cpp, so each `Dialogs` type in use needs its
// instantiation here, or linking fails.
template class PrinterDialogsHost<MyPrintersDialogs>;
template class PrinterDialogsHost<SettingsDialogs>;

}  // namespace zunaro
