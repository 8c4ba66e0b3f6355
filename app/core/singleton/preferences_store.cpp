#include "singleton/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtDebug>

#include <cmath>
#include <exception>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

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

// A value's text from this size on is freed off the UI thread.
constexpr std::size_t kLargeText = 64 * 1024;

bool isJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of each member of a JSON object as it stands in `text`, by key;
// `text` is an object that parsed without error. A key written with escapes
// is read by the parser. A key that comes twice is left out: which of its
// values the parser kept is not for this reader to guess.
std::unordered_map<std::string, std::string> memberTexts(std::string_view text) {
  std::unordered_map<std::string, std::string> members;
  std::vector<std::string> twice;
  const size_t n = text.size();
  size_t i = 0;
  const auto skipSpace = [&] {
    while (i < n && isJsonSpace(text[i])) ++i;
  };
  // From an opening quote to just past its closing one.
  const auto skipString = [&] {
    for (++i; i < n;) {
      const char c = text[i++];
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        return true;
      }
    }
    return false;
  };
  skipSpace();
  if (i >= n || text[i] != '{') return {};
  ++i;
  for (;;) {
    skipSpace();
    if (i >= n) return {};
    if (text[i] == '}') break;
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (text[i] != '"') return {};
    const size_t keyStart = i;
    if (!skipString()) return {};
    const std::string_view keyToken = text.substr(keyStart, i - keyStart);
    std::string key;
    if (keyToken.find('\\') == std::string_view::npos) {
      key = std::string(keyToken.substr(1, keyToken.size() - 2));
    } else {
      const std::optional<Json> parsed = parseJson(keyToken);
      if (!parsed || !parsed->is_string()) return {};
      key = std::string(parsed->get_string());
    }
    skipSpace();
    if (i >= n || text[i] != ':') return {};
    ++i;
    skipSpace();
    const size_t valueStart = i;
    int depth = 0;
    while (i < n) {
      const char c = text[i];
      if (c == '"') {
        if (!skipString()) return {};
        if (depth == 0) break;
        continue;
      }
      if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) break;  // the object's own end, after a number or a literal
        if (--depth == 0) {
          ++i;
          break;
        }
      } else if (depth == 0 && (c == ',' || isJsonSpace(c))) {
        break;
      }
      ++i;
    }
    if (i == valueStart) return {};
    if (!members.emplace(key, std::string(text.substr(valueStart, i - valueStart))).second) {
      twice.push_back(key);
    }
  }
  for (const std::string& key : twice) members.erase(key);
  return members;
}

// What went wrong in a write of the file.
struct WriteProblem {
  QString message;
  QString detail;
};

}  // namespace

// The writer thread, and what it hands back to the store's thread.
struct PreferencesStore::Background {
  // A background value, built (or failed) on the writer thread.
  struct Built {
    QString key;
    quint64 change{};
    std::optional<Json> value;
    std::string text;
    QString error;
  };

  // One thread: values are built and the file written in the order asked.
  QThreadPool pool;
  // Lives on the store's thread: what the writer hands back comes through it.
  QObject context;
  std::mutex handedMutex;
  std::vector<Built> built;
  int writesEnded{0};
  std::vector<WriteProblem> problems;
  // One write of the file at a time, from either thread; `written` is the
  // newest state on the disk.
  std::mutex fileMutex;
  quint64 written{0};

  Background() {
    pool.setMaxThreadCount(1);
    pool.setObjectName(QStringLiteral("preferences writer"));
  }

  // Writes the store's text as state `generation`, atomically; a state
  // older than the one on the disk is not written. Any thread.
  std::optional<WriteProblem> write(const QString& path, quint64 generation,
                                    const std::string& text) {
    const std::lock_guard<std::mutex> lock(fileMutex);
    if (generation <= written) return std::nullopt;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists()) {
      if (!QDir().mkpath(folder)) {
        return WriteProblem{
            QStringLiteral("Erro ao salvar preferências: pasta não pôde ser criada"), folder};
      }
      QFile::setPermissions(folder, kPrivateFolder);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      return WriteProblem{QStringLiteral("Erro ao salvar preferências"), file.errorString()};
    }
    // Tokens live here: the file is the user's alone before any byte is written.
    file.setPermissions(kPrivateFile);
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.commit()) {
      return WriteProblem{QStringLiteral("Erro ao salvar preferências"), file.errorString()};
    }
    written = generation;
    return std::nullopt;
  }
};

PreferencesStore::PreferencesStore(Options options)
    : filePath_(options.filePath.isEmpty() ? defaultFilePath() : options.filePath),
      logger_(options.logger),
      protector_(options.protector ? options.protector : makePlatformSecretProtector()),
      clock_(std::move(options.clock)),
      background_(std::make_unique<Background>()) {
  load();
}

PreferencesStore::PreferencesStore() : PreferencesStore(Options{}) {}

PreferencesStore::~PreferencesStore() {
  // The latest values reach the file before the store goes.
  waitForBackgroundWork();
}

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
  // Each value's text as the file holds it: the first write of the run then
  // puts a large value (the open orders' offline copy) back without
  // serialising it again on the UI thread.
  for (auto& [key, text] : memberTexts(std::string_view(bytes.constData(), bytes.size()))) {
    if (values_.contains(key)) texts_.emplace(key, std::move(text));
  }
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
  const std::optional<WriteProblem> problem =
      background_->write(filePath_, ++generation_, fileText());
  if (problem) {
    logProblem(problem->message, QStringLiteral("preferences_write"), problem->detail);
    return false;
  }
  return true;
}

