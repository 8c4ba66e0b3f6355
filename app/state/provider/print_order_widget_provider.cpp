/*
 * Runs the print sheet: it restores the document model, gathers printers from three sources and
 * hands jobs to the opener's print callback. The constructor starts a background load that reads
 * the preferences first and the saved local printers second. printOrder sends one job to a given
 * printer, while printOnAllPrinters picks printers by product sector and prints on them in turn.
 * Both copy what they need before the first await and hold a QPointer to this object, because the
 * sheet can be destroyed while a job runs.
 */
#include "provider/print_order_widget_provider.h"

#include <QSet>

#include <qcorotimer.h>

#include <exception>

#include "main/print_transports.h"
#include "provider/auth_provider.h"
#include "provider/local_printer_provider.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// A real sector; "all" prints everywhere, as no sector does.
std::optional<PrintLocaleEnum> printSectorOf(std::optional<PrintLocaleEnum> locale) {
  if (locale == PrintLocaleEnum::all) return std::nullopt;
  return locale;
}

std::optional<PrintLocaleEnum> printLineSector(const OrderItem& item) {
  // A line without a product and a product set to all both give no sector, and the callers treat
  // them alike.
  if (!item.product) return std::nullopt;
  return printSectorOf(item.product->printLocale);
}

QCoro::Task<void> timerPause(std::chrono::milliseconds duration) {
  co_await QCoro::sleepFor(duration);
}

}  // namespace

