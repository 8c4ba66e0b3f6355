#include "provider/local_printer_provider.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "singleton/preferences_store.h"
#include "utils/convert.h"
#include "utils/json.h"

namespace zunaro {
namespace {

// The stored list: a JSON value, or JSON text as other versions wrote it.
QList<Printer> readSaved(const PreferencesStore& store) {
  const Json* value = store.getJson(QString::fromLatin1(LocalPrinterProvider::kPreferenceKey));
  if (!value || value->is_null()) return {};
  Json parsed = *value;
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
    if (element.is_object()) printers.append(Printer::fromMap(element));
  }
  return printers;
}

}  // namespace

LocalPrinterProvider::LocalPrinterProvider(PreferencesStore* store, QObject* parent)
    : NotifierDefault(nullptr, parent), store_(store) {
  read();
}

void LocalPrinterProvider::read() {
  try {
    printers_ = store_ ? readSaved(*store_) : QList<Printer>();
  } catch (const std::exception& error) {
    errorText_ = QStringLiteral("Erro ao carregar impressoras: ") + QString::fromUtf8(error.what());
  }
}

QCoro::Task<void> LocalPrinterProvider::loadSavedPrinters() {
  setIsLoading(true);
  errorText_.clear();
  notifyListeners();
  read();
  setIsLoading(false);
  notifyListeners();
  co_return;
}

}  // namespace zunaro
