/*
 * Registers the handlers that list and edit two collections of the server's store, "faqs" and
 * "versions". A request passes its checks in a fixed order: signed in (401), staff where needed
 * (403), record found (404), then the body's validation for versions. Writes lay the body's fields
 * over an empty or a stored row and hand the result to insertRow or replaceRow. Listing FAQs needs
 * just a session, while each version route here, listing included, needs staff.
 */
#include "standin_support_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

QString supportNowText() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Decomposition splits an accented letter into its base and a combining mark, and the marks are
// then dropped: "Função" becomes "funcao". Keyword and text must both pass through here, or
// accents and case would stop them from matching.
QString foldedSupportText(const QString& text) {
  QString out;
  for (QChar c : text.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  }
  return out;
}

// 0 when nobody is signed in.
qint64 supportUser(StandinServer& server, const StandinRequest& request) {
  auto* sessions = server.findChild<StandinSessions*>();
  // A server without a StandinSessions child also answers 0, so its callers reply 401 rather than
  // use a null pointer.
  return sessions ? sessions->userFor(request) : 0;
}

bool isStaff(StandinServer& server, qint64 userId) {
  // An unknown user gives an empty row, whose type reads as an empty string, so the answer is
  // false.
  return server.store().row(u"users"_s, userId).value("type"_L1).toString() == u"admin_app";
}

// Rows newest first, as the server lists them.
QJsonArray newestFirst(const QJsonArray& rows) {
  QList<QJsonObject> sorted;
  for (const QJsonValue& row : rows) sorted.append(row.toObject());
  // The sort is by descending id, so ids 2, 9, 5 come out as 9, 5, 2. Being stable, it leaves rows
  // with equal ids in stored order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject& a, const QJsonObject& b) {
    return a.value("id"_L1).toInteger() > b.value("id"_L1).toInteger();
  });
  QJsonArray out;
  for (const QJsonObject& row : sorted) out.append(row);
  return out;
}

// The row comes in by value: {} for a new entry, the stored one for an update. Keys not written
// here, such as id and created_at, survive. A question or answer missing from the body becomes an
// empty string instead of keeping its old text.
QJsonObject faqFrom(const QJsonObject& body, QJsonObject row) {
  row.insert(u"question"_s, body.value("question"_L1).toString());
  row.insert(u"answer"_s, body.value("answer"_L1).toString());
  const QJsonValue link = body.value("youtube_link"_L1);
  // Anything but a string is stored as an explicit null, so the key is present either way.
  row.insert(u"youtube_link"_s, link.isString() ? link : QJsonValue(QJsonValue::Null));
  row.insert(u"updated_at"_s, supportNowText());
  return row;
}

// The server's own checks of a version's body; empty when it is fine.
QStringList versionProblems(const QJsonObject& body) {
  // Three groups of digits and nothing before them: "1.2.3" passes, "1.2" and "v1.2.3" do not.
  static const QRegularExpression number(u"^\\d+\\.\\d+\\.\\d+$"_s);
  static const QStringList systems{u"android"_s, u"ios"_s,   u"web"_s,
                                   u"windows"_s, u"macos"_s, u"linux"_s};
  // Problems are gathered rather than stopping at the first; an empty body yields all three.
  QStringList problems;
  if (!number.match(body.value("version"_L1).toString()).hasMatch()) {
    problems << u"O campo versão deve estar no formato x.x.x."_s;
  }
  if (body.value("title"_L1).toString().trimmed().isEmpty()) problems << u"Título obrigatório."_s;
  if (!systems.contains(body.value("operating_system"_L1).toString())) {
    problems << u"Sistema operacional inválido."_s;
  }
  return problems;
}

// Expects a body that versionProblems has accepted. Missing texts become empty strings and missing
// flags false, even over a stored row, so an update has to send each field it wants to keep. The
// id and created_at of the stored row are left alone.
QJsonObject versionFrom(const QJsonObject& body, QJsonObject row) {
  for (const char* key : {"version", "title", "description", "operating_system"}) {
    row.insert(QLatin1String(key), body.value(QLatin1String(key)).toString());
  }
  row.insert(u"mandatory"_s, body.value("mandatory"_L1).toBool());
  row.insert(u"is_silent"_s, body.value("is_silent"_L1).toBool());
  row.insert(u"updated_at"_s, supportNowText());
  return row;
}

