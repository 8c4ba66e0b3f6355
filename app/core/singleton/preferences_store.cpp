#include "singleton/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtDebug>

#include <cmath>
#include <exception>

#include "singleton/secret_protector.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

boost::json::string_view keyView(const QByteArray& utf8) {
  return boost::json::string_view(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QString fromJson(const boost::json::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

PreferencesStore::PreferencesStore(Options options)
    : filePath_(options.filePath.isEmpty() ? defaultFilePath() : options.filePath),
      logger_(options.logger),
      protector_(options.protector ? options.protector : makePlatformSecretProtector()),
      clock_(std::move(options.clock)) {
  load();
}

PreferencesStore::PreferencesStore() : PreferencesStore(Options{}) {}

PreferencesStore::~PreferencesStore() = default;

QString PreferencesStore::defaultFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QString::fromLatin1(kFileName));
}

bool PreferencesStore::isProtectedKey(const QString& key) {
  return key == QLatin1String("jwt") || key == QLatin1String("refresh");
}

void PreferencesStore::logProblem(const QString& message, const QString& category,
                                  const QString& detail) const {
  qCWarning(lcPrefs).noquote() << message << detail;
  if (logger_ == nullptr) return;
  JsonObject data;
  data["arquivo"] = jsonString(filePath_);
  if (!detail.isEmpty()) data["detalhe"] = jsonString(detail);
  logger_->log(message, category, ErrorSeverity::error, data);
}

void PreferencesStore::load() {
  QFile file(filePath_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    keepAside(QStringLiteral("não foi possível ler: ") + file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  if (bytes.trimmed().isEmpty()) return;  // nothing was ever stored in it
  std::string error;
  auto parsed = parseJson(bytes, &error);
  if (!parsed) {
    keepAside(QStringLiteral("JSON inválido: ") + QString::fromStdString(error));
    return;
  }
  if (!parsed->is_object()) {
    keepAside(QStringLiteral("o conteúdo não é um objeto JSON"));
    return;
  }
  values_ = std::move(parsed->get_object());
}

void PreferencesStore::keepAside(const QString& reason) {
  // Keep the damaged file for support instead of overwriting it.
  const QString stamp = nowFrom(clock_).toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = filePath_ + QStringLiteral(".corrupt-") + stamp;
  for (int n = 1; QFileInfo::exists(aside); ++n) {
    aside = filePath_ + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
  }
  if (QFile::rename(filePath_, aside)) {
    keptAside_ = aside;
    logProblem(QStringLiteral("Arquivo de preferências danificado; guardado em ") + aside +
                   QStringLiteral(". As preferências começam vazias."),
               QStringLiteral("preferences_corrupt"), reason);
    return;
  }
  // It can be neither read nor moved: writing now would destroy it.
  canPersist_ = false;
  logProblem(QStringLiteral("Arquivo de preferências ilegível e não pôde ser movido; "
                            "alterações não serão salvas nesta execução."),
             QStringLiteral("preferences_unreadable"), reason);
}

bool PreferencesStore::batch(const std::function<void()>& changes) {
  ++batchDepth_;
  std::exception_ptr error;
  try {
    changes();
  } catch (...) {
    error = std::current_exception();
  }
  --batchDepth_;
  bool written = canPersist_;
  if (batchDepth_ == 0 && batchDirty_) {
    batchDirty_ = false;
    written = save();
  }
  if (error) std::rethrow_exception(error);
  return written;
}

bool PreferencesStore::save() {
  if (batchDepth_ > 0) {
    batchDirty_ = true;
    return canPersist_;
  }
  if (!canPersist_) return false;
  ++writeCount_;
  const QFileInfo info(filePath_);
  const QString folder = info.absolutePath();
  if (!QDir(folder).exists()) {
    if (!QDir().mkpath(folder)) {
      logProblem(QStringLiteral("Erro ao salvar preferências: pasta não pôde ser criada"),
                 QStringLiteral("preferences_write"), folder);
      return false;
    }
    QFile::setPermissions(folder, kPrivateFolder);
  }
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly)) {
    logProblem(QStringLiteral("Erro ao salvar preferências"), QStringLiteral("preferences_write"),
               file.errorString());
    return false;
  }
  // Tokens live here: the file is the user's alone before any byte is written.
  file.setPermissions(kPrivateFile);
  const std::string text = writeJson(values_);
  const auto size = static_cast<qint64>(text.size());
  if (file.write(text.data(), size) != size || !file.commit()) {
    logProblem(QStringLiteral("Erro ao salvar preferências"), QStringLiteral("preferences_write"),
               file.errorString());
    return false;
  }
  return true;
}

const Json* PreferencesStore::find(const QString& key) const {
  const QByteArray utf8 = key.toUtf8();
  return values_.if_contains(keyView(utf8));
}

bool PreferencesStore::setValue(const QString& key, Json value) {
  const QByteArray utf8 = key.toUtf8();
  values_[keyView(utf8)] = std::move(value);
  return save();
}

std::optional<QString> PreferencesStore::getString(const QString& key) const {
  const Json* value = find(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  const QString stored = fromJson(value->get_string());
  if (!isProtectedKey(key)) return stored;
  return protector_->unprotect(stored);
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
  const Json* value = find(key);
  if (value == nullptr || !value->is_int64()) return std::nullopt;
  return value->get_int64();
}

std::optional<double> PreferencesStore::getDouble(const QString& key) const {
  const Json* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (value->is_double()) return value->get_double();
  if (value->is_int64()) return static_cast<double>(value->get_int64());
  return std::nullopt;
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
  const Json* value = find(key);
  if (value == nullptr || !value->is_bool()) return std::nullopt;
  return value->get_bool();
}

std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
  const Json* value = find(key);
  if (value == nullptr || !value->is_array()) return std::nullopt;
  QStringList out;
  for (const auto& item : value->get_array()) {
    if (!item.is_string()) return std::nullopt;
    out.append(fromJson(item.get_string()));
  }
  return out;
}

const Json* PreferencesStore::getJson(const QString& key) const {
  return isProtectedKey(key) ? nullptr : find(key);
}

bool PreferencesStore::setJson(const QString& key, Json value) {
  if (isProtectedKey(key)) return false;
  return setValue(key, std::move(value));
}

bool PreferencesStore::containsKey(const QString& key) const {
  return find(key) != nullptr;
}

QStringList PreferencesStore::getKeys() const {
  QStringList keys;
  for (const auto& entry : values_) {
    keys.append(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())));
  }
  return keys;
}