void PreferencesStore::saveInBackground() {
  if (batchDepth_ > 0) {
    batchDirty_ = true;
    return;
  }
  if (!canPersist_) return;
  ++writeCount_;
  ++backgroundWrites_;
  Background* background = background_.get();
  background->pool.start(
      [this, background, path = filePath_, generation = ++generation_, text = fileText()] {
        std::optional<WriteProblem> problem = background->write(path, generation, text);
        {
          const std::lock_guard<std::mutex> lock(background->handedMutex);
          ++background->writesEnded;
          if (problem) background->problems.push_back(std::move(*problem));
        }
        QMetaObject::invokeMethod(
            &background->context, [this] { collect(); }, Qt::QueuedConnection);
      });
}

std::string PreferencesStore::fileText() {
  // As writeJson(values_) writes it, each value's text made once per change:
  // a small setting saved beside a large value does not write that value
  // out again.
  std::string text = "{";
  for (const auto& entry : values_) {
    if (text.size() > 1) text += ',';
    text += writeJson(Json(entry.key()));
    text += ':';
    const std::string key(entry.key());
    auto known = texts_.find(key);
    if (known == texts_.end()) known = texts_.emplace(key, writeJson(entry.value())).first;
    text += known->second;
  }
  text += '}';
  return text;
}

void PreferencesStore::changed(const QString& key) {
  changeOf_.insert(key, ++changes_);
  const auto known = texts_.find(key.toStdString());
  if (known == texts_.end()) return;
  if (known->second.size() < kLargeText) {
    texts_.erase(known);
    return;
  }
  // A large text is freed off the UI thread. The map's node travels whole, so
  // the text's buffer is handed over without touching its characters.
  auto node = std::make_shared<decltype(texts_)::node_type>(texts_.extract(known));
  background_->pool.start([node]() mutable { node.reset(); });
}

void PreferencesStore::freeInBackground(Json value, std::string text) {
  auto freed = std::make_shared<std::pair<Json, std::string>>(std::move(value), std::move(text));
  background_->pool.start([freed]() mutable { freed.reset(); });
}

void PreferencesStore::setJsonInBackground(const QString& key, std::function<Json()> make) {
  if (isProtectedKey(key) || !make) return;
  changed(key);
  const quint64 change = changes_;
  ++building_[key];
  Background* background = background_.get();
  background->pool.start([this, background, key, change, make = std::move(make)] {
    Background::Built built{key, change, std::nullopt, {}, {}};
    try {
      Json value = make();
      built.text = writeJson(value);
      built.value = std::move(value);
    } catch (const std::exception& error) {
      built.error = QString::fromUtf8(error.what());
    } catch (...) {
      built.error = QStringLiteral("erro desconhecido");
    }
    {
      const std::lock_guard<std::mutex> lock(background->handedMutex);
      background->built.push_back(std::move(built));
    }
    QMetaObject::invokeMethod(
        &background->context, [this] { collect(); }, Qt::QueuedConnection);
  });
}

void PreferencesStore::collect() {
  std::vector<Background::Built> built;
  std::vector<WriteProblem> problems;
  int writesEnded = 0;
  {
    const std::lock_guard<std::mutex> lock(background_->handedMutex);
    built.swap(background_->built);
    problems.swap(background_->problems);
    std::swap(writesEnded, background_->writesEnded);
  }
  backgroundWrites_ -= writesEnded;
  for (const WriteProblem& problem : problems) {
    logProblem(problem.message, QStringLiteral("preferences_write"), problem.detail);
  }
  bool taken = false;
  for (Background::Built& value : built) {
    auto building = building_.find(value.key);
    if (building != building_.end() && --building.value() <= 0) building_.erase(building);
    // A later change of the key wins.
    if (changeOf_.value(value.key) != value.change) continue;
    const QByteArray utf8 = value.key.toUtf8();
    if (value.value) {
      // The old value goes to the writer thread to be freed.
      Json& slot = values_[keyView(utf8)];
      freeInBackground(std::move(slot), {});
      slot = std::move(*value.value);
      texts_[utf8.toStdString()] = std::move(value.text);
    } else {
      values_.erase(keyView(utf8));
      texts_.erase(utf8.toStdString());
      logProblem(QStringLiteral("Erro ao preparar preferência; a chave foi removida"),
                 QStringLiteral("preferences_write"),
                 value.key + QStringLiteral(": ") + value.error);
    }
    taken = true;
  }
  if (taken) saveInBackground();
}

void PreferencesStore::settle(const QString* key) {
  if (key ? !building_.contains(*key) : !hasBackgroundWork()) return;
  // Taking a value in may start a write; that one is waited for too.
  while (key ? building_.contains(*key) : hasBackgroundWork()) {
    background_->pool.waitForDone();
    collect();
  }
}

void PreferencesStore::waitForBackgroundWork() {
  settle(nullptr);
}

const Json* PreferencesStore::find(const QString& key) const {
  // A value still being built is as good as set: wait for it.
  if (building_.contains(key)) const_cast<PreferencesStore*>(this)->settle(&key);
  const QByteArray utf8 = key.toUtf8();
  return values_.if_contains(keyView(utf8));
}

bool PreferencesStore::setValue(const QString& key, Json value) {
  changed(key);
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
  if (!building_.isEmpty()) const_cast<PreferencesStore*>(this)->settle(nullptr);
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
    // Also a value still being built for it, which is not in the file yet.
    if (building_.contains(key)) changed(key);
    const QByteArray utf8 = key.toUtf8();
    if (values_.erase(keyView(utf8)) != 0) {
      changed(key);
      removedAny = true;
    }
  }
  return removedAny ? save() : true;
}

bool PreferencesStore::clear() {
  for (auto it = building_.cbegin(); it != building_.cend(); ++it) changed(it.key());
  values_.clear();
  texts_.clear();
  return save();
}

}  // namespace zunaro
