/*
 * Rebuilds the user and the printer list from text kept in the preferences store, and supplies the
 * build's version text. storeUsable judges the store as a whole, while the two readers each pass
 * their entry through the same stages: empty, first character, JSON parse, top-level type, model
 * building. A failing stage ends in an empty optional, so the caller cannot tell a missing entry
 * from a damaged one; the log tags can. How much is removed from the store depends on the stage
 * that failed.
 */
#include "provider/session_restore.h"

#include <exception>
#include <string>

#include "singleton/preferences_store.h"
#include "utils/build_version.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace zunaro {
namespace session_restore {
namespace {

// Where the stored text stops being JSON, in characters as the log shows them.
qsizetype characterOffset(const QString& text) {
  // The parser counts UTF-8 bytes while QString counts UTF-16 units, so the bytes before the error
  // are decoded again and measured. In {"é"x the x is at byte 5, since é takes two bytes, and the
  // result is 4.
  const QByteArray bytes = text.toUtf8();
  const std::size_t at = jsonErrorOffset(std::string_view(bytes.constData(), bytes.size()));
  return QString::fromUtf8(bytes.left(static_cast<qsizetype>(at))).size();
}

// A user record that cannot be read leaves its tokens useless too.
void forgetUnreadableUser(PreferencesStore& prefs) {
  prefs.removeKeys({QStringLiteral("user"), QStringLiteral("jwt"), QStringLiteral("refresh")});
}

// Looks at the first non-blank character only, so {abc passes and is left to the parser. This lets
// the log tell text that was never JSON from JSON that broke.
bool looksLikeJson(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.startsWith(u'{') || trimmed.startsWith(u'[');
}

}  // namespace

bool storeUsable(PreferencesStore& prefs, ErrorLogger& logger) {
  // The store recovers from an unreadable file itself: it keeps the file
  // aside and opens empty. Say so in the session's own terms.
  if (const QString aside = prefs.keptAsidePath(); !aside.isEmpty()) {
    // A file kept aside is only reported; whether the store is usable is decided by canPersist
    // below.
    logger.log(QStringLiteral("Armazenamento de preferências corrompido; tentando recuperar. "
                              "Arquivo danificado guardado em ") +
                   aside,
               QStringLiteral("auth_init_storage_recovery"));
  }
  if (!prefs.canPersist()) {
    // Neither readable nor movable: nothing in it can be trusted or saved.
    logger.log(QStringLiteral("Falha ao obter o armazenamento de preferências: arquivo ilegível ") +
                   prefs.filePath(),
               QStringLiteral("auth_init_critical"));
    return false;
  }
  return true;
}

std::optional<User> readUser(PreferencesStore& prefs, ErrorLogger& logger) {
  try {
    const QString text = prefs.getString(QStringLiteral("user")).value_or(QString());
    // A missing key and a stored empty text are treated alike: no user, no log entry, nothing
    // removed.
    if (text.isEmpty()) return std::nullopt;
    if (!looksLikeJson(text)) {
      logger.log(QStringLiteral("Dados do usuário com formato inválido (não começa com { ou [). "
                                "Limpando.\nPrimeiros caracteres: ") +
                     text.left(50),
                 QStringLiteral("auth_init_corrupted_data"));
      forgetUnreadableUser(prefs);
      return std::nullopt;
    }
    std::string parseError;
    const std::optional<Json> parsed = parseJson(text.toUtf8(), &parseError);
    if (!parsed) {
      // At most the first 100 characters: the record holds personal data.
      logger.log(QStringLiteral("FormatException ao decodificar JSON do usuário.\nErro: ") +
                     QString::fromStdString(parseError) + QStringLiteral("\nMensagem: ") +
                     QString::fromStdString(parseError) + QStringLiteral("\nSource: ") +
                     text.left(100) + QStringLiteral("\nOffset: ") +
                     QString::number(characterOffset(text)) +
                     QStringLiteral("\nPrimeiros 100 caracteres: ") + text.left(100),
                 QStringLiteral("auth_init_format_error"));
      forgetUnreadableUser(prefs);
      return std::nullopt;
    }
    // An array such as [1] passes both looksLikeJson and the parser, so the type must be checked
    // before User::fromMap.
    if (!parsed->is_object()) {
      logger.log(QStringLiteral("Erro ao criar objeto User a partir do JSON.\nErro: "
                                "o conteúdo não é um mapa"),
                 QStringLiteral("auth_init_user_parse"));
      // The JSON itself was sound, so only the user entry goes; jwt and refresh stay, unlike in
      // the two branches above.
      prefs.remove(QStringLiteral("user"));
      return std::nullopt;
    }
    // This inner try separates a record the model rejects, which is removed, from other
    // exceptions, which the outer catch only logs.
    try {
      return User::fromMap(*parsed);
    } catch (const std::exception& error) {
      logger.log(QStringLiteral("Erro ao criar objeto User a partir do JSON.\nErro: ") +
                     QString::fromUtf8(error.what()),
                 QStringLiteral("auth_init_user_parse"));
      prefs.remove(QStringLiteral("user"));
      return std::nullopt;
    }
  } catch (const std::exception& error) {
    // The store is left as it is here, because the exception does not show that the stored record
    // is bad.
    logger.log(QStringLiteral("Erro não esperado ao carregar dados do usuário: ") +
                   QString::fromUtf8(error.what()),
               QStringLiteral("auth_init_user_unexpected"));
  }
  return std::nullopt;
}

std::optional<QList<Printer>> readPrinters(PreferencesStore& prefs, ErrorLogger& logger) {
  try {
    const QString text = prefs.getString(QStringLiteral("printersIos")).value_or(QString());
    if (text.isEmpty()) return std::nullopt;
    if (!looksLikeJson(text)) {
      logger.log(QStringLiteral("Dados de impressoras com formato inválido. Limpando.\n"
                                "Primeiros caracteres: ") +
                     text.left(50),
                 QStringLiteral("auth_init_corrupted_data"));
      // Only the printer entry is dropped; the user and the tokens do not depend on it.
      prefs.remove(QStringLiteral("printersIos"));
      return std::nullopt;
    }
    std::string parseError;
    const std::optional<Json> parsed = parseJson(text.toUtf8(), &parseError);
    if (!parsed) {
      logger.log(QStringLiteral("FormatException ao decodificar JSON das impressoras.\nErro: ") +
                     QString::fromStdString(parseError) + QStringLiteral("\nMensagem: ") +
                     QString::fromStdString(parseError),
                 QStringLiteral("auth_init_format_error"));
      prefs.remove(QStringLiteral("printersIos"));
      return std::nullopt;
    }
    if (!parsed->is_array()) return std::nullopt;  // not a list: left as it is, and ignored
    try {
      QList<Printer> printers;
      for (const Json& element : parsed->get_array()) {
        // Elements that are not objects are skipped without a log entry, so an object followed by
        // 5 yields one printer. An exception from Printer::fromMap, by contrast, gives up the
        // whole list.
        if (element.is_object()) printers.append(Printer::fromMap(element));
      }
      // A stored empty array answers an optional holding an empty list, which differs from the
      // nullopt given when nothing could be read.
      return printers;
    } catch (const std::exception& error) {
      logger.log(
          QStringLiteral("Erro ao processar impressoras: ") + QString::fromUtf8(error.what()),
          QStringLiteral("auth_init_printers_parse"));
      // After the removal control falls through to the nullopt at the end; printers read before
      // the exception are discarded.
      prefs.remove(QStringLiteral("printersIos"));
    }
  } catch (const std::exception& error) {
    logger.log(QStringLiteral("Erro não esperado ao carregar impressoras: ") +
                   QString::fromUtf8(error.what()),
               QStringLiteral("auth_init_printers_unexpected"));
  }
  return std::nullopt;
}

QString readVersion(ErrorLogger& logger) {
  const QString version = buildVersion();
  if (!version.isEmpty()) return version;
  logger.log(QStringLiteral("Erro ao obter versão do app: versão vazia"),
             QStringLiteral("auth_init_version"));
  // The fallback keeps the answer from ever being empty, so callers need no check of their own.
  return QStringLiteral("0.0.0");
}

}  // namespace session_restore
}  // namespace zunaro