bool PreferencesStore::setString(const QString& key, const QString& value) {
  if (!isProtectedKey(key)) return setValue(key, jsonString(value));
  const auto stored = protector_->protect(value);
  if (!stored) {
    // Never fall back to keeping a token in clear.
    logProblem(QStringLiteral("Erro ao proteger credencial; não foi salva"),
               QStringLiteral("preferences_protect"), key);
    return false;
  }
  return setValue(key, jsonString(*stored));
}

bool PreferencesStore::setInt(const QString& key, qint64 value) {
  return setValue(key, Json(static_cast<std::int64_t>(value)));
}

bool PreferencesStore::setDouble(const QString& key, double value) {
  // JSON has no infinity or NaN; they would come back as null.
  if (!std::isfinite(value)) return false;
  return setValue(key, Json(value));
}

bool PreferencesStore::setBool(const QString& key, bool value) {
  return setValue(key, Json(value));
}

bool PreferencesStore::setStringList(const QString& key, const QStringList& value) {
  JsonArray list;
  list.reserve(static_cast<size_t>(value.size()));
  for (const QString& item : value) list.push_back(jsonString(item));
  return setValue(key, std::move(list));
}

bool PreferencesStore::remove(const QString& key) {
  return removeKeys({key});
}

bool PreferencesStore::removeKeys(const QStringList& keys) {
  bool removedAny = false;
  for (const QString& key : keys) {
    const QByteArray utf8 = key.toUtf8();
    if (values_.erase(keyView(utf8)) != 0) removedAny = true;
  }
  return removedAny ? save() : true;
}

bool PreferencesStore::clear() {
  values_.clear();
  return save();
}

}  // namespace zunaro
