// The owner sign-up's holder against the stand-in: what is checked, what is
// sent in the form, what the login screen gets back, and what a refusal or a
// failed transport leaves.
#include <QBuffer>
#include <QImage>
#include <QJsonArray>

#include "provider/user_registration_screen_provider.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "users_fixture.h"

namespace users_test {
namespace {

using zunaro::ImageData;
using zunaro::UserRegistrationScreenProvider;

// Encodes a 64 by 64 single-colour image in memory, so the photo cases need no file on disk. The
// buffer writes straight into `bytes` and has to be open for writing before the image is saved to
// it. The result is a real PNG, which lets the form test tell a converted photo from one passed
// through unchanged.
QByteArray pngPhoto() {
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(QColor(30, 120, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class UserRegistrationTest : public UsersFixture {
 protected:
  // Each call gives a fresh holder wired to the fixture's server client and recording feedback.
  // The callbacks capture the fixture, so a holder must not outlive the test that made it.
  std::unique_ptr<UserRegistrationScreenProvider> make() {
    zunaro::UserRegistrationDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    // Reads `picked` when the holder asks for a photo, not when the holder is made, so a test can
    // change the answer between two addPhoto() calls on the same holder.
    deps.pickPhoto = [this]() -> QCoro::Task<std::optional<ImageData>> { co_return picked; };
    deps.close = [this](const QVariantMap& result) {
      closedWith = result;
      ++closes;
    };
    return std::make_unique<UserRegistrationScreenProvider>(std::move(deps));
  }

  // Enters the text as typed, with no trimming here, so that any cleaning seen in the results is
  // the holder's. The password goes in twice because the holder exposes it both through its
  // controller and as passwordText(), and the first test reads both back.
  static void fill(UserRegistrationScreenProvider& holder, const QString& name,
                   const QString& email, const QString& password) {
    holder.nameController().setText(name);
    holder.emailController().setText(email);
    holder.passwordController().setText(password);
    holder.setPasswordText(password);
  }

  // Looks only at the latest request to users/ and gives a copy of the first part with that name.
  // It is nullopt both when nothing was sent and when the form has no such part.
  std::optional<standin::StandinFormPart> part(const QByteArray& name) const {
    const auto sent = server.requests(QStringLiteral("users/"));
    if (sent.isEmpty()) return std::nullopt;
    for (const standin::StandinFormPart& p : sent.last().formParts()) {
      if (p.name == name) return p;
    }
    return std::nullopt;
  }

  // What the next pick answers; nullopt stands for a pick the user cancelled.
  std::optional<ImageData> picked;
  // The result of the last close. It is not reset between cases, so check `closes` first to know
  // that it belongs to the current one.
  QVariantMap closedWith;
  int closes{0};
};

TEST_F(UserRegistrationTest, ChecksShowEveryFailingFieldAndSendNothing) {
  struct Case {
    const char* name;
    QString fullName;
    QString email;
    QString password;
    // The three expected errors are compared as message keys, and an empty string means that the
    // field must show no error. The blanks matter in the data: "   Ana Souza   " is 15 characters
    // as typed but 9 once trimmed, and "   Ab1   " drops from 9 to 3.
    const char* nameError;
    const char* emailError;
    const char* passwordError;
  } cases[] = {
      {"nine characters with a space", QStringLiteral("Ana Souza"),
       QStringLiteral("ana@exemplo.com"), QStringLiteral("Senha123"), "informe_um_nome_valido", "",
       ""},
      {"no space, any length", QStringLiteral("Anabelasouzadasilva"),
       QStringLiteral("ana@exemplo.com"), QStringLiteral("Senha123"), "informe_um_nome_valido", "",
       ""},
      {"spaces around a short name are removed first; the others refused with it",
       QStringLiteral("   Ana Souza   "), QStringLiteral("x"), QStringLiteral("x"),
       "informe_um_nome_valido", "informe_um_email_valido", "informe_uma_senha_valida"},
      {"bad e-mail and no password after a good name", QStringLiteral("Ana Maria Souza"),
       QStringLiteral("ana@"), QStringLiteral(""), "", "informe_um_email_valido",
       "informe_uma_senha_valida"},
      {"e-mail with a trailing dot", QStringLiteral("Ana Maria Souza"),
       QStringLiteral("ana@exemplo."), QStringLiteral("Senha123"), "", "informe_um_email_valido",
       ""},
      {"a short password padded with blanks is refused after the trim",
       QStringLiteral("Ana Maria Souza"), QStringLiteral("ana@exemplo.com"),
       QStringLiteral("   Ab1   "), "", "", "informe_uma_senha_valida"},
      {"a password of blanks", QStringLiteral("Ana Maria Souza"), QStringLiteral("ana@exemplo.com"),
       QStringLiteral("          "), "", "", "informe_uma_senha_valida"},
      {"a password of emoji", QStringLiteral("Ana Maria Souza"), QStringLiteral("ana@exemplo.com"),
       QStringLiteral(u"😀😀😀😀"), "", "", "informe_uma_senha_valida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new holder per case, so that no error or text from the previous case can be mistaken for
    // this one's.
    auto holder = make();
    fill(*holder, c.fullName, c.email, c.password);
    run(holder->save());
    EXPECT_EQ(holder->nameError(), QString::fromLatin1(c.nameError));
    EXPECT_EQ(holder->emailError(), QString::fromLatin1(c.emailError));
    EXPECT_EQ(holder->passwordError(), QString::fromLatin1(c.passwordError));
    EXPECT_FALSE(holder->isLoading());
    // Nothing typed is lost; the meter keeps reading the text as typed.
    EXPECT_EQ(holder->passwordController().text(), c.password);
    EXPECT_EQ(holder->passwordText(), c.password);
    EXPECT_EQ(closes, 0);
  }
  // Counted once after the loop: the requests are never cleared here, so a zero covers all the
  // cases together.
  EXPECT_EQ(server.requestCount(QStringLiteral("users/")), 0);
}

TEST_F(UserRegistrationTest, FormCarriesTrimmedValuesAndTheLoginGetsThem) {
  struct Case {
    const char* name;
    QString email;
    QString password;
    bool withPhoto;
    // What the form and the login screen must both get: the e-mail trimmed and in lower case, the
    // password trimmed but with its capitals kept.
    QString sentEmail;
    QString sentPassword;
  } cases[] = {
      {"capitals and blanks in the e-mail, no photo", QStringLiteral("  Nova.Dona@Exemplo.COM "),
       QStringLiteral("Senha123"), false, QStringLiteral("nova.dona@exemplo.com"),
       QStringLiteral("Senha123")},
      {"hyphenated domain, blanks around the password, a PNG photo",
       QStringLiteral("outra@meu-restaurante.com.br"), QStringLiteral("  Forte123  "), true,
       QStringLiteral("outra@meu-restaurante.com.br"), QStringLiteral("Forte123")},
      {"a 500-character password", QStringLiteral("longa@exemplo.com"),
       QStringLiteral("Aa1") + QString(497, u'x'), false, QStringLiteral("longa@exemplo.com"),
       QStringLiteral("Aa1") + QString(497, u'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests and closes are reset for each case because exactly one of each is expected below.
    server.clearRequests();
    closes = 0;
    picked = c.withPhoto ? std::optional<ImageData>(ImageData{pngPhoto()}) : std::nullopt;
    auto holder = make();
    if (c.withPhoto) run(holder->addPhoto());
    fill(*holder, QStringLiteral("  Nova Dona Souza "), c.email, c.password);
    run(holder->save());
    ASSERT_EQ(server.requestCount(QStringLiteral("users/")), 1);
    const auto parts = server.requests(QStringLiteral("users/")).last().formParts();
    QList<QByteArray> names;
    for (const auto& p : parts) names << p.name;
    // The list comparison also fixes the order of the parts: the photo comes last, and without a
    // pick there must be no photo part at all.
    QList<QByteArray> expected{"name", "email", "password", "type"};
    if (c.withPhoto) expected << "photo";
    EXPECT_EQ(names, expected);
    EXPECT_EQ(part("name")->value, QByteArray("Nova Dona Souza"));
    EXPECT_EQ(QString::fromUtf8(part("email")->value), c.sentEmail);
    EXPECT_EQ(QString::fromUtf8(part("password")->value), c.sentPassword);
    EXPECT_EQ(part("type")->value, QByteArray("owner"));
    if (c.withPhoto) {
      const auto photo = part("photo");
      EXPECT_TRUE(photo->isFile);
      EXPECT_EQ(photo->fileName, QStringLiteral("image.jpg"));
      EXPECT_EQ(photo->contentType, QByteArray("image/jpg"));
      // Really a JPEG, though it was picked as a PNG.
      EXPECT_TRUE(photo->value.startsWith(QByteArray("\xFF\xD8\xFF")));
    }
    // Stops the test here if the holder did not close, since `closedWith` could still hold the
    // values of the case before.
    ASSERT_EQ(closes, 1);
    EXPECT_EQ(closedWith.value(QStringLiteral("email")).toString(), c.sentEmail);
    EXPECT_EQ(closedWith.value(QStringLiteral("password")).toString(), c.sentPassword);
    ASSERT_FALSE(feedback.toasts.empty());
    EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("registro_realizado_com_sucesso"));
    EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::ok);
  }
}

TEST_F(UserRegistrationTest, RefusalsAndFailuresKeepTheFormAndAllowAnotherTry) {
  struct Case {
    const char* name;
    QString email;
    std::optional<standin::StandinFault> fault;
    // Left empty for the dropped connection, where only the presence of a message is checked and
    // not its wording.
    QString shownText;  // in the error alert's body
  } cases[] = {
      {"e-mail already used", QStringLiteral("DONO@zunaro.test"), std::nullopt,
       QStringLiteral("Este e-mail já está em uso")},
      {"server error", QStringLiteral("nova@exemplo.com"),
       standin::StandinFault::error(
           500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Falha interna")}}),
       QStringLiteral("Falha interna")},
      {"code sent as text", QStringLiteral("nova@exemplo.com"),
       standin::StandinFault::error(
           200, QJsonObject{{QStringLiteral("code"), QStringLiteral("201")},
                            {QStringLiteral("message"), QStringLiteral("Criado")}}),
       QStringLiteral("Criado")},
      {"connection dropped", QStringLiteral("nova@exemplo.com"), standin::StandinFault::drop(),
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exactly one alert is expected per case, so those of earlier cases have to go first.
    feedback.errorAlerts.clear();
    // Removes the previous case's fault before this one's is set, so that faults do not carry
    // over.
    server.clearFaults();
    if (c.fault) server.setFault(QStringLiteral("POST users/"), *c.fault);
    auto holder = make();
    fill(*holder, QStringLiteral("Nova Dona Souza"), c.email, QStringLiteral("Senha123"));
    run(holder->save());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(holder->isLoading());
    ASSERT_EQ(feedback.errorAlerts.size(), 1u);
    const std::string shown = zunaro::writeJson(feedback.errorAlerts.front());
    EXPECT_NE(shown.find("message"), std::string::npos) << shown;
    if (!c.shownText.isEmpty()) {
      EXPECT_NE(QString::fromStdString(shown).indexOf(c.shownText), -1) << shown;
    }
    EXPECT_EQ(holder->emailController().text(), c.email);
    EXPECT_EQ(holder->passwordController().text(), QStringLiteral("Senha123"));
  }
}

TEST_F(UserRegistrationTest, ADoubleTapSendsOneRequestAndLeavingWaitsForIt) {
  // The delayed answer keeps the first save pending while the second tap and the attempt to leave
  // are made.
  server.setFault(QStringLiteral("POST users/"), standin::StandinFault::delay(300));
  auto holder = make();
  fill(*holder, QStringLiteral("Nova Dona Souza"), QStringLiteral("dupla@exemplo.com"),
       QStringLiteral("Senha123"));
  // Both saves are started without being waited for; they are run to their end only after the
  // checks on the pending state.
  auto first = holder->save();
  auto second = holder->save();
  EXPECT_TRUE(holder->isLoading());
  EXPECT_FALSE(run(holder->mayLeave()));
  // Read before the saves finish, because a successful save adds its own toast and back() would
  // then give that one.
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("aguarde_finalizar_processamento"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);
  EXPECT_EQ(feedback.toasts.back().options.duration, std::chrono::milliseconds(3000));
  run(std::move(first));
  run(std::move(second));
  EXPECT_EQ(server.requestCount(QStringLiteral("users/")), 1);
  EXPECT_EQ(closes, 1);
  // The same question asked again once the request is over: leaving was refused only while it was
  // pending.
  EXPECT_TRUE(run(holder->mayLeave()));
}

TEST_F(UserRegistrationTest, ACancelledPickOrCropKeepsThePhotoThereIs) {
  auto holder = make();
  picked = ImageData{pngPhoto()};
  run(holder->addPhoto());
  ASSERT_TRUE(holder->photo().has_value());
  // A copy of the bytes held after the first pick, to show that the cancelled one changes nothing.
  const QByteArray first = holder->photo()->bytes;
  picked = std::nullopt;
  run(holder->addPhoto());
  ASSERT_TRUE(holder->photo().has_value());
  EXPECT_EQ(holder->photo()->bytes, first);
  // Bytes that are no picture are not sent as one.
  auto other = make();
  picked = ImageData{QByteArray("not a picture")};
  run(other->addPhoto());
  // This holder never had a photo, so an empty value shows that the unreadable bytes were turned
  // down, and the error toast below that the user was told.
  EXPECT_FALSE(other->photo().has_value());
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
}

}  // namespace
}  // namespace users_test
