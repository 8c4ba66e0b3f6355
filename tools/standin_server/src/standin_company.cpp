/*
 * Answers the company requests of the server: registration, partial update, opening intervals,
 * logo pictures and a switch for the maintenance reply. A company is kept either as the single
 * demo object or as a row of a table, and companyOf and storeCompany hide which one from the
 * handlers. The handlers that change an existing company start with companyWriterOf, which settles
 * session, role and company in that order, then edit a copy and hand it to storeCompany. Checks
 * come before store writes, so a refused request leaves the store as it was. Logo bytes are kept
 * apart from the company, which holds only their URLs.
 */
#include "standin_company.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

#include "standin_auth.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {
namespace {

// The first key holds one object, the second a table of rows; code that needs a company by id goes
// through companyOf instead of reading either directly.
const QString kStandinCompany = QStringLiteral("company");
const QString kStandinCompanies = QStringLiteral("companies");

// What a partial update may change: everything but the keys the server owns.
const QSet<QString>& companyOwnKeys() {
  // Built once, on the first call. Form parts with these names are skipped without an error, so a
  // form cannot move a company to another id or owner.
  static const QSet<QString> keys = {QStringLiteral("id"),         QStringLiteral("users_id"),
                                     QStringLiteral("created_at"), QStringLiteral("updated_at"),
                                     QStringLiteral("deleted_at"), QStringLiteral("slug")};
  return keys;
}

const QString kStandinCompanyLogos = QStringLiteral("company_logos");

// UTC with milliseconds, so the text ends in "Z" and does not depend on the machine's time zone.
QString standinCompanyNow() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// POST companies/: the signed-in user's first company, linked to the user.
StandinReply registerCompany(StandinServer& server, const StandinRequest& request) {
  auto* sessions = server.findChild<StandinSessions*>();
  // A user id of 0 stands for "nobody signed in", and a server without a StandinSessions child is
  // treated the same way.
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return StandinReply::error(401, QStringLiteral("Unauthenticated."));
  // This is a copy of the user's row; the link made further down reaches the store only through
  // replaceRow.
  QJsonObject user = server.store().row(QStringLiteral("users"), userId);
  QStringList errors;
  // A missing or null company_id reads as 0 and counts as having no company. The error is
  // collected, not returned, so that one reply can name this and the form's problems together.
  if (user.value(QStringLiteral("company_id")).toInteger() > 0) {
    errors << QStringLiteral("O usuário já possui uma empresa cadastrada");
  }
  QJsonObject fields;
  QByteArray logo;
  // Text parts become strings in `fields`, where a repeated name keeps its last value. Of the file
  // parts only "logo" is used.
  for (const StandinFormPart& part : request.formParts()) {
    const QString key = QString::fromUtf8(part.name);
    if (part.isFile) {
      if (key == QLatin1String("logo")) logo = part.value;
      continue;
    }
    if (!companyOwnKeys().contains(key)) fields.insert(key, QString::fromUtf8(part.value));
  }
  // The length is taken after trimming, so " A " counts as one character and is refused; a missing
  // name reads as empty and fails here too.
  if (fields.value(QStringLiteral("name")).toString().trimmed().size() < 2) {
    errors << QStringLiteral("O nome da empresa é obrigatório");
  }
  // The picture is decoded only to see whether it can be; the bytes that get stored are the ones
  // sent. No logo at all is fine.
  if (!logo.isEmpty() && QImage::fromData(logo).isNull()) {
    errors << QStringLiteral("O logo enviado não é uma imagem");
  }
  // The last exit before anything is written: below this point the registration goes through.
  if (!errors.isEmpty()) return StandinReply::validation(QStringLiteral("Dados inválidos"), errors);

  const qint64 id = server.store().nextId(kStandinCompanies);
  // Writes out the full set of keys, with null or empty values for what is not known yet, so
  // readers find the same shape in each newly registered company. The slug comes from the id: id 7
  // gives "empresa-7".
  QJsonObject company{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), fields.value(QStringLiteral("name")).toString().trimmed()},
      {QStringLiteral("slug"), QStringLiteral("empresa-%1").arg(id)},
      {QStringLiteral("logo"), QJsonValue()},
      {QStringLiteral("logo_thumb"), QJsonValue()},
      {QStringLiteral("document"), QString()},
      {QStringLiteral("phone"), QJsonValue()},
      {QStringLiteral("primary_color"), QStringLiteral("FF1e487b")},
      {QStringLiteral("secondary_color"), QStringLiteral("FF000000")},
      {QStringLiteral("tertiary_color"), QStringLiteral("FFd9a21b")},
      {QStringLiteral("outline_color"), QStringLiteral("FF00c19d")},
      {QStringLiteral("users_id"), userId},
      {QStringLiteral("created_at"), standinCompanyNow()},
      {QStringLiteral("updated_at"), standinCompanyNow()},
      {QStringLiteral("deleted_at"), QJsonValue()},
      {QStringLiteral("cep"), QString()},
      {QStringLiteral("street"), QString()},
      {QStringLiteral("number"), QString()},
      {QStringLiteral("neighborhood"), QString()},
      {QStringLiteral("city"), QString()},
      {QStringLiteral("uf"), QString()},
      {QStringLiteral("country"), QString()},
      {QStringLiteral("latitude"), QJsonValue()},
      {QStringLiteral("longitude"), QJsonValue()},
      {QStringLiteral("coordinates_source"), QJsonValue()},
      {QStringLiteral("coordinates_defined_at"), QJsonValue()},
      {QStringLiteral("hours"), QJsonArray()},
      {QStringLiteral("has_payment_method"), false},
      {QStringLiteral("delivery_message"), QString()},
      {QStringLiteral("timezone"), QStringLiteral("-3:00:00.000000")},
  };
  // Only these text parts are taken over from the form; others, such as a city, are ignored at
  // registration and can be set by an update. The name is not in the list because its trimmed form
  // is already in place.
  for (const QString& key :
       {QStringLiteral("document"), QStringLiteral("phone"), QStringLiteral("country"),
        QStringLiteral("primary_color"), QStringLiteral("secondary_color"),
        QStringLiteral("tertiary_color"), QStringLiteral("outline_color")}) {
    if (fields.contains(key)) company.insert(key, fields.value(key));
  }
  // JSON has no type for raw bytes, so the logo is stored as base64 text. Its key is the decimal
  // id, which companyLogo must get back from the file name: company 7 is served as 7.jpg and
  // 7_thumb.jpg.
  if (!logo.isEmpty()) {
    QJsonObject logos = server.store().value(kStandinCompanyLogos).toObject();
    logos.insert(QString::number(id), QString::fromLatin1(logo.toBase64()));
    server.store().set(kStandinCompanyLogos, logos);
    const QString base = server.origin() + QStringLiteral("/images/companies/%1").arg(id);
    company.insert(QStringLiteral("logo"), base + QStringLiteral(".jpg"));
    company.insert(QStringLiteral("logo_thumb"), base + QStringLiteral("_thumb.jpg"));
  }
  // Both writes belong together: companyWriterOf finds the company only through the user's
  // company_id, so a row without this link could not be updated by its owner.
  server.store().insertRow(kStandinCompanies, company);
  user.insert(QStringLiteral("company_id"), id);
  server.store().replaceRow(QStringLiteral("users"), user);
  // The switch for a client that must cope with a success without the company.
  if (server.store().value(QStringLiteral("companies_reply_without_data")).toBool()) {
    return StandinReply::envelope(QJsonValue(), 201, QStringLiteral("Empresa cadastrada"));
  }
  return StandinReply::envelope(company, 201, QStringLiteral("Empresa cadastrada"));
}