void addFaqRoutes(StandinServer& server) {
  // The handlers keep a reference to server, which must therefore outlive them.
  server.route("POST", u"faqs/list"_s, [&server](const StandinRequest& request) {
    if (supportUser(server, request) == 0) return StandinReply::error(401, u"Unauthenticated."_s);
    const QJsonObject body = request.json().toObject();
    // Trimming comes first, so a keyword of blanks counts as empty and lists everything.
    const QString keyword = foldedSupportText(body.value("keyword"_L1).toString().trimmed());
    QJsonArray rows;
    for (const QJsonValue& row : server.store().rows(u"faqs"_s)) {
      const QString text =
          foldedSupportText(row["question"_L1].toString() + u' ' + row["answer"_L1].toString());
      if (keyword.isEmpty() || text.contains(keyword)) rows.append(row);
    }
    // Paging comes after filtering, so pages are cut from the matches alone.
    return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(body)));
  });
  server.route("POST", u"faqs/"_s, [&server](const StandinRequest& request) {
    const qint64 user = supportUser(server, request);
    if (user == 0) return StandinReply::error(401, u"Unauthenticated."_s);
    if (!isStaff(server, user)) return StandinReply::error(403, u"Sem permissão"_s);
    QJsonObject row = faqFrom(request.json().toObject(), {});
    // Set here and not in faqFrom, which updates share and which would otherwise overwrite the
    // original creation time.
    row.insert(u"created_at"_s, supportNowText());
    // The reply uses insertRow's result because that row carries the new id; the local row does
    // not.
    return StandinReply::envelope(server.store().insertRow(u"faqs"_s, row), 201);
  });
  server.route("PUT", u"faqs/{id}"_s, [&server](const StandinRequest& request) {
    const qint64 user = supportUser(server, request);
    if (user == 0) return StandinReply::error(401, u"Unauthenticated."_s);
    if (!isStaff(server, user)) return StandinReply::error(403, u"Sem permissão"_s);
    // Text that is not a number converts to 0, below the ids insertRow hands out, which start at
    // 1.
    const QJsonObject stored = server.store().row(u"faqs"_s, request.args.value(0).toLongLong());
    if (stored.isEmpty()) return StandinReply::error(404, u"FAQ não encontrado"_s);
    const QJsonObject row = faqFrom(request.json().toObject(), stored);
    server.store().replaceRow(u"faqs"_s, row);
    return StandinReply::envelope(row);
  });
}

void addVersionRoutes(StandinServer& server) {
  // Wraps a handler in the session and staff checks, so the handler body runs just for staff. The
  // handler is captured by value because the wrapper outlives this call, and it must return a
  // StandinReply, like the two error branches, for the return type to be deduced.
  auto staffOnly = [&server](auto handler) {
    return [&server, handler](const StandinRequest& request) {
      const qint64 user = supportUser(server, request);
      if (user == 0) return StandinReply::error(401, u"Unauthenticated."_s);
      if (!isStaff(server, user)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(request);
    };
  };
  server.route(
      "POST", u"versions/list"_s, staffOnly([&server](const StandinRequest& request) {
        // The whole collection is sorted before it is paged, so the first page holds the highest
        // ids.
        return StandinReply::envelope(pagedData(newestFirst(server.store().rows(u"versions"_s)),
                                                PageRequest::fromBody(request.json())));
      }));
  server.route("POST", u"versions/"_s, staffOnly([&server](const StandinRequest& request) {
                 const QJsonObject body = request.json().toObject();
                 const QStringList problems = versionProblems(body);
                 if (!problems.isEmpty()) {
                   return StandinReply::validation(u"Dados inválidos"_s, problems);
                 }
                 QJsonObject row = versionFrom(body, {});
                 row.insert(u"created_at"_s, supportNowText());
                 return StandinReply::envelope(server.store().insertRow(u"versions"_s, row), 201);
               }));
  server.route("PUT", u"versions/{id}"_s, staffOnly([&server](const StandinRequest& request) {
                 const QJsonObject stored =
                     server.store().row(u"versions"_s, request.args.value(0).toLongLong());
                 // Existence is checked before the body, so an unknown id with a bad body answers
                 // 404 and not the validation errors.
                 if (stored.isEmpty()) return StandinReply::error(404, u"Versão não encontrada"_s);
                 const QJsonObject body = request.json().toObject();
                 const QStringList problems = versionProblems(body);
                 if (!problems.isEmpty()) {
                   return StandinReply::validation(u"Dados inválidos"_s, problems);
                 }
                 const QJsonObject row = versionFrom(body, stored);
                 server.store().replaceRow(u"versions"_s, row);
                 return StandinReply::envelope(row);
               }));
  server.route("DELETE", u"versions/{id}"_s, staffOnly([&server](const StandinRequest& request) {
                 // removeRow's result doubles as the existence check, so no lookup is needed
                 // beforehand.
                 if (!server.store().removeRow(u"versions"_s, request.args.value(0).toLongLong())) {
                   return StandinReply::error(404, u"Versão não encontrada"_s);
                 }
                 return StandinReply::envelope(QJsonValue::Null, 200, u"Versão excluída"_s);
               }));
}

}  // namespace

void addSupportRoutes(StandinServer& server) {
  addFaqRoutes(server);
  addVersionRoutes(server);
}

}  // namespace standin
