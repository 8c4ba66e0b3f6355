/*
 * Serves the routes that read, connect and disconnect a company's payment gateway account, and the
 * one that saves its configuration. The gateway state is a single store value per company,
 * replaced whole on each write. The configuration sits inside the company object, so a save reads
 * the company, merges the body into a copy and writes the company back. The handlers take the
 * company from the caller and not from the request body.
 */
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include "standin_company.h"
#include "standin_order_input.h"
#include "standin_orders.h"
#include "standin_server.h"

// The company's online payment gateway account (payment-gateway) and its
// settings (PUT configurations/).
//
// A gateway key starting with "valid" verifies; any other is refused and
// leaves the account configured but inactive. Keys are never stored or sent
// back.
namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Company 7 has its state under "payment_gateway_7". The three gateway routes must build the key
// here to meet on the same value.
QString gatewayKey(qint64 companyId) {
  return u"payment_gateway_"_s + QString::number(companyId);
}

// Carries the same five keys as a connected account, with nulls for what is unknown, so the client
// reads one shape in both cases.
QJsonObject emptyGateway() {
  return QJsonObject{{u"configured"_s, false},
                     {u"is_active"_s, false},
                     {u"provider"_s, QJsonValue::Null},
                     {u"wallet_id"_s, QJsonValue::Null},
                     {u"verified_at"_s, QJsonValue::Null}};
}

// Configuration keys the client may not set.
const QSet<QString>& configurationOwnKeys() {
  static const QSet<QString> keys = {u"id"_s,         u"company_id"_s, u"users_id"_s,
                                     u"created_at"_s, u"updated_at"_s, u"deleted_at"_s,
                                     u"printers"_s};
  return keys;
}

// The longest Pix key a payment code can carry, in UTF-8 bytes.
constexpr qsizetype kPixKeyMaxBytes = 77;

// The comparison is exact, and a user without a type counts as no admin.
bool isCompanyAdmin(const QJsonObject& user) {
  const QString type = user.value("type"_L1).toString();
  return type == u"owner" || type == u"admin" || type == u"admin_app";
}

}  // namespace

void StandinOrders::addSettingsRoutes() {
  onCall("GET", u"payment-gateway"_s, {}, [this](const StandinRequest&, const Caller& caller) {
    // A company that never connected has no object stored and gets the empty state, the same
    // answer as after a disconnect.
    const QJsonValue stored = server_.store().value(gatewayKey(caller.companyId));
    return StandinReply::envelope(stored.isObject() ? stored.toObject() : emptyGateway());
  });

  onCall("POST", u"payment-gateway"_s, u"manage_registrations"_s,
         [this](const StandinRequest& request, const Caller& caller) {
           // The checks run in order and the first failure is answered. Nothing is stored before
           // they have passed, so a malformed request leaves an existing account as it was.
           if (!request.json().isObject()) return orderInputRefusal(u"Envie os dados como JSON"_s);
           const QJsonObject body = request.json().toObject();
           const QString provider = body.value("provider"_L1).toString();
           if (provider != u"asaas" && provider != u"woovi") {
             return orderInputRefusal(u"Provedor inválido"_s);
           }
           const QString key = body.value("api_key"_L1).toString().trimmed();
           if (key.isEmpty()) return orderInputRefusal(u"Informe a chave de API"_s);
           // Only "asaas" needs a wallet. For "woovi" a wallet_id in the body is ignored and null
           // is stored.
           QString wallet;
           if (provider == u"asaas") {
             wallet = body.value("wallet_id"_L1).toString().trimmed();
             if (wallet.isEmpty()) return orderInputRefusal(u"Informe o wallet id"_s);
           }
           // Starts as the refused state; the two fields that differ are replaced once the key is
           // accepted.
           QJsonObject state{{u"configured"_s, true},
                             {u"is_active"_s, false},
                             {u"provider"_s, provider},
                             {u"wallet_id"_s, wallet.isEmpty() ? QJsonValue() : wallet},
                             {u"verified_at"_s, QJsonValue::Null}};
           // A refused key still overwrites the stored account, so one that was active becomes
           // inactive. The test is case-sensitive and runs on the trimmed key: " valid-1" passes,
           // "Valid-1" does not.
           if (!key.startsWith(u"valid"_s)) {
             server_.store().set(gatewayKey(caller.companyId), state);
             return StandinReply::error(422, u"Credenciais inválidas no provedor"_s, state);
           }
           state.insert(u"is_active"_s, true);
           state.insert(u"verified_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
           server_.store().set(gatewayKey(caller.companyId), state);
           return StandinReply::envelope(state, 200, u"Conta conectada com sucesso"_s);
         });

  onCall("DELETE", u"payment-gateway"_s, u"manage_registrations"_s,
         [this](const StandinRequest&, const Caller& caller) {
           // Writes the empty state whether or not an account was connected, so repeating the call
           // gives the same result.
           server_.store().set(gatewayKey(caller.companyId), emptyGateway());
           return StandinReply::envelope(QJsonValue::Null, 200, u"Conta desconectada"_s);
         });

  // The whole configuration comes back on every save; printers have their
  // own endpoints, so the list sent along is ignored.
  onCall("PUT", u"configurations/"_s, {},
         [this](const StandinRequest& request, const Caller& caller) {
           // No permission name is passed when this route is registered; the user's type is tested
           // here instead.
           if (!isCompanyAdmin(caller.user)) return StandinReply::error(403, u"Sem permissão"_s);
           if (!request.json().isObject())
             return orderInputRefusal(u"Envie a configuração como JSON"_s);
           QJsonObject company = companyOf(server_.store(), caller.companyId);
           if (company.isEmpty()) return StandinReply::error(404, u"Empresa não encontrada"_s);
           const QJsonObject body = request.json().toObject();
           const QJsonValue pixKey = body.value("pix_key"_L1);
           // Absent, null and text go through; a number, for example, is refused. Null reads as
           // empty text in the length check below and is then stored as null by the merge.
           if (!pixKey.isUndefined() && !pixKey.isNull() && !pixKey.isString()) {
             return orderInputRefusal(u"Chave Pix inválida"_s);
           }
           // Counts bytes, not characters: 40 times "ç" is 80 bytes and is refused.
           if (pixKey.toString().trimmed().toUtf8().size() > kPixKeyMaxBytes) {
             return orderInputRefusal(u"A chave Pix é longa demais"_s);
           }
           QJsonObject configuration = company.value("configuration"_L1).toObject();
           // Keys that are not sent keep their stored value. The merge is one level deep, so a
           // nested object in the body replaces the stored one whole.
           for (auto it = body.begin(); it != body.end(); ++it) {
             if (!configurationOwnKeys().contains(it.key()))
               configuration.insert(it.key(), it.value());
           }
           // Has to follow the loop, which has just copied the key in untrimmed.
           if (pixKey.isString()) configuration.insert(u"pix_key"_s, pixKey.toString().trimmed());
           configuration.insert(u"company_id"_s, caller.companyId);
           configuration.insert(u"updated_at"_s,
                                QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
           // QJsonObject has value semantics: the changed configuration must be put back into the
           // company, and the company into the store, or the save is lost.
           company.insert(u"configuration"_s, configuration);
           storeCompany(server_.store(), company);
           return StandinReply::envelope(configuration, 200, u"Configurações salvas"_s);
         });
}

}  // namespace standin