// The uploaded logo, as sent, under its company's id (the thumbnail too).
StandinReply companyLogo(StandinServer& server, const QString& name) {
  // Turns the file name into the key of the logo map: "7_thumb.jpg" loses ".jpg", then "_thumb",
  // and leaves "7". The extension has to go first, or the "_thumb" ending would not be seen.
  QString stem = name;
  if (!stem.endsWith(QLatin1String(".jpg")))
    return StandinReply::error(404, QStringLiteral("not found"));
  stem.chop(4);
  if (stem.endsWith(QLatin1String("_thumb"))) stem.chop(6);
  // An id without a logo, or a store without the map, reads as an empty string. A stored logo is
  // never empty, since empty uploads are not saved, so empty can mean "not found".
  const QString stored =
      server.store().value(kStandinCompanyLogos).toObject().value(stem).toString();
  if (stored.isEmpty()) return StandinReply::error(404, QStringLiteral("not found"));
  return StandinReply::raw(200, QByteArray::fromBase64(stored.toLatin1()), "image/jpeg");
}

// The caller's user and company for the company's own writes: 401 without a
// session, 403 for a waiter, 404 without a company.
struct CompanyWriter {
  // On a 401 both objects are empty; on a 403 or 404 the user is filled in but the company is
  // empty.
  QJsonObject user;
  QJsonObject company;
  // Callers must test this first and return it as it is; only without a refusal is `company`
  // usable.
  std::optional<StandinReply> refusal;
};

