/*
 * Loads, adds, edits and deletes this computer's printers, choosing the path by the text in
 * printerType. A form's holder is built here with a callback, given to the dialogs object and
 * awaited until the form closes. The callback changes the signed-in user's Bluetooth list, or
 * reads the local printers again, and listeners are then told. A Bluetooth printer is found by its
 * position in the user's list, a local one is removed by its id. setPrinterDialogs has to come
 * before a form is opened; without it the attempt ends as an error toast.
 */
#include "provider/printer_list_provider.h"

#include <stdexcept>

#include "feedback/feedback.h"
#include "interface/bluetooth_provider_interface.h"
#include "provider/auth_provider.h"
#include "provider/auto_print_provider.h"
#include "provider/configure_local_printer_widget_provider.h"
#include "provider/discover_printer_widget_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/printer_bluetooth_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

PrinterListProvider::PrinterListProvider(AuthProvider* auth, LocalPrinterProvider* localPrinters,
                                         BluetoothProviderBase* bluetooth, Feedback* feedback,
                                         AutoPrintProvider* autoPrint, QObject* parent)
    : NotifierDefault(feedback, parent),
      auth_(auth),
      local_(localPrinters),
      bluetooth_(bluetooth),
      autoPrint_(autoPrint) {}

// Positions start again at 0 for the second list: two Bluetooth printers and one local one get 0,
// 1 and 0. The position later goes back to replacePrinterIos or removePrinterIos, so it must be
// the index in the printer's own list, not in `entries`. Entries already there are kept.
void PrinterListProvider::appendOwnPrinters(QList<MyPrinterEntry>& entries) const {
  if (auth_) {
    const QList<Printer>& bluetooth = auth_->printersIos();
    for (int i = 0; i < bluetooth.size(); ++i) entries.append({bluetooth.at(i), i});
  }
  for (int i = 0; i < localPrinters_.size(); ++i) entries.append({localPrinters_.at(i), i});
}

