// Restoring the session at start and the start screen's two recovery actions.
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>
#include <string>

#include "provider/auth_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "utils/logging/error_logger.h"
#include "utils/build_version.h"
#include "utils/logging/log_categories.h"
#include "zunaro/version.h"

namespace zunaro {
namespace {

// Where the stored text stops being JSON, in characters as the log shows them.
qsizetype characterOffset(const QString& text) {
  // The parser counts UTF-8 bytes while the log counts QString units, so the bytes before the
  // error are decoded again and measured. In {"a":"é"x the x sits at byte 9, but é takes two
  // bytes, so an error there is reported as 8.
  const QByteArray bytes = text.toUtf8();
  const std::size_t at = jsonErrorOffset(std::string_view(bytes.constData(), bytes.size()));
  return QString::fromUtf8(bytes.left(static_cast<qsizetype>(at))).size();
}

// A user record that cannot be read leaves its tokens useless too.
void forgetUnreadableUser(PreferencesStore& prefs) {
  prefs.removeKeys({QStringLiteral("user"), QStringLiteral("jwt"), QStringLiteral("refresh")});
}

// Looks only at the first non-blank character, so it is a filter and not a parse. A bare null or
// 12 is valid JSON but is refused here, since the stored records are an object and a list. "[1]"
// passes, and the user's reader rejects it later.
bool looksLikeJson(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.startsWith(u'{') || trimmed.startsWith(u'[');
}

}  // namespace

// Two failures end the restore early: the store cannot be obtained, or it can neither be read nor
// saved. Both leave before restoreVersion, so no version is set then. A store that was recovered
// empty goes on normally and simply finds nothing to restore.
QCoro::Task<void> AuthProvider::init() {
  qCInfo(lcAuth).noquote() << "[AuthProvider] Iniciando restauração da sessão";
  // A pointer, because the reference is obtained inside the try block and needed after it.
  PreferencesStore* prefs = nullptr;
  try {
    prefs = &store();
  } catch (const std::exception& error) {
    logError(QStringLiteral("Falha ao obter o armazenamento de preferências: ") +
                 QString::fromUtf8(error.what()),
             QStringLiteral("auth_init_critical"));
    co_return;
  }
  // The store recovers from an unreadable file itself: it keeps the file
  // aside and opens empty. Say so in the session's own terms.
  if (const QString aside = prefs->keptAsidePath(); !aside.isEmpty()) {
    logError(QStringLiteral("Armazenamento de preferências corrompido; tentando recuperar. "
                            "Arquivo danificado guardado em ") +
                 aside,
             QStringLiteral("auth_init_storage_recovery"));
  }
  if (!prefs->canPersist()) {
    // Neither readable nor movable: nothing in it can be trusted or saved.
    logError(QStringLiteral("Falha ao obter o armazenamento de preferências: arquivo ilegível ") +
                 prefs->filePath(),
             QStringLiteral("auth_init_critical"));
    co_return;
  }
  // The user and printer steps catch their own exceptions, so a damaged user record does not keep
  // the printers or the version from being restored.
  restoreUser(*prefs);
  restorePrinters(*prefs);
  restoreVersion();
  qCInfo(lcAuth).noquote() << "[AuthProvider] Sessão restaurada; conectado:" << isSignedIn_;
  co_return;
}

// Narrows the stored text step by step: present, JSON-like, parseable, an object, accepted by
// User::fromMap. Failing any step after the first is logged and removes the record; an absent or
// empty text is the normal signed-out start and passes silently. user_ is assigned directly, so a
// good record is not written back.
void AuthProvider::restoreUser(PreferencesStore& prefs) {
  try {
    const QString text = prefs.getString(QStringLiteral("user")).value_or(QString());
    if (text.isEmpty()) return;
    if (!looksLikeJson(text)) {
      logError(QStringLiteral("Dados do usuário com formato inválido (não começa com { ou [). "
                              "Limpando.\nPrimeiros caracteres: ") +
                   text.left(50),
               QStringLiteral("auth_init_corrupted_data"));
      forgetUnreadableUser(prefs);
      return;
    }
    std::string parseError;
    const std::optional<Json> parsed = parseJson(text.toUtf8(), &parseError);
    if (!parsed) {
      // At most the first 100 characters: the record holds personal data.
      logError(QStringLiteral("FormatException ao decodificar JSON do usuário.\nErro: ") +
                   QString::fromStdString(parseError) + QStringLiteral("\nMensagem: ") +
                   QString::fromStdString(parseError) + QStringLiteral("\nSource: ") +
                   text.left(100) + QStringLiteral("\nOffset: ") +
                   QString::number(characterOffset(text)) +
                   QStringLiteral("\nPrimeiros 100 caracteres: ") + text.left(100),
               QStringLiteral("auth_init_format_error"));
      forgetUnreadableUser(prefs);
      return;
    }
    if (!parsed->is_object()) {
      logError(QStringLiteral("Erro ao criar objeto User a partir do JSON.\nErro: "
                              "o conteúdo não é um mapa"),
               QStringLiteral("auth_init_user_parse"));
      // Here only the user record is removed. The tokens stay, unlike in the two cases above where
      // the text itself could not be read.
      prefs.remove(QStringLiteral("user"));
      return;
    }
    try {
      // If fromMap throws, the assignment does not happen and user_ keeps its earlier value.
      user_ = User::fromMap(*parsed);
    } catch (const std::exception& error) {
      logError(QStringLiteral("Erro ao criar objeto User a partir do JSON.\nErro: ") +
                   QString::fromUtf8(error.what()),
               QStringLiteral("auth_init_user_parse"));
      prefs.remove(QStringLiteral("user"));
      return;
    }
    // A readable record is not enough to be signed in: one with id 0 is loaded but leaves the flag
    // false.
    isSignedIn_ = user_.id > 0;
    notifyListeners();
  } catch (const std::exception& error) {
    // Reached by failures outside the parsing steps, such as an exception while reading the store.
    // Nothing is removed, so the record can be tried again at the next start.
    logError(QStringLiteral("Erro não esperado ao carregar dados do usuário: ") +
                 QString::fromUtf8(error.what()),
             QStringLiteral("auth_init_user_unexpected"));
  }
}

// Follows the same steps as the user, but a bad list costs only its own key: the user and the
// tokens are not touched.
void AuthProvider::restorePrinters(PreferencesStore& prefs) {
  try {
    const QString text = prefs.getString(QStringLiteral("printersIos")).value_or(QString());
    if (text.isEmpty()) return;
    if (!looksLikeJson(text)) {
      logError(QStringLiteral("Dados de impressoras com formato inválido. Limpando.\n"
                              "Primeiros caracteres: ") +
                   text.left(50),
               QStringLiteral("auth_init_corrupted_data"));
      prefs.remove(QStringLiteral("printersIos"));
      return;
    }
    std::string parseError;
    const std::optional<Json> parsed = parseJson(text.toUtf8(), &parseError);
    if (!parsed) {
      logError(QStringLiteral("FormatException ao decodificar JSON das impressoras.\nErro: ") +
                   QString::fromStdString(parseError) + QStringLiteral("\nMensagem: ") +
                   QString::fromStdString(parseError),
               QStringLiteral("auth_init_format_error"));
      prefs.remove(QStringLiteral("printersIos"));
      return;
    }
    if (!parsed->is_array()) return;  // not a list: left as it is, and ignored
    try {
      // Collected in a local list first, so an exception from one element leaves printersIos_
      // unchanged; the stored list is then removed as a whole. Elements that are not objects are
      // merely skipped: a list of one object, 5 and null gives one printer.
      QList<Printer> printers;
      for (const Json& element : parsed->get_array()) {
        if (element.is_object()) printers.append(Printer::fromMap(element));
      }
      // Through the setter, which writes the list back: elements that were
      // not printers are gone from the stored list too.
      setPrintersIos(std::move(printers));
    } catch (const std::exception& error) {
      logError(QStringLiteral("Erro ao processar impressoras: ") + QString::fromUtf8(error.what()),
               QStringLiteral("auth_init_printers_parse"));
      prefs.remove(QStringLiteral("printersIos"));
    }
  } catch (const std::exception& error) {
    logError(QStringLiteral("Erro não esperado ao carregar impressoras: ") +
                 QString::fromUtf8(error.what()),
             QStringLiteral("auth_init_printers_unexpected"));
  }
}

void AuthProvider::restoreVersion() {
  const QString version = buildVersion();
  if (version.isEmpty()) {
    logError(QStringLiteral("Erro ao obter versão do app: versão vazia"),
             QStringLiteral("auth_init_version"));
    // An empty version is replaced by a placeholder, so the REST client still receives a version
    // value.
    setAppVersion(QStringLiteral("0.0.0"));
    return;
  }
  setAppVersion(version);
}

QCoro::Task<void> AuthProvider::clearAllDataAndRestart() {
  try {
    // On its own first: a store that cannot write the cleared file still
    // drops the offline orders of this company.
    const qint64 stored = OpenedOrdersWidgetProvider::companyIdIn(store());
    // The id found in the store wins over the one in memory: stored 7 with session 9 clears
    // company 7, and stored 0 clears 9.
    removeOpenOrdersCache(stored != 0 ? stored : sessionCompanyId());
    store().clear();
    // Comes after clear() because setUser writes the user key; the other way round, that record
    // would be erased again.
    setUser(User{});
    api_.initialize();
  } catch (const std::exception& error) {
    logError(QStringLiteral("Erro ao limpar todos os dados: ") + QString::fromUtf8(error.what()),
             QStringLiteral("clear_all_data"));
  }
  co_return;
}

QString AuthProvider::appDataFolder() const {
  if (!appDataFolder_.isEmpty()) return appDataFolder_;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool AuthProvider::isOwnAppDataFolder(const QString& folder) {
  if (folder.trimmed().isEmpty()) return false;
  const QFileInfo info(folder);
  if (info.isSymLink()) return false;
  // Made absolute and cleaned before comparing, so a relative path or one with ".." is judged by
  // the place it names: a path ending in the application segment followed by "/.." is judged as
  // its parent.
  const QString clean = QDir::cleanPath(info.absoluteFilePath());
  if (clean == QDir::rootPath() || clean == QDir::cleanPath(QDir::homePath())) return false;
  const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
  // Demands at least one folder above the two named segments, so that pair directly under the root
  // has 2 parts and is refused. It also keeps the size() - 2 index below in range.
  if (parts.size() < 3) return false;
  return parts.at(parts.size() - 2) == QLatin1String("Zunaro") &&
         parts.last() == QLatin1String("zunaro_desktop");
}

// Empties the folder but leaves the folder itself in place. False means it was refused or
// unreadable; a folder that does not exist counts as done.
bool AuthProvider::wipeAppDataDirectory() {
  const QString folder = appDataFolder();
  if (!isOwnAppDataFolder(folder)) {
    logError(QStringLiteral("Falha ao apagar diretório AppData: pasta recusada: ") + folder,
             QStringLiteral("wipe_appdata_failed"));
    return false;
  }
  const QDir dir(folder);
  if (!dir.exists()) return true;
  // Hidden and system entries are not listed unless asked for and would survive the wipe.
  // NoDotAndDotDot is essential: with ".." in the list, the loop would delete the parent folder
  // recursively.
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  // An unreadable folder gives an empty list, just like an empty one. Without this test the loop
  // would have nothing to do and the wipe would report success.
  if (!QFileInfo(folder).isReadable()) {
    logError(QStringLiteral("Falha ao apagar diretório AppData: pasta ilegível: ") + folder,
             QStringLiteral("wipe_appdata_failed"));
    return false;
  }
  for (const QFileInfo& entry : entries) {
    bool removed = false;
    // A link is removed itself, never what it points to.
    if (entry.isDir() && !entry.isSymLink()) {
      removed = QDir(entry.absoluteFilePath()).removeRecursively();
    } else {
      removed = QFile::remove(entry.absoluteFilePath());
    }
    // An entry that cannot be removed is logged and the loop goes on with the rest; it does not
    // change the returned true.
    if (!removed) {
      qCWarning(lcAuth).noquote() << "[AuthProvider] Não foi possível apagar"
                                  << entry.absoluteFilePath();
    }
  }
  return true;
}

}  // namespace zunaro