// The first check that fails decides the reply, so a waiter without a company gets 403, not 404.
CompanyWriter companyWriterOf(StandinServer& server, const StandinRequest& request) {
  CompanyWriter writer;
  auto* sessions = server.findChild<StandinSessions*>();
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) {
    writer.refusal = StandinReply::error(401, QStringLiteral("Unauthenticated."));
    return writer;
  }
  writer.user = server.store().row(QStringLiteral("users"), userId);
  const QString type = writer.user.value(QStringLiteral("type")).toString();
  // A list of the types that may write, not of those that may not: a user whose type is missing or
  // unknown is refused as well.
  if (type != QLatin1String("owner") && type != QLatin1String("admin") &&
      type != QLatin1String("admin_app")) {
    writer.refusal = StandinReply::error(403, QStringLiteral("Sem permissão"));
    return writer;
  }
  // A missing company_id reads as 0, for which companyOf answers an empty object, so users without
  // a company and users with a dangling id both end in the 404.
  writer.company =
      companyOf(server.store(), writer.user.value(QStringLiteral("company_id")).toInteger());
  if (writer.company.isEmpty()) {
    writer.refusal = StandinReply::error(404, QStringLiteral("Empresa não encontrada"));
  }
  return writer;
}

// A coordinate sent as a form field: a decimal number in range, else none.
std::optional<double> standinCoordinate(const QString& text, double limit) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value) || std::abs(value) > limit) return std::nullopt;
  return value;
}

// POST companies/update/: a partial update of the caller's company from a
// multipart form. Coordinates are kept as numbers with where and when they
// were set; a logo part is kept and served back like the registration's.
StandinReply updateCompany(StandinServer& server, const StandinRequest& request) {
  CompanyWriter writer = companyWriterOf(server, request);
  if (writer.refusal) return *writer.refusal;
  // A working copy: the returns inside the loop can leave half of the parts applied here without
  // touching the store.
  QJsonObject company = writer.company;
  const QList<StandinFormPart> parts = request.formParts();
  // Without this check an empty form would count as a success that changes nothing but updated_at.
  if (parts.isEmpty()) {
    return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                    {QStringLiteral("Envie os dados como formulário")});
  }
  // Exactly two capital letters: "BR" passes, "br" and "BRA" do not.
  static const QRegularExpression countryCode(QStringLiteral("^[A-Z]{2}$"));
  QByteArray logo;
  // Remembers that at least one coordinate came with this form; one of the two is enough to renew
  // their source and time below.
  bool coordinates = false;
  for (const StandinFormPart& part : parts) {
    const QString key = QString::fromUtf8(part.name);
    if (part.isFile) {
      if (key == QLatin1String("logo")) logo = part.value;
      continue;
    }
    if (companyOwnKeys().contains(key)) continue;
    const QString value = QString::fromUtf8(part.value);
    // Unlike registration, which collects its errors, an update stops at the first bad part and
    // names only that one.
    if (key == QLatin1String("country") && !countryCode.match(value).hasMatch()) {
      return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                      {QStringLiteral("O país informado é inválido")});
    }
    // Coordinates are the only parts stored as numbers; text that is no number in range refuses
    // the whole update.
    if (key == QLatin1String("latitude") || key == QLatin1String("longitude")) {
      const std::optional<double> number =
          standinCoordinate(value, key == QLatin1String("latitude") ? 90 : 180);
      if (!number) {
        return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                        {QStringLiteral("Coordenadas inválidas")});
      }
      company.insert(key, *number);
      coordinates = true;
      continue;
    }
    // Everything else is stored as text under its own name. Keys that were not sent keep their
    // value from the copy, which is what makes the update partial.
    company.insert(key, value);
  }
  if (!logo.isEmpty() && QImage::fromData(logo).isNull()) {
    return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                    {QStringLiteral("O logo enviado não é uma imagem")});
  }
  // This is the stored company's id, since an "id" part was skipped in the loop.
  const qint64 id = company.value(QStringLiteral("id")).toInteger();
  if (!logo.isEmpty()) {
    QJsonObject logos = server.store().value(kStandinCompanyLogos).toObject();
    // Replaces an earlier logo under the same key, so the picture changes while its URL stays the
    // same.
    logos.insert(QString::number(id), QString::fromLatin1(logo.toBase64()));
    server.store().set(kStandinCompanyLogos, logos);
    const QString base = server.origin() + QStringLiteral("/images/companies/%1").arg(id);
    company.insert(QStringLiteral("logo"), base + QStringLiteral(".jpg"));
    company.insert(QStringLiteral("logo_thumb"), base + QStringLiteral("_thumb.jpg"));
  }
  if (coordinates) {
    company.insert(QStringLiteral("coordinates_source"), QStringLiteral("manual"));
    company.insert(QStringLiteral("coordinates_defined_at"), standinCompanyNow());
  }
  company.insert(QStringLiteral("updated_at"), standinCompanyNow());
  // Has to follow every insert above, because the company is stored as a whole and later changes
  // to the copy would be lost.
  storeCompany(server.store(), company);
  // The switch for a client that must cope with a success without the company.
  if (server.store().value(QStringLiteral("companies_update_reply_without_data")).toBool()) {
    return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Empresa atualizada"));
  }
  return StandinReply::envelope(company, 200, QStringLiteral("Empresa atualizada"));
}