// The message is read as UTF-8, which the accented texts thrown here rely on. With no Feedback the
// error is dropped.
void PrinterListProvider::errorToast(const std::exception& error) {
  if (Feedback* out = feedback()) {
    out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> PrinterListProvider::loadLocalPrinters() {
  QPointer<PrinterListProvider> self(this);
  try {
    if (local_) {
      QCoro::Task<void> loaded = local_->loadSavedPrinters();
      co_await std::move(loaded);
      // The wait can outlast this object, so nothing of it may be touched before this check. The
      // provider is checked again for the same reason.
      if (!self) co_return;
      if (local_) localPrinters_ = local_->savedPrinters();
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
  // Reached after a failure too. The assignment comes after the wait, so a failed load leaves the
  // earlier list in place and listeners redraw that.
  if (self) notifyListeners();
}

QCoro::Task<void> PrinterListProvider::openLocalPrinter() {
  QPointer<PrinterListProvider> self(this);
  try {
    if (printerDialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir a busca");
    // The callback returns nothing and cannot wait, so the reload runs detached. loadLocalPrinters
    // turns its own std::exception failures into toasts, and it notifies when done.
    QCoro::Task<void> shown = printerDialogs_->showLocalDiscovery(local_.data(), [self] {
      if (self) fireAndForget(self->loadLocalPrinters());
    });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> PrinterListProvider::openBluetoothPrinter() {
  QPointer<PrinterListProvider> self(this);
  try {
    if (printerDialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir a busca");
    // Made without a parent because showBluetoothDiscovery takes the holder over. The callback
    // runs later, from the open form, so it goes through the guarded pointer and looks up the user
    // and the dialogs afresh.
    auto* holder = new DiscoverPrinterWidgetProvider(bluetooth_.data(), feedback(),
                                                     [self](const Printer& printer) {
                                                       if (!self) return;
                                                       if (self->auth_)
                                                         self->auth_->addPrinterIos(printer);
                                                       if (self->printerDialogs_ != nullptr)
                                                         self->printerDialogs_->closeTop();
                                                       self->notifyListeners();
                                                     });
    QCoro::Task<void> shown = printerDialogs_->showBluetoothDiscovery(holder);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

// The type must match "bluetooth" or "local" exactly; any other text, an empty one included, goes
// to the virtual editOtherPrinter. The form helpers have no catch of their own: what they throw
// comes out at the co_await and becomes a toast here.
QCoro::Task<void> PrinterListProvider::openEditPrinter(Printer printer, int position) {
  QPointer<PrinterListProvider> self(this);
  try {
    if (printer.printerType == u"bluetooth") {
      QCoro::Task<void> shown = openEditPrinterBluetooth(std::move(printer), position);
      co_await std::move(shown);
    } else if (printer.printerType == u"local") {
      QCoro::Task<void> shown = openEditLocalPrinter(std::move(printer));
      co_await std::move(shown);
    } else {
      QCoro::Task<void> shown = editOtherPrinter(std::move(printer), position);
      co_await std::move(shown);
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> PrinterListProvider::editOtherPrinter(Printer, int) {
  co_return;
}

QCoro::Task<void> PrinterListProvider::deleteOtherPrinter(Printer, int) {
  co_return;
}

QCoro::Task<void> PrinterListProvider::openEditPrinterBluetooth(Printer printer, int position) {
  if (printerDialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
  QPointer<PrinterListProvider> self(this);
  // The position is captured when the form opens and used when it saves, so the user's list must
  // keep its order in between.
  auto* holder = new PrinterBluetoothRegisterWidgetProvider(
      [self, position](const Printer& edited) {
        if (!self) return;
        if (self->auth_) self->auth_->replacePrinterIos(edited, position);
        self->notifyListeners();
        // Closing comes after the list is replaced and listeners are told, and it is what lets the
        // wait on the form below complete.
        if (self->printerDialogs_ != nullptr) self->printerDialogs_->closeTop();
      },
      std::move(printer), feedback());
  QCoro::Task<void> shown = printerDialogs_->showBluetoothSettings(holder);
  co_await std::move(shown);
}

QCoro::Task<void> PrinterListProvider::openEditLocalPrinter(Printer printer) {
  if (printerDialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
  QPointer<PrinterListProvider> self(this);
  // Copied before the printer is moved: both are arguments of one constructor call, whose
  // evaluation order is unspecified, so reading the name there could meet a printer already
  // emptied.
  const QString name = printer.printerName;
  auto* holder = new ConfigureLocalPrinterWidgetProvider(
      local_.data(), feedback(),
      [self] {
        if (!self) return;
        if (self->printerDialogs_ != nullptr) self->printerDialogs_->closeTop();
        // No notifyListeners here, unlike the Bluetooth callback: the reload does it once the list
        // has been read.
        fireAndForget(self->loadLocalPrinters());
      },
      name, std::move(printer));
  QCoro::Task<void> shown = printerDialogs_->showLocalSettings(holder);
  co_await std::move(shown);
}

QCoro::Task<void> PrinterListProvider::deletePrinter(Printer printer, int position) {
  QPointer<PrinterListProvider> self(this);
  Feedback* out = feedback();
  try {
    // Without Feedback the question cannot be asked, and nothing is deleted unasked.
    if (out == nullptr) co_return;
    QString question =
        Translations::tr(QStringLiteral("confirmar_exclusao_impressora"), printer.printerName);
    // Use by a printing rule only adds a paragraph to the question; it does not prevent the
    // deletion.
    if (autoPrint_ && autoPrint_->printerUsedByRules(printer)) {
      question += QStringLiteral("\n\n") +
                  Translations::tr(QStringLiteral("impressora_usada_na_impressao_automatica"));
    }
    QCoro::Task<AlertAnswer> asked =
        out->confirm(question, Translations::tr(QStringLiteral("excluir")),
                     Translations::tr(QStringLiteral("cancelar")), {}, /*destructive=*/true);
    const AlertAnswer answer = co_await std::move(asked);
    // Any answer but Confirmed leaves the printer alone. The object may also have gone while the
    // question was open.
    if (!self || answer != AlertAnswer::Confirmed) co_return;
    if (printer.printerType == u"bluetooth") {
      if (auth_) auth_->removePrinterIos(position);
      // Only this branch notifies directly. The local branch does so through its reload, and an
      // override of deleteOtherPrinter has to see to it itself.
      notifyListeners();
    } else if (printer.printerType == u"local") {
      QCoro::Task<void> removed = deleteLocalPrinter(std::move(printer));
      co_await std::move(removed);
    } else {
      QCoro::Task<void> removed = deleteOtherPrinter(std::move(printer), position);
      co_await std::move(removed);
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

// The list is read again from the provider instead of dropping the item from localPrinters_, so
// what is shown follows what is saved. Failures of the removal reach the catch in deletePrinter.
QCoro::Task<void> PrinterListProvider::deleteLocalPrinter(Printer printer) {
  QPointer<PrinterListProvider> self(this);
  if (!local_) co_return;
  QCoro::Task<bool> removed = local_->removePrinter(printer.id);
  co_await std::move(removed);
  if (!self) co_return;
  QCoro::Task<void> loaded = loadLocalPrinters();
  co_await std::move(loaded);
}

}  // namespace zunaro
