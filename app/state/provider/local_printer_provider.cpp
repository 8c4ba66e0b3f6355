/*
 * Keeps a list of printers in memory, mirrors it as one JSON text in the preference store, and
 * asks a printer service to list, check and test installed printers. The public operations run
 * between begin() and end(): the work in between may set an error text, which end() prints before
 * it drops the loading flag. Changes go into the list in memory first, and save() then writes that
 * list whole. Operations that wait on the service check that the provider still exists before they
 * touch its members again.
 */
#include "provider/local_printer_provider.h"

#include <QDateTime>
#include <QPointer>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "singleton/preferences_store.h"
#include "utils/convert.h"
#include "utils/json.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {
namespace {

// The stored list: JSON text, or a JSON value as other versions wrote it.
QList<Printer> readSaved(const PreferencesStore& store) {
  const Json* value = store.getJson(QString::fromLatin1(LocalPrinterProvider::kPreferenceKey));
  // A preference that was never written, or holds null, means no printers and is not an error.
  if (!value || value->is_null()) return {};
  Json parsed = *value;
  // Text is parsed here. Blank text counts as no printers, while malformed text throws and read()
  // turns the exception into an error message.
  if (value->is_string()) {
    const QString text = Convert::toStringOrEmpty(*value);
    if (text.trimmed().isEmpty()) return {};
    std::string error;
    std::optional<Json> read = parseJson(text.toUtf8(), &error);
    if (!read) throw std::runtime_error("JSON inválido: " + error);
    parsed = std::move(*read);
  }
  if (!parsed.is_array()) throw std::runtime_error("o valor salvo não é uma lista");
  QList<Printer> printers;
  for (const Json& element : parsed.get_array()) {
    // Elements that are not objects are skipped without an error, so a list of one map and the
    // number 5 gives one printer.
    if (element.is_object()) printers.append(Printer::fromMap(element));
  }
  return printers;
}

// The provider's diagnostics: one line on standard output.
void say(const QString& line) {
  const QByteArray text = line.toUtf8() + '\n';
  std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
  std::fflush(stdout);
}

QString quoted(const QString& name) {
  return u'"' + name + u'"';
}

// Copies only the form's options and leaves id, names and dates alone, which lets adding and
// updating share it.
void apply(Printer& printer, const LocalPrinterProvider::Settings& settings) {
  printer.printerSize = settings.printerSize;
  printer.printerFontSize = settings.printerFontSize;
  printer.printerFontSizeKitchen = settings.printerFontSizeKitchen;
  printer.printerFontSizeCompanyName = settings.printerFontSizeCompanyName;
  printer.printLocale = settings.printLocale;
  printer.hasAutoCut = settings.hasAutoCut;
}

}  // namespace

LocalPrinterProvider::LocalPrinterProvider(PreferencesStore* store, LocalPrinterService* service,
                                           QObject* parent)
    : NotifierDefault(nullptr, parent), store_(store), service_(service) {
  // The provider owns a service only when none was passed in. A passed one is kept as a plain
  // pointer and must outlive the provider.
  if (!service_) {
    ownService_ = std::make_unique<LocalPrinterService>();
    service_ = ownService_.get();
  }
  // Called without begin() and end(), so a failure here stays in errorMessage_ but is not printed.
  read();
}

LocalPrinterProvider::~LocalPrinterProvider() = default;

// Loading set and the error cleared, one notification; at the end the
// loading cleared, one notification.
void LocalPrinterProvider::begin() {
  // Cleared before the flag is set, so listeners told about the loading no longer see the previous
  // error.
  errorMessage_.clear();
  setIsLoading(true);
}

void LocalPrinterProvider::end() {
  if (!errorMessage_.isEmpty()) say(errorMessage_);
  setIsLoading(false);
}

void LocalPrinterProvider::read() {
  try {
    // The assignment happens only once readSaved() has returned, so an exception leaves the
    // previous list in place.
    savedPrinters_ = store_ ? readSaved(*store_) : QList<Printer>();
  } catch (const std::exception& error) {
    errorMessage_ =
        QStringLiteral("Erro ao carregar impressoras: ") + QString::fromUtf8(error.what());
  }
}

// Writes savedPrinters_ as it stands, so callers change the list first. Having no store counts as
// success, and `failurePrefix` makes the error text name the operation that failed.
bool LocalPrinterProvider::save(const QString& failurePrefix) {
  if (!store_) return true;
  JsonArray list;
  for (const Printer& printer : savedPrinters_) list.push_back(printer.toMap());
  const QString text = writeJsonString(Json(std::move(list)));
  if (store_->setString(QString::fromLatin1(kPreferenceKey), text)) return true;
  errorMessage_ = failurePrefix + QStringLiteral("as preferências não foram gravadas");
  return false;
}