// "HH:mm" or "HH:mm:ss" of a real time of day.
bool standinTimeOfDay(const QJsonValue& value) {
  // Two digits are required for each number: "07:05" and "23:59:30" pass, "7:05" and "24:00" do
  // not.
  static const QRegularExpression shape(
      QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?$"));
  return value.isString() && shape.match(value.toString()).hasMatch();
}

// POST companies/hours/: one interval of the caller's company, as JSON. The
// reply is the stored interval; with the store value
// "company_hours_reply_list" true, the company's whole list.
StandinReply saveCompanyHour(StandinServer& server, const StandinRequest& request) {
  CompanyWriter writer = companyWriterOf(server, request);
  if (writer.refusal) return *writer.refusal;
  // A body that is no JSON object reads as an empty one and then collects all three errors below.
  const QJsonObject body = request.json().toObject();
  QStringList errors;
  const QJsonValue day = body.value(QStringLiteral("day_of_week"));
  // The floor comparison must stay: toInt answers its default 0 for a fraction, so a day of 1.5
  // would otherwise be stored as day 0.
  if (!day.isDouble() || day.toDouble() != std::floor(day.toDouble()) || day.toInt() < 0 ||
      day.toInt() > 6) {
    errors << QStringLiteral("O dia da semana é inválido");
  }
  if (!standinTimeOfDay(body.value(QStringLiteral("open_time")))) {
    errors << QStringLiteral("O horário de abertura é inválido");
  }
  if (!standinTimeOfDay(body.value(QStringLiteral("close_time")))) {
    errors << QStringLiteral("O horário de fechamento é inválido");
  }
  if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
  QJsonObject company = writer.company;
  QJsonArray hours = company.value(QStringLiteral("hours")).toArray();
  // The highest interval id handed out so far, kept in the store so that removing the newest
  // interval does not free its id for the next one.
  qint64 lastId = server.store().value(QStringLiteral("company_hours_last_id")).toInteger();
  // Raises the counter above ids that are in the list but were not given out here: with a counter
  // of 4 and an interval 9 in the list, the new one gets 10.
  for (const QJsonValue& hour : hours) {
    lastId = std::max(lastId, hour.toObject().value(QStringLiteral("id")).toInteger());
  }
  const QString now = standinCompanyNow();
  const QJsonObject stored{
      {QStringLiteral("id"), lastId + 1},
      {QStringLiteral("company_id"), company.value(QStringLiteral("id"))},
      {QStringLiteral("day_of_week"), day.toInt()},
      {QStringLiteral("open_time"), body.value(QStringLiteral("open_time")).toString()},
      {QStringLiteral("close_time"), body.value(QStringLiteral("close_time")).toString()},
      {QStringLiteral("created_at"), now},
      {QStringLiteral("updated_at"), now},
  };
  server.store().set(QStringLiteral("company_hours_last_id"), lastId + 1);
  hours.append(stored);
  company.insert(QStringLiteral("hours"), hours);
  // Intervals live inside their company, so adding one means storing the whole company again.
  storeCompany(server.store(), company);
  if (server.store().value(QStringLiteral("company_hours_reply_list")).toBool()) {
    return StandinReply::envelope(hours, 201, QStringLiteral("Horário cadastrado"));
  }
  return StandinReply::envelope(stored, 201, QStringLiteral("Horário cadastrado"));
}

// DELETE companies/hours/<id>: 404 for an interval the company does not have.
StandinReply deleteCompanyHour(StandinServer& server, const StandinRequest& request,
                               const QString& idText) {
  CompanyWriter writer = companyWriterOf(server, request);
  if (writer.refusal) return *writer.refusal;
  // Text that is no number leaves `ok` false; the loop is then skipped and the request ends in the
  // same 404 as an unknown id.
  bool ok = false;
  const qint64 id = idText.toLongLong(&ok);
  QJsonObject company = writer.company;
  QJsonArray hours = company.value(QStringLiteral("hours")).toArray();
  // Searches only the caller's own company, so another company's interval answers 404. Returning
  // right after removeAt means the shifted indexes do not matter.
  for (qsizetype i = 0; ok && i < hours.size(); ++i) {
    if (hours.at(i).toObject().value(QStringLiteral("id")).toInteger() != id) continue;
    hours.removeAt(i);
    company.insert(QStringLiteral("hours"), hours);
    storeCompany(server.store(), company);
    return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Horário removido"));
  }
  return StandinReply::error(404, QStringLiteral("Horário não encontrado"));
}

}  // namespace

