#include "standin_company.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include "standin_auth.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {
namespace {

const QString kStandinCompany = QStringLiteral("company");
const QString kStandinCompanies = QStringLiteral("companies");

// What a partial update may change: everything but the keys the server owns.
const QSet<QString>& companyOwnKeys() {
  static const QSet<QString> keys = {QStringLiteral("id"),         QStringLiteral("users_id"),
                                     QStringLiteral("created_at"), QStringLiteral("updated_at"),
                                     QStringLiteral("deleted_at"), QStringLiteral("slug")};
  return keys;
}

}  // namespace

QJsonObject companyOf(const StandinStore& store, qint64 id) {
  if (id <= 0) return {};
  const QJsonObject demo = store.value(kStandinCompany).toObject();
  if (demo.value(QStringLiteral("id")).toInteger() == id) return demo;
  return store.row(kStandinCompanies, id);
}

bool storeCompany(StandinStore& store, const QJsonObject& company) {
  const qint64 id = company.value(QStringLiteral("id")).toInteger();
  if (store.value(kStandinCompany).toObject().value(QStringLiteral("id")).toInteger() == id) {
    store.set(kStandinCompany, company);
    return true;
  }
  return store.replaceRow(kStandinCompanies, company);
}

void addCompanyRoutes(StandinServer& server) {
  server.route(
      "POST", QStringLiteral("companies/update"), [&server](const StandinRequest& request) {
        auto* sessions = server.findChild<StandinSessions*>();
        const qint64 userId = sessions ? sessions->userFor(request) : 0;
        if (userId == 0) return StandinReply::error(401, QStringLiteral("Unauthenticated."));
        const QJsonObject user = server.store().row(QStringLiteral("users"), userId);
        QJsonObject company =
            companyOf(server.store(), user.value(QStringLiteral("company_id")).toInteger());
        if (company.isEmpty()) {
          return StandinReply::error(404, QStringLiteral("Empresa não encontrada"));
        }
        const QList<StandinFormPart> parts = request.formParts();
        if (parts.isEmpty()) {
          return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                          {QStringLiteral("Envie os dados como formulário")});
        }
        static const QRegularExpression countryCode(QStringLiteral("^[A-Z]{2}$"));
        for (const StandinFormPart& part : parts) {
          const QString key = QString::fromUtf8(part.name);
          if (part.isFile || companyOwnKeys().contains(key)) continue;
          const QString value = QString::fromUtf8(part.value);
          if (key == QLatin1String("country") && !countryCode.match(value).hasMatch()) {
            return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                            {QStringLiteral("O país informado é inválido")});
          }
          company.insert(key, value);
        }
        company.insert(QStringLiteral("updated_at"),
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        storeCompany(server.store(), company);
        return StandinReply::envelope(company, 200, QStringLiteral("Empresa atualizada"));
      });

  server.route(
      "POST", QStringLiteral("_test/maintenance"), [&server](const StandinRequest& request) {
        if (!request.field(QStringLiteral("on")).toBool()) {
          server.clearFault(QStringLiteral("*"));
          return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Manutenção desligada"));
        }
        const QString message = request.field(QStringLiteral("message")).toString();
        server.setFault(
            QStringLiteral("*"),
            maintenanceFault(request.field(QStringLiteral("notice")).toObject(),
                             message.isEmpty() ? QStringLiteral("Em manutenção") : message));
        return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Manutenção ligada"));
      });
}

}  // namespace standin