qint64 LocalPrinterProvider::newId() {
  // Milliseconds since the epoch; two printers added within one millisecond
  // still get ids of their own.
  lastId_ = std::max(QDateTime::currentMSecsSinceEpoch(), lastId_ + 1);
  // Moves past the saved ids too, which matters when the clock was set back. With the clock at
  // 1000, lastId_ at 0 and a saved id of 1500, the result is 1501.
  for (const Printer& printer : savedPrinters_) lastId_ = std::max(lastId_, printer.id + 1);
  return lastId_;
}

QCoro::Task<void> LocalPrinterProvider::loadSavedPrinters() {
  begin();
  read();
  end();
  co_return;
}

QCoro::Task<void> LocalPrinterProvider::discoverPrinters() {
  QPointer<LocalPrinterProvider> self(this);
  begin();
  QList<InstalledPrinter> listed = co_await service_->getAvailablePrinters();
  // The provider can be destroyed while the service answers, and then neither the list nor end()
  // may be touched.
  if (!self) co_return;
  availablePrinters_ = std::move(listed);
  end();
}

QCoro::Task<bool> LocalPrinterProvider::addPrinter(QString printerName,
                                                   std::optional<QString> customName,
                                                   Settings settings) {
  QPointer<LocalPrinterProvider> self(this);
  begin();
  const bool installed = co_await service_->printerExists(printerName);
  if (!self) co_return false;
  bool added = false;
  // The duplicate check runs after the wait, so it also sees a printer that another call added
  // meanwhile. Names are compared exactly: "Caixa" and "caixa" are two printers.
  if (!installed) {
    errorMessage_ = QStringLiteral("Impressora ") + quoted(printerName) +
                    QStringLiteral(" não encontrada no sistema");
  } else if (std::any_of(savedPrinters_.cbegin(), savedPrinters_.cend(),
                         [&](const Printer& p) { return p.printerName == printerName; })) {
    errorMessage_ =
        QStringLiteral("Impressora ") + quoted(printerName) + QStringLiteral(" já foi adicionada");
  } else {
    Printer printer;
    printer.id = newId();
    printer.printerName = printerName;
    printer.printerCustomName = customName;
    printer.printerAddress = QStringLiteral("local");
    printer.printerPort = QString();
    printer.printerType = QStringLiteral("local");
    printer.companyId = 0;
    printer.createdAt = QDateTime::currentDateTime();
    // Copied instead of reading the clock again, so both stamps of a new printer are equal.
    printer.updatedAt = printer.createdAt;
    printer.deletedAt.reset();
    printer.platform = PrinterLogger::platformName();
    printer.chunkSize = Printer::kDefaultChunkSize;
    apply(printer, settings);
    savedPrinters_.append(printer);
    added = save(QStringLiteral("Erro ao adicionar impressora: "));
  }
  end();
  co_return added;
}

QCoro::Task<bool> LocalPrinterProvider::updatePrinter(qint64 id, std::optional<QString> customName,
                                                      Settings settings) {
  begin();
  bool updated = false;
  // The iterator points into savedPrinters_ itself, so the edits below are already in the list
  // that save() writes.
  auto found = std::find_if(savedPrinters_.begin(), savedPrinters_.end(),
                            [id](const Printer& p) { return p.id == id; });
  if (found == savedPrinters_.end()) {
    errorMessage_ = QStringLiteral("Impressora não encontrada");
  } else {
    // No value keeps the present custom name, so blanking it takes an empty string.
    if (customName) found->printerCustomName = customName;
    apply(*found, settings);
    found->updatedAt = QDateTime::currentDateTime();
    updated = save(QStringLiteral("Erro ao atualizar impressora: "));
  }
  end();
  co_return updated;
}

QCoro::Task<bool> LocalPrinterProvider::removePrinter(qint64 id) {
  begin();
  // The list is written even when nothing matched, so the answer for an unknown id depends only on
  // the write.
  savedPrinters_.removeIf([id](const Printer& p) { return p.id == id; });
  const bool removed = save(QStringLiteral("Erro ao remover impressora: "));
  end();
  co_return removed;
}

// The name goes straight to the service without a look into savedPrinters_, so a printer can be
// tested before it is added.
QCoro::Task<bool> LocalPrinterProvider::testPrinter(QString printerName) {
  QPointer<LocalPrinterProvider> self(this);
  begin();
  const PrintResult result = co_await service_->testPrint(printerName);
  if (!self) co_return false;
  if (!result.ok) errorMessage_ = QStringLiteral("Falha ao testar impressora");
  end();
  co_return result.ok;
}

}  // namespace zunaro
