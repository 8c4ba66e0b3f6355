#include "widgets/print/printer_dialogs_host.h"

#include <QDialog>

#include "provider/settings_screen_provider.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/print/configure_local_printer_widget.h"
#include "widgets/print/discover_local_printer_widget.h"
#include "widgets/print/discover_printer_widget.h"
#include "widgets/print/printer_bluetooth_register_widget.h"

namespace zunaro {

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
  open_.append(dialog);
  // The host owns this object: gone with it while the dialog was open.
  QPointer<QWidget> alive(host_);
  QCoro::Task<void> closed = untilClosed(dialog);
  co_await std::move(closed);
  if (alive) open_.removeAll(QPointer<QDialog>());
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showLocalDiscovery(LocalPrinterProvider* provider,
                                                                  std::function<void()> onSaved) {
  QCoro::Task<void> shown =
      track(openDiscoverLocalPrinter(host_, provider, feedback_, std::move(onSaved)));
  co_await std::move(shown);
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showBluetoothDiscovery(
    DiscoverPrinterWidgetProvider* holder) {
  QCoro::Task<void> shown = track(openDiscoverPrinter(host_, holder));
  co_await std::move(shown);
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showBluetoothSettings(
    PrinterBluetoothRegisterWidgetProvider* holder) {
  QCoro::Task<void> shown = track(openPrinterBluetoothRegister(host_, holder, feedback_));
  co_await std::move(shown);
}

template <class Dialogs>
QCoro::Task<void> PrinterDialogsHost<Dialogs>::showLocalSettings(
    ConfigureLocalPrinterWidgetProvider* holder) {
  QCoro::Task<void> shown = track(openConfigureLocalPrinter(host_, holder));
  co_await std::move(shown);
}

template <class Dialogs>
void PrinterDialogsHost<Dialogs>::closeTop() {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (*it && (*it)->isVisible()) {
      (*it)->close();
      return;
    }
  }
}

template class PrinterDialogsHost<MyPrintersDialogs>;
template class PrinterDialogsHost<SettingsDialogs>;

}  // namespace zunaro
