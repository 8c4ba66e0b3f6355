/*
 * Handles sign-up, password, profile and preference changes on the "users" rows of the store, and
 * serves uploaded photos and a tutorial page. Apart from sign-up, the handlers that change a user
 * take the id from the session, edit a copy of the row and write it back with replaceRow once the
 * checks have passed. Photo bytes sent with a profile live outside the store, in a child object of
 * the server made on the first upload; the row holds just their address.
 */
#include "standin_users.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>

#include "standin_server.h"
#include "standin_session.h"

namespace standin {
namespace {

const QString kUsers = QStringLiteral("users");

// Each lookahead scans from the start for one kind of character, and the last part sets the
// length: "Abcde1" passes, "abcde1" lacks a capital and "Abc1" is too short. Just ASCII letters
// and digits meet the three requirements. Ending in \z rather than $ rejects a trailing line
// break.
bool strongEnough(const QString& password) {
  static const QRegularExpression rule(
      QStringLiteral(R"(^(?=.*[a-z])(?=.*[A-Z])(?=.*[0-9]).{6,}\z)"));
  return rule.match(password).hasMatch();
}

bool wellFormedMail(const QString& email) {
  static const QRegularExpression mail(
      QStringLiteral(R"(^[^@\s]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9-]+)+$)"));
  return mail.match(email).hasMatch();
}

bool mailInUse(StandinStore& store, const QString& email) {
  for (const QJsonValue& row : store.rows(kUsers)) {
    if (row.toObject()
            .value(QStringLiteral("email"))
            .toString()
            .compare(email, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

QString now() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

StandinReply signUp(StandinServer& server, const StandinRequest& request) {
  QString name;
  QString email;
  QString password;
  QString type;
  QByteArray photo;
  bool hasPhoto = false;
  // Parts may come in any order and unknown names are ignored. If a name repeats, the last one
  // wins; a missing one stays empty and fails its check below.
  for (const StandinFormPart& part : request.formParts()) {
    const QString value = QString::fromUtf8(part.value);
    if (part.name == "name") name = value;
    if (part.name == "email") email = value;
    if (part.name == "password") password = value;
    if (part.name == "type") type = value;
    // A photo sent as a plain text field is not taken as one.
    if (part.name == "photo" && part.isFile) {
      hasPhoto = true;
      photo = part.value;
    }
  }
  // Errors add up, so a single reply reports everything wrong with the form.
  QStringList errors;
  // Blanks around the name do not count: " ab " has two characters and is refused.
  if (name.trimmed().size() < 3) errors << QStringLiteral("O nome é obrigatório");
  if (!wellFormedMail(email)) {
    errors << QStringLiteral("Informe um e-mail válido");
  } else if (mailInUse(server.store(), email)) {
    errors << QStringLiteral("Este e-mail já está em uso");
  }
  if (!strongEnough(password)) {
    errors << QStringLiteral(
        "A senha deve ter ao menos 6 caracteres, com letra minúscula, maiúscula e número");
  }
  // A sign-up without a session creates owners only.
  if (type != QStringLiteral("owner")) errors << QStringLiteral("Tipo de usuário inválido");
  // Decoding is the test: data that QImage cannot read, an empty file included, gives a null
  // image.
  if (hasPhoto && QImage::fromData(photo).isNull()) {
    errors << QStringLiteral("A foto enviada não é uma imagem");
  }
  if (!errors.isEmpty()) return StandinReply::validation(QStringLiteral("Dados inválidos"), errors);

  // The id is taken before the insert because the photo addresses below contain it. insertRow
  // keeps it, as it is above 0.
  const qint64 id = server.store().nextId(kUsers);
  QJsonObject row{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("email"), email},
      {QStringLiteral("password"), password},
      {QStringLiteral("photo"), QJsonValue()},
      {QStringLiteral("photo_thumb"), QJsonValue()},
      {QStringLiteral("company_id"), 0},
      {QStringLiteral("type"), QStringLiteral("owner")},
      {QStringLiteral("email_verified_at"), QJsonValue()},
      {QStringLiteral("status"), 1},
      {QStringLiteral("created_at"), now()},
      {QStringLiteral("updated_at"), now()},
      {QStringLiteral("deleted_at"), QJsonValue()},
      {QStringLiteral("permissions"), QJsonArray()},
  };
  if (hasPhoto) {
    // For id 12 the paths end in /images/users/12.png and /images/users/12_thumb.png.
    const QString base = server.origin() + QStringLiteral("/images/users/%1").arg(id);
    row.insert(QStringLiteral("photo"), base + QStringLiteral(".png"));
    row.insert(QStringLiteral("photo_thumb"), base + QStringLiteral("_thumb.png"));
  }
  server.store().insertRow(kUsers, row);
  // Must follow the insert: the stored row needs the password for changePassword to compare with,
  // while the reply must not carry it.
  row.remove(QStringLiteral("password"));
  return StandinReply::envelope(row, 201, QStringLiteral("Usuário cadastrado com sucesso"));
}

// Checks run from session to field types, current password and strength, and the first failure
// answers alone. The store is not touched until all have passed.
StandinReply changePassword(StandinServer& server, const StandinRequest& request) {
  auto* sessions = server.findChild<StandinSessions*>();
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return StandinReply::error(401, QStringLiteral("Unauthenticated."));
  const QJsonValue current = request.field(QStringLiteral("current_password"));
  const QJsonValue next = request.field(QStringLiteral("new_password"));
  QJsonObject user = server.store().row(kUsers, userId);
  // A missing or non-string field stops here; otherwise toString() would turn it into an empty
  // password.
  if (!current.isString() || !next.isString()) {
    return StandinReply::validation(QStringLiteral("Dados inválidos"),
                                    {QStringLiteral("Informe a senha atual e a nova senha")});
  }
  // An exact comparison, case included, with the string in the user's row.
  if (current.toString() != user.value(QStringLiteral("password")).toString()) {
    return StandinReply::validation(QStringLiteral("Senha atual incorreta"),
                                    {QStringLiteral("A senha atual informada está incorreta")});
  }
  if (!strongEnough(next.toString())) {
    return StandinReply::validation(
        QStringLiteral("Senha fraca"),
        {QStringLiteral(
            "A nova senha deve ter ao menos 6 caracteres, com letra minúscula, maiúscula e "
            "número")});
  }
  // user is a copy, so these changes count just once replaceRow has stored them.
  user.insert(QStringLiteral("password"), next.toString());
  user.insert(QStringLiteral("updated_at"), now());
  server.store().replaceRow(kUsers, user);
  return StandinReply::envelope(QJsonValue(), 200, QStringLiteral("Senha alterada com sucesso"));
}

// The photos users uploaded with their profile, served at
// /images/users/uploaded/<id>-<n>.jpg: each upload gets a new address, so
// no picture cache shows the old one.
class StandinUploadedPhotos : public QObject {
 public:
  explicit StandinUploadedPhotos(QObject* parent) : QObject(parent) { setObjectName(name()); }
  static QString name() { return QStringLiteral("standinUploadedPhotos"); }
  // The server's store of them (made on first use). Found by name: the
  // class has no meta-object of its own to find it by.
  static StandinUploadedPhotos* of(StandinServer& server, bool create) {
    QObject* found = server.findChild<QObject*>(name(), Qt::FindDirectChildrenOnly);
    // The new object is owned by the server and names itself in its constructor, so the next call
    // finds it. Without create, the result stays null until an upload has happened.
    if (found == nullptr && create) found = new StandinUploadedPhotos(&server);
    // The cast is unchecked: no other direct child of the server may use this object name.
    return static_cast<StandinUploadedPhotos*>(found);
  }
  QHash<QString, QByteArray> photos;
  int counter{0};
};

StandinReply updateProfile(StandinServer& server, const StandinRequest& request) {
  auto* sessions = server.findChild<StandinSessions*>();
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return StandinReply::error(401, QStringLiteral("Unauthenticated."));
  QString id;
  QString name;
  QString email;
  QByteArray photo;
  bool hasPhoto = false;
  for (const StandinFormPart& part : request.formParts()) {
    const QString value = QString::fromUtf8(part.value);
    if (part.name == "id") id = value;
    if (part.name == "name") name = value;
    if (part.name == "email") email = value;
    if (part.name == "photo" && part.isFile) {
      hasPhoto = true;
      photo = part.value;
    }
  }
  // A user changes their own profile only.
  if (id.toLongLong() != userId) {
    return StandinReply::error(403, QStringLiteral("Você não pode alterar outro usuário"));
  }
  QStringList errors;
  if (name.trimmed().size() < 3) errors << QStringLiteral("O nome é obrigatório");
  if (!wellFormedMail(email)) {
    errors << QStringLiteral("Informe um e-mail válido");
  } else {
    for (const QJsonValue& row : server.store().rows(kUsers)) {
      const QJsonObject other = row.toObject();
      // The user's own row is skipped, so sending the current address again is fine. mailInUse
      // would report it as taken, which is why it is not used here.
      if (other.value(QStringLiteral("id")).toInteger() != userId &&
          other.value(QStringLiteral("email")).toString().compare(email, Qt::CaseInsensitive) ==
              0) {
        errors << QStringLiteral("Este e-mail já está em uso");
        break;
      }
    }
  }
  if (hasPhoto && QImage::fromData(photo).isNull()) {
    errors << QStringLiteral("A foto enviada não é uma imagem");
  }
  // Nothing has been written so far, so a refused request leaves the row, the photos and the
  // counter as they were.
  if (!errors.isEmpty()) return StandinReply::validation(QStringLiteral("Dados inválidos"), errors);

  QJsonObject user = server.store().row(kUsers, userId);
  user.insert(QStringLiteral("name"), name.trimmed());
  user.insert(QStringLiteral("email"), email);
  user.insert(QStringLiteral("updated_at"), now());
  // Without a new photo the stored photo fields keep their values.
  if (hasPhoto) {
    StandinUploadedPhotos* uploaded = StandinUploadedPhotos::of(server, true);
    // The counter is shared by all users and raised before use: the first upload, by user 7, is
    // "7-1.jpg" and the next, by user 3, is "3-2.jpg". Earlier entries stay in the hash, so old
    // addresses keep working.
    const QString file = QStringLiteral("%1-%2.jpg").arg(userId).arg(++uploaded->counter);
    uploaded->photos.insert(file, photo);
    const QString address = server.origin() + QStringLiteral("/images/users/uploaded/") + file;
    user.insert(QStringLiteral("photo"), address);
    // No smaller picture is made; both fields point to the same upload.
    user.insert(QStringLiteral("photo_thumb"), address);
  }
  server.store().replaceRow(kUsers, user);
  // sessions cannot be null here, because that would have given userId 0 and the 401 above. The
  // row is replaced first so that the user is read after the change.
  return StandinReply::envelope(sessions->publicUser(userId), 200,
                                QStringLiteral("Usuário atualizado com sucesso"));
}

StandinReply updatePreferences(StandinServer& server, const StandinRequest& request) {
  auto* sessions = server.findChild<StandinSessions*>();
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return StandinReply::error(401, QStringLiteral("Unauthenticated."));
  QJsonObject user = server.store().row(kUsers, userId);
  QJsonObject preferences = user.value(QStringLiteral("preferences")).toObject();
  // The first save creates the record, with the user's id as both its id and its users_id.
  if (preferences.isEmpty()) {
    preferences.insert(QStringLiteral("id"), userId);
    preferences.insert(QStringLiteral("users_id"), userId);
  }
  // All three flags are required in each request, as real booleans: the string "true" is refused.
  // The first bad one ends the call, and flags already copied are dropped with the local object.
  for (const char* key :
       {"hide_edit_order_button", "hide_retroactive_fields", "hide_quick_sale_button"}) {
    const QJsonValue value = request.field(QString::fromLatin1(key));
    if (!value.isBool()) {
      return StandinReply::validation(
          QStringLiteral("Dados inválidos"),
          {QStringLiteral("O campo %1 deve ser verdadeiro ou falso").arg(QLatin1String(key))});
    }
    preferences.insert(QString::fromLatin1(key), value.toBool());
  }
  preferences.insert(QStringLiteral("updated_at"), now());
  // The preferences sit inside the user's row, so the copy goes back in two steps: into the user,
  // then the user into the store.
  user.insert(QStringLiteral("preferences"), preferences);
  server.store().replaceRow(kUsers, user);
  return StandinReply::envelope(preferences, 200,
                                QStringLiteral("Preferências atualizadas com sucesso"));
}

}  // namespace

// The handlers capture the server by reference, so it must live as long as its routes.
void addUserRoutes(StandinServer& server) {
  server.route("POST", QStringLiteral("users/update"),
               [&server](const StandinRequest& request) { return updateProfile(server, request); });
  server.route("PUT", QStringLiteral("user-preferences"), [&server](const StandinRequest& request) {
    return updatePreferences(server, request);
  });
  server.route("GET", QStringLiteral("/images/users/uploaded/{name}"),
               [&server](const StandinRequest& request) {
                 // Looks without creating, so a request before the first upload gets a 404 and
                 // leaves no empty holder behind.
                 StandinUploadedPhotos* uploaded = StandinUploadedPhotos::of(server, false);
                 const QString name = request.args.value(0);
                 if (uploaded == nullptr || !uploaded->photos.contains(name)) {
                   return StandinReply::error(404, QStringLiteral("not found"));
                 }
                 return StandinReply::raw(200, uploaded->photos.value(name), "image/jpeg");
               });
  server.route("POST", QStringLiteral("users/"),
               [&server](const StandinRequest& request) { return signUp(server, request); });
  server.route(
      "POST", QStringLiteral("users/change-password"),
      [&server](const StandinRequest& request) { return changePassword(server, request); });
  server.route("GET", QStringLiteral("redirect/manage-employee"), [&server](const StandinRequest&) {
    // The address is built from origin() on each request, so it follows the server's current
    // origin.
    return StandinReply::redirect(
        (server.origin() + QStringLiteral("/tutorial/manage-employee")).toUtf8());
  });
  server.route("GET", QStringLiteral("/tutorial/manage-employee"), [](const StandinRequest&) {
    return StandinReply::raw(200,
                             QByteArrayLiteral("<!doctype html><title>Tutorial</title>"
                                               "<p>Tutorial: cadastro de funcion\xC3\xA1rios</p>"),
                             "text/html; charset=utf-8");
  });
}

}  // namespace standin
