#include "provider/my_printers_screen_provider.h"

#include <exception>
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

MyPrintersScreenProvider::MyPrintersScreenProvider(AuthProvider* auth,
                                                   LocalPrinterProvider* localPrinters,
                                                   BluetoothProviderBase* bluetooth,
                                                   Feedback* feedback, AutoPrintProvider* autoPrint,
                                                   QObject* parent)
    : NotifierDefault(feedback, parent),
      auth_(auth),
      local_(localPrinters),
      bluetooth_(bluetooth),
      autoPrint_(autoPrint) {}

QList<MyPrinterEntry> MyPrintersScreenProvider::shownPrinters() const {
  QList<MyPrinterEntry> shown;
  if (auth_) {
    const QList<Printer>& bluetooth = auth_->printersIos();
    for (int i = 0; i < bluetooth.size(); ++i) shown.append({bluetooth.at(i), i});
  }
  for (int i = 0; i < localPrinters_.size(); ++i) shown.append({localPrinters_.at(i), i});
  return shown;
}

void MyPrintersScreenProvider::errorToast(const std::exception& error) {
  if (Feedback* out = feedback()) {
    out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> MyPrintersScreenProvider::loadPrinters() {
  QPointer<MyPrintersScreenProvider> self(this);
  // The screen keeps showing the list it has: no loading notification.
  setIsLoading(false);
  try {
    if (local_) {
      QCoro::Task<void> loaded = local_->loadSavedPrinters();
      co_await std::move(loaded);
      if (!self) co_return;
      if (local_) localPrinters_ = local_->savedPrinters();
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
  if (self) notifyListeners();
}

QCoro::Task<void> MyPrintersScreenProvider::openLocalPrinter() {
  QPointer<MyPrintersScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir a busca");
    QCoro::Task<void> shown = dialogs_->showLocalDiscovery(local_.data(), [self] {
      if (self) fireAndForget(self->loadPrinters());
    });
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> MyPrintersScreenProvider::openBluetoothPrinter() {
  QPointer<MyPrintersScreenProvider> self(this);
  try {
    if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir a busca");
    auto* holder = new DiscoverPrinterWidgetProvider(bluetooth_.data(), feedback(),
                                                     [self](const Printer& printer) {
                                                       if (!self) return;
                                                       if (self->auth_)
                                                         self->auth_->addPrinterIos(printer);
                                                       if (self->dialogs_ != nullptr)
                                                         self->dialogs_->closeTop();
                                                       self->notifyListeners();
                                                     });
    QCoro::Task<void> shown = dialogs_->showBluetoothDiscovery(holder);
    co_await std::move(shown);
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> MyPrintersScreenProvider::openEditPrinter(Printer printer, int position) {
  QPointer<MyPrintersScreenProvider> self(this);
  try {
    if (printer.printerType == u"bluetooth") {
      QCoro::Task<void> shown = openEditPrinterBluetooth(printer, position);
      co_await std::move(shown);
    } else if (printer.printerType == u"local") {
      QCoro::Task<void> shown = openEditLocalPrinter(printer);
      co_await std::move(shown);
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

QCoro::Task<void> MyPrintersScreenProvider::openEditPrinterBluetooth(Printer printer,
                                                                     int position) {
  if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
  QPointer<MyPrintersScreenProvider> self(this);
  auto* holder = new PrinterBluetoothRegisterWidgetProvider(
      [self, position](const Printer& edited) {
        if (!self) return;
        if (self->auth_) self->auth_->replacePrinterIos(edited, position);
        self->notifyListeners();
        if (self->dialogs_ != nullptr) self->dialogs_->closeTop();
      },
      std::move(printer), feedback());
  QCoro::Task<void> shown = dialogs_->showBluetoothSettings(holder);
  co_await std::move(shown);
}

QCoro::Task<void> MyPrintersScreenProvider::openEditLocalPrinter(Printer printer) {
  if (dialogs_ == nullptr) throw std::runtime_error("Sem janela para abrir o formulário");
  QPointer<MyPrintersScreenProvider> self(this);
  const QString name = printer.printerName;
  auto* holder = new ConfigureLocalPrinterWidgetProvider(
      local_.data(), feedback(),
      [self] {
        if (!self) return;
        if (self->dialogs_ != nullptr) self->dialogs_->closeTop();
        fireAndForget(self->loadPrinters());
      },
      name, std::move(printer));
  QCoro::Task<void> shown = dialogs_->showLocalSettings(holder);
  co_await std::move(shown);
}

QCoro::Task<void> MyPrintersScreenProvider::deletePrinter(Printer printer, int position) {
  QPointer<MyPrintersScreenProvider> self(this);
  Feedback* out = feedback();
  try {
    if (out == nullptr) co_return;
    QString message = Translations::tr(QStringLiteral("confirmar_exclusao_impressora"));
    message.replace(u'#', printer.printerName);
    if (autoPrint_ && autoPrint_->printerUsedByRules(printer)) {
      message += QStringLiteral("\n\n") +
                 Translations::tr(QStringLiteral("impressora_usada_na_impressao_automatica"));
    }
    QCoro::Task<AlertAnswer> asked =
        out->confirm(message, Translations::tr(QStringLiteral("excluir")),
                     Translations::tr(QStringLiteral("cancelar")));
    const AlertAnswer answer = co_await std::move(asked);
    if (!self || answer != AlertAnswer::Confirmed) co_return;
    if (printer.printerType == u"bluetooth") {
      deletePrinterBluetooth(position);
    } else if (printer.printerType == u"local") {
      QCoro::Task<void> removed = deleteLocalPrinter(std::move(printer));
      co_await std::move(removed);
    }
  } catch (const std::exception& error) {
    if (self) errorToast(error);
  }
}

void MyPrintersScreenProvider::deletePrinterBluetooth(int position) {
  if (auth_) auth_->removePrinterIos(position);
  notifyListeners();
}

QCoro::Task<void> MyPrintersScreenProvider::deleteLocalPrinter(Printer printer) {
  QPointer<MyPrintersScreenProvider> self(this);
  if (!local_) co_return;
  QCoro::Task<bool> removed = local_->removePrinter(printer.id);
  co_await std::move(removed);
  if (!self) co_return;
  QCoro::Task<void> loaded = loadPrinters();
  co_await std::move(loaded);
}

}  // namespace zunaro