// The base takes deps.feedback before deps is moved into deps_. The guarded pointers then read
// from the member deps_, which is declared ahead of them and so is already built.
PrintOrderWidgetProvider::PrintOrderWidgetProvider(bool isSelectedItems, Order order,
                                                   PrintOrderCallback print,
                                                   PrintOrderWidgetDeps deps, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      order_(std::move(order)),
      print_(std::move(print)),
      deps_(std::move(deps)),
      auth_(deps_.auth),
      localProvider_(deps_.localPrinters),
      bluetooth_(deps_.bluetooth),
      isSelectedItems_(isSelectedItems),
      onlySelected_(isSelectedItems) {
  // Filled before a print method can run, so printOnAllPrinters calls the pause without a null
  // check.
  if (!deps_.pause) deps_.pause = timerPause;
  notifyListeners();
  fireAndForget(_init());
}

AuthProvider* PrintOrderWidgetProvider::auth() const {
  return auth_;
}

BluetoothProviderBase* PrintOrderWidgetProvider::bluetooth() const {
  return bluetooth_;
}

void PrintOrderWidgetProvider::toast(const QString& text, ToastOverlayTypeEnum type) const {
  if (Feedback* shown = feedback()) shown->toast(text, type);
}

QCoro::Task<void> PrintOrderWidgetProvider::_init() {
  QPointer<PrintOrderWidgetProvider> self(this);
  try {
    // The model is stored as a name plus a ticket flag, so both are read together; without a store
    // the receipt default stands.
    if (PreferencesStore* store = deps_.store) {
      printModel_ = PrintModelEnumExtension::fromStored(
          store->getString(QString::fromLatin1(kLastPrintModelUsed)),
          store->getBool(QString::fromLatin1(kPrintAsTicket)));
    }
    notifyListeners();
    co_await _loadLocalPrinters();
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> PrintOrderWidgetProvider::_loadLocalPrinters() {
  QPointer<PrintOrderWidgetProvider> self(this);
  // Guarded separately from self, as either object can go away during the load; the list is copied
  // when both are still there.
  QPointer<LocalPrinterProvider> provider = localProvider_;
  if (!provider) co_return;
  QCoro::Task<void> loading = provider->loadSavedPrinters();
  co_await std::move(loading);
  if (!self || !provider) co_return;
  localPrinters_ = provider->savedPrinters();
  notifyListeners();
}

void PrintOrderWidgetProvider::setPrintModel(PrintModelEnum model) {
  printModel_ = model;
  // Both keys are written, as _init reads them together: choosing ticket stores its name and true,
  // another model its name and false.
  _savePrintModel();
  _savePrintTicket();
  notifyListeners();
}

void PrintOrderWidgetProvider::_savePrintModel() {
  if (!deps_.store) return;
  // A failed write is reported, but the chosen model stays in force for this sheet.
  if (!deps_.store->setString(QString::fromLatin1(kLastPrintModelUsed),
                              PrintModelEnumExtension::storedName(printModel_))) {
    toast(Translations::tr("erro_atualizar_preferencias"), ToastOverlayTypeEnum::error);
  }
}

void PrintOrderWidgetProvider::_savePrintTicket() {
  if (!deps_.store) return;
  if (!deps_.store->setBool(QString::fromLatin1(kPrintAsTicket),
                            printModel_ == PrintModelEnum::ticket)) {
    toast(Translations::tr("erro_atualizar_preferencias"), ToastOverlayTypeEnum::error);
  }
}

QList<Printer> PrintOrderWidgetProvider::networkPrinters() const {
  // The session is held through a QPointer, so a destroyed one gives an empty list just like a
  // missing one.
  return auth_ ? auth_->user().company.configuration.printers : QList<Printer>();
}

QList<Printer> PrintOrderWidgetProvider::bluetoothPrinters() const {
  return auth_ ? auth_->printersIos() : QList<Printer>();
}

int PrintOrderWidgetProvider::printerCount() const {
  return int(networkPrinters().size() + bluetoothPrinters().size() + localPrinters_.size());
}

bool PrintOrderWidgetProvider::showPrintOnAll() const {
  if (printModel_ != PrintModelEnum::kitchen) return false;
  int withSector = 0;
  // Counts printers, not distinct sectors: two printers of the same sector give 2 and show the
  // choice, while one with a sector and one set to all give 1 and do not.
  for (const QList<Printer>& list : {networkPrinters(), bluetoothPrinters(), localPrinters_}) {
    for (const Printer& printer : list) withSector += printSectorOf(printer.printLocale) ? 1 : 0;
  }
  return withSector > 1;
}

bool PrintOrderWidgetProvider::isLocalPrinting(const QString& printerName) const {
  return printingLocalPrinter_ && *printingLocalPrinter_ == printerName;
}

bool PrintOrderWidgetProvider::isBusy(const Printer& printer) const {
  if (printer.printerType == QStringLiteral("local")) return isLocalPrinting(printer.printerName);
  return bluetooth_ && bluetooth_->isPrinting();
}

QString PrintOrderWidgetProvider::displayName(const Printer& printer) {
  if (printer.printerCustomName && !printer.printerCustomName->isEmpty()) {
    return *printer.printerCustomName;
  }
  return printer.printerName;
}

bool PrintOrderWidgetProvider::hasUnplacedProducts(const Order& order, bool onlySelected) {
  for (const OrderItem& item : order.items) {
    if (onlySelected && !item.isSelected) continue;
    // A product set to all counts as unplaced too. An order with no lines, or with none marked
    // when only marked ones count, gives false.
    if (!printLineSector(item)) return true;
  }
  return false;
}

QList<Printer> PrintOrderWidgetProvider::filterPrintersByProductLocale(
    const QList<Printer>& candidates, const Order& order, bool onlySelected) {
  // The first pass gathers the sectors the lines need, the second takes the printers that serve
  // one of them.
  QSet<int> sectors;
  for (const OrderItem& item : order.items) {
    if (onlySelected && !item.isSelected) continue;
    if (const auto sector = printLineSector(item)) sectors.insert(int(*sector));
  }
  QList<Printer> chosen;
  if (sectors.isEmpty()) return chosen;
  QSet<QString> keys;
  for (const Printer& printer : candidates) {
    const auto sector = printSectorOf(printer.printLocale);
    if (!sector || !sectors.contains(int(*sector))) continue;
    // Name and sector form the key: a printer listed twice under one name with the same sector is
    // taken once, at its first place, but the same name with two sectors is taken twice.
    const QString key = printer.printerName + u'_' + toWire(*sector);
    if (keys.contains(key)) continue;
    keys.insert(key);
    chosen.append(printer);
  }
  return chosen;
}

QCoro::Task<void> PrintOrderWidgetProvider::printOrder(Printer printer) {
  QPointer<PrintOrderWidgetProvider> self(this);
  Feedback* feedback = this->feedback();
  // The action and the choice are copied: the job runs to its end even when
  // the sheet closes meanwhile.
  const PrintOrderCallback print = print_;
  const bool onlySelected = onlySelected_;
  const PrintModelEnum model = printModel_;
  const bool local = printer.printerType == QStringLiteral("local");
  if (local) {
    // Shown while the job runs; the job itself never blocks this thread.
    printingLocalPrinter_ = printer.printerName;
    notifyListeners();
  }
  // Stays empty when the job succeeds, when its failure was already shown or when no print action
  // is set; then no error toast follows.
  QString failure;
  try {
    if (print) {
      QCoro::Task<PrintResult> printing = print(onlySelected, model == PrintModelEnum::kitchen,
                                                printer, model == PrintModelEnum::ticket);
      const PrintResult result = co_await std::move(printing);
      if (result.ok) {
        // The sheet stays open after printing: without a word the user
        // cannot tell the job went.
        if (feedback) {
          feedback->toast(Translations::tr("impressao_concluida_em") + u' ' + displayName(printer),
                          ToastOverlayTypeEnum::ok);
        }
      } else if (!result.shown) {
        failure = Translations::tr("erro_impressao") + QStringLiteral("\n") + result.reason;
      }
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  } catch (...) {
    failure = Translations::tr("erro_impressao");
  }
  if (!failure.isEmpty() && feedback) feedback->toast(failure, ToastOverlayTypeEnum::error);
  // Reached after success and failure alike, since the handlers above do not return; otherwise the
  // card would stay busy.
  if (self && local && printingLocalPrinter_) {
    printingLocalPrinter_.reset();
    notifyListeners();
  }
}

QCoro::Task<void> PrintOrderWidgetProvider::printOnAllPrinters() {
  // The loading flag doubles as the lock; it is set before the first await, so a second tap sees
  // it.
  if (isLoading()) co_return;
  QPointer<PrintOrderWidgetProvider> self(this);
  Feedback* feedback = this->feedback();
  const PrintOrderCallback print = print_;
  const auto pause = deps_.pause;
  const Order order = order_;
  bool onlySelected = onlySelected_;
  PrintModelEnum model = printModel_;
  // Captures the feedback pointer and not this object, so messages still go out after the sheet
  // has closed.
  auto say = [feedback](const QString& text, ToastOptions options) {
    if (feedback) feedback->toast(text, std::move(options));
  };
  auto typed = [](ToastOverlayTypeEnum type) {
    ToastOptions options;
    options.type = type;
    return options;
  };
  setIsLoading(true);
  try {
    // The warning does not stop the run: with three lines of which one has no sector, printers are
    // still sought for the other two.
    if (hasUnplacedProducts(order, onlySelected)) {
      ToastOptions options = typed(ToastOverlayTypeEnum::warn);
      options.duration = kUnplacedWarning;
      say(Translations::tr("produtos_sem_local_definido"), options);
    }
    // Chosen once, before the loop: a later change of the marked-lines choice alters what is
    // printed but not on which printers.
    QList<Printer> chosen;
    try {
      if (auth_) {
        chosen = filterPrintersByProductLocale(networkPrinters() + bluetoothPrinters(), order,
                                               onlySelected);
      }
    } catch (const std::exception& error) {
      say(QString::fromUtf8(error.what()), typed(ToastOverlayTypeEnum::error));
      // The run goes on with an empty list, so the warning below follows the error.
      chosen.clear();
    }
    if (chosen.isEmpty()) {
      say(Translations::tr("nenhuma_impressora_com_local_definido"),
          typed(ToastOverlayTypeEnum::warn));
    }
    const int count = int(chosen.size());
    for (int i = 0; i < count; ++i) {
      const Printer& printer = chosen.at(i);
      const QString name = displayName(printer);
      QString failure;
      // The handlers sit inside the loop, so a failure on one printer does not keep the rest from
      // printing.
      try {
        say(Translations::tr("imprimindo_em") + u' ' + name +
                QStringLiteral(" (%1/%2)...").arg(i + 1).arg(count),
            typed(ToastOverlayTypeEnum::ok));
        // Not before the first: three printers give two pauses of 3000 ms.
        if (i > 0) co_await pause(kBetweenPrinters);
        // A choice made meanwhile applies to the printers not reached yet.
        if (self) {
          onlySelected = onlySelected_;
          model = printModel_;
        }
        // Thrown inside the loop, so a missing action is reported for the printer at hand like a
        // failed job.
        if (!print) throw std::runtime_error("sem ação de impressão");
        QCoro::Task<PrintResult> printing = print(onlySelected, model == PrintModelEnum::kitchen,
                                                  printer, model == PrintModelEnum::ticket);
        const PrintResult result = co_await std::move(printing);
        if (result.ok) {
          say(Translations::tr("impressao_concluida_em") + u' ' + name,
              typed(ToastOverlayTypeEnum::ok));
        } else if (!result.shown) {
          // A failure the transport has shown is not shown again.
          failure = result.reason.isEmpty() ? Translations::tr("erro_impressao") : result.reason;
        }
      } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
      } catch (...) {
        failure = Translations::tr("erro_impressao");
      }
      // Handled after the try because C++ allows no co_await inside a catch handler. A failure
      // waits 1000 ms here and the next printer another 3000 ms, so the gap is 4000 ms.
      if (!failure.isEmpty()) {
        say(Translations::tr("erro_ao_imprimir_em") + u' ' + name + QStringLiteral(": ") + failure,
            typed(ToastOverlayTypeEnum::error));
        co_await pause(kAfterFailure);
      }
    }
  } catch (const std::exception& error) {
    say(QString::fromUtf8(error.what()), typed(ToastOverlayTypeEnum::error));
  }
  // Clears the flag after an empty list, failures or a full run alike.
  if (self) setIsLoading(false);
}

}  // namespace zunaro