// The demo object is tried before the table and wins if both have the id; storeCompany must test
// in the same order, or a company would be read from one place and written to the other. The early
// return matters because a demo object without an id reads as 0 and would match an id of 0.
QJsonObject companyOf(const StandinStore& store, qint64 id) {
  if (id <= 0) return {};
  const QJsonObject demo = store.value(kStandinCompany).toObject();
  if (demo.value(QStringLiteral("id")).toInteger() == id) return demo;
  return store.row(kStandinCompanies, id);
}

// The handlers here ignore the result, because their company has just come from companyOf and its
// id is unchanged.
bool storeCompany(StandinStore& store, const QJsonObject& company) {
  const qint64 id = company.value(QStringLiteral("id")).toInteger();
  if (store.value(kStandinCompany).toObject().value(QStringLiteral("id")).toInteger() == id) {
    store.set(kStandinCompany, company);
    return true;
  }
  return store.replaceRow(kStandinCompanies, company);
}

// The handlers keep a reference to the server, not a copy, so it must outlive its routes.
void addCompanyRoutes(StandinServer& server) {
  server.route("POST", QStringLiteral("companies/"), [&server](const StandinRequest& request) {
    return registerCompany(server, request);
  });
  server.route("GET", QStringLiteral("/images/companies/{name}"),
               [&server](const StandinRequest& request) {
                 return companyLogo(server, request.args.value(0));
               });
  server.route("POST", QStringLiteral("companies/update"),
               [&server](const StandinRequest& request) { return updateCompany(server, request); });
  server.route("POST", QStringLiteral("companies/hours"), [&server](const StandinRequest& request) {
    return saveCompanyHour(server, request);
  });
  server.route("DELETE", QStringLiteral("companies/hours/{id}"),
               [&server](const StandinRequest& request) {
                 return deleteCompanyHour(server, request, request.args.value(0));
               });

  // A body without "on" reads as false and switches maintenance off. Both branches must use the
  // same fault key, or switching off would leave the fault in place.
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
