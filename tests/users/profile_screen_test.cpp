// The signed-in user's own data, driven as a user would through the
// navigator against the stand-in: load, checks, the form as sent, what the
// session keeps, and the account deletion dialog.
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "pages/users/profile_page_user_data_widget.h"
#include "pages/users/user_form_screen.h"
#include "provider/modal_delete_account_widget_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/profile_page_user_data_widget_provider.h"
#include "routes/route_page.h"
#include "service/api/user_service.h"
#include "standin_fault.h"
#include "standin_session.h"
#include "users_fixture.h"
#include "users_screen_fixture.h"
#include "utils/convert.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/users/user_dialogs.h"
#include "widgets/users/user_photo_button.h"

namespace users_test {
namespace {

using testing_support::waitUntil;

// Paints a 64 by 48 picture in one colour and encodes it in memory; the buffer writes straight
// into the returned byte array. The format is PNG on purpose: the photo test later finds a JPEG in
// the request, which can only come from a conversion.
QByteArray profilePng() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(30, 120, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Gives the value of the first form part with this name, read as UTF-8. A missing part gives a
// marker text instead of an empty string, so a test can tell a field that was left out from one
// sent blank.
QString partText(const standin::StandinRequest& request, const QByteArray& name) {
  for (const standin::StandinFormPart& part : request.formParts()) {
    if (part.name == name) return QString::fromUtf8(part.value);
  }
  return QStringLiteral("<absent>");
}

// Drives the profile page inside the real navigator. The helpers build on each other: sign in
// first, then open the page, then wait for its form. Those that return a pointer give null on a
// time-out, so the calling test must check it before use.
class ProfileScreenTest : public UsersScreenFixture {
 protected:
  // Signed in, once the start-up that the sign-in opens has reached the
  // dashboard (it replaces every page).
  void signedIn(const char* email = "dono@zunaro.test", const char* password = "Dono123") {
    // The wait matters: the start-up replaces every page, so a profile opened before the dashboard
    // has arrived would be thrown away. The assertion works here because this helper returns void;
    // the helpers with a result report failure through null instead.
    signIn(email, password);
    ASSERT_TRUE(waitUntil(
        [&] {
          // There may be no current page while the navigator is between pages, so the pointer is
          // checked before its name is read.
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }
  zunaro::UserFormScreen* open() {
    // The task of the push is stored in the fixture, so it outlives this function while the page
    // is still open. Opening again replaces the stored task.
    pushed.emplace(navigation().push(QStringLiteral("/user/profile")));
    if (!waitUntil([&] { return screen() != nullptr && screen()->isVisible(); })) return nullptr;
    return screen();
  }
  zunaro::UserFormScreen* screen() {
    // The cast gives null for a page whose screen has another type. While the dashboard is still
    // on top this yields null, which is what the wait in the opening helper relies on.
    zunaro::RoutePage* page = navigation().currentPage();
    return page ? qobject_cast<zunaro::UserFormScreen*>(page->screen()) : nullptr;
  }
  // The form once loaded.
  zunaro::ProfilePageUserDataWidget* loaded() {
    // Waits until the form is the visible page of the widget, not the skeleton or the error page.
    // Returns null both when the screen never opened and when the form did not appear within 8
    // seconds.
    zunaro::UserFormScreen* page = open();
    if (page == nullptr) return nullptr;
    zunaro::ProfilePageUserDataWidget* form = page->form();
    if (!waitUntil([&] { return form->currentPage() == form->form(); }, 8000)) return nullptr;
    return form;
  }
  // Replaces the text one key press at a time, so whatever the field does per key press is
  // exercised too.
  static void type(zunaro::InputApp* input, const QString& text) {
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
  }
  // As pasted: every character at once, pictures included.
  static void paste(zunaro::InputApp* input, const QString& text) {
    input->lineEdit()->clear();
    input->lineEdit()->insert(text);
  }
  // A field without an error label counts as having no error, so an expected empty string covers
  // both a missing label and a blank one.
  static QString errorUnder(zunaro::InputApp* input) {
    return input->errorText() ? input->errorText()->text() : QString();
  }
  zunaro::PreferencesStore& store() { return scope.get<zunaro::ConfigurationsSingleton>().store(); }
  // The alert other than `except` shown now, or null.
  static QDialog* otherDialog(QDialog* except = nullptr) {
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) {
      if (open != except && open->isVisible()) return open;
    }
    return nullptr;
  }

  std::optional<QCoro::Task<QVariant>> pushed;
};

TEST_F(ProfileScreenTest, TheSkeletonThenTheFormAndASaveSendsTheTrimmedLowerCaseEmail) {
  // The order counts: sign in, then set the delay, then open. The fault holds for one request
  // only, and the profile's own load has to be the one that meets it.
  signedIn();
  // auth/me answers late: the skeleton shows meanwhile.
  server.setFault(QStringLiteral("GET auth/me"), standin::StandinFault::delay(300).once());
  zunaro::UserFormScreen* page = open();
  ASSERT_NE(page, nullptr);
  zunaro::ProfilePageUserDataWidget* form = page->form();
  EXPECT_EQ(form->currentPage(), form->skeleton());
  ASSERT_TRUE(waitUntil([&] { return form->currentPage() == form->form(); }, 8000));
  // One request in total: the sign-in and the dashboard asked for nothing here, and opening the
  // page loads the user once.
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/me")), 1);
  EXPECT_EQ(form->nameInput()->lineEdit()->text(), QStringLiteral("Ana Dona Lima"));
  EXPECT_EQ(form->emailInput()->lineEdit()->text(), QStringLiteral("dono@zunaro.test"));
  // No photo_thumb: the silhouette.
  EXPECT_FALSE(form->photoButton()->showsPicture());
  savePicture(&window, QStringLiteral("profile"));

  // Outer blanks and capitals are typed deliberately. The name must lose only the blanks, the
  // address both the blanks and the capitals.
  type(form->nameInput(), QStringLiteral("  Ana Maria Dona  "));
  type(form->emailInput(), QStringLiteral("  Ana.Nova@Meu-Bar.COM "));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(QStringLiteral("users/update")) == 1; }));
  // A counted request only means that the server has received it. The session changes once the
  // reply is handled, so the checks below also wait for the save to end.
  ASSERT_TRUE(waitUntil([&] { return !form->provider().isSaving(); }));
  const standin::StandinRequest sent = server.requests(QStringLiteral("users/update")).first();
  EXPECT_EQ(partText(sent, "id"), QStringLiteral("1"));
  EXPECT_EQ(partText(sent, "name"), QStringLiteral("Ana Maria Dona"));
  EXPECT_EQ(partText(sent, "email"), QStringLiteral("ana.nova@meu-bar.com"));
  // No photo chosen: no photo part.
  EXPECT_EQ(partText(sent, "photo"), QStringLiteral("<absent>"));
  EXPECT_EQ(toastText(), QStringLiteral("Sucesso"));
  // The session (and its stored copy) holds the server's user; the fields
  // keep what was typed.
  EXPECT_EQ(auth->user().email, QStringLiteral("ana.nova@meu-bar.com"));
  EXPECT_EQ(auth->user().name, QStringLiteral("Ana Maria Dona"));
  EXPECT_EQ(auth->user().company.id, 1);
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_TRUE(store().getString(QStringLiteral("user"))->contains(QStringLiteral("ana.nova@")));
  EXPECT_EQ(form->emailInput()->lineEdit()->text(), QStringLiteral("  Ana.Nova@Meu-Bar.COM "));
  // The new address signs in.
  testing_support::drive(auth->signOut(false));
  signIn("ana.nova@meu-bar.com", "Dono123");
  EXPECT_TRUE(auth->isSignedIn());
}

// Every seeded user can save "Meus dados" as loaded: a newcomer's first save
// is not refused for the demo's own data.
TEST_F(ProfileScreenTest, TheSeededUsersSaveTheirDataUnchanged) {
  // The third name holds a non-ASCII letter, so that row also checks that names travel as UTF-8.
  const struct {
    const char* email;
    const char* password;
    const char* id;
    QString name;
  } rows[] = {
      {"dono@zunaro.test", "Dono123", "1", QStringLiteral("Ana Dona Lima")},
      {"admin@zunaro.test", "Admin123", "2", QStringLiteral("Bruno Gerente")},
      {"garcom@zunaro.test", "Garcom123", "3", QStringLiteral("Carla Garçom")},
  };
  // The server's request count runs on across all three users, so the expected number grows with
  // the loop: the second user's save is request 2, the third's request 3. For the same reason the
  // loop reads the last request, not the first.
  int saves = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.email);
    signedIn(row.email, row.password);
    zunaro::ProfilePageUserDataWidget* form = loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->nameInput()->lineEdit()->text(), row.name);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ++saves;
    ASSERT_TRUE(
        waitUntil([&] { return server.requestCount(QStringLiteral("users/update")) == saves; }));
    ASSERT_TRUE(waitUntil([&] { return !form->provider().isSaving(); }));
    EXPECT_EQ(errorUnder(form->nameInput()), QString());
    const standin::StandinRequest sent = server.requests(QStringLiteral("users/update")).last();
    EXPECT_EQ(partText(sent, "id"), QString::fromLatin1(row.id));
    EXPECT_EQ(partText(sent, "name"), row.name);
    EXPECT_EQ(partText(sent, "email"), QString::fromLatin1(row.email));
    EXPECT_EQ(toastText(), QStringLiteral("Sucesso"));
    EXPECT_EQ(auth->user().name, row.name);
    // Each round ends signed out, so the next row starts without the previous user's session.
    testing_support::drive(auth->signOut(false));
  }
}

TEST_F(ProfileScreenTest, EveryFieldIsCheckedAtOnceAndNothingIsSentUntilBothPass) {
  signedIn();
  zunaro::ProfilePageUserDataWidget* form = loaded();
  ASSERT_NE(form, nullptr);
  // An empty expected error means that no message may stand under that field. The first text only
  // labels the row in a failure report.
  struct Case {
    const char* what;
    QString name;
    QString email;
    QString nameError;
    QString emailError;
  } cases[] = {
      {"a short name typed by the user", QStringLiteral("Ana Lima"),
       QStringLiteral("dono@zunaro.test"), QStringLiteral("Informe um nome válido"), QString()},
      // Two words need more than nine characters in all.
      {"nine characters", QStringLiteral("Ana Souza"), QStringLiteral("dono@zunaro.test"),
       QStringLiteral("Informe um nome válido"), QString()},
      {"one word and a bad address: both said at once", QStringLiteral("Anamariadona"),
       QStringLiteral("x"), QStringLiteral("Informe um nome válido"),
       QStringLiteral("Informe um e-mail válido")},
      // Pictures never reach the name field.
      {"emoji only", QStringLiteral("😀😀😀😀 😀😀😀😀"), QStringLiteral("dono@zunaro.test"),
       QStringLiteral("Informe um nome válido"), QString()},
      {"a bad address", QStringLiteral("Ana Maria Dona"), QStringLiteral("dono@"), QString(),
       QStringLiteral("Informe um e-mail válido")},
  };
  // One form serves all rows, so the rows also check that old messages go away. The address error
  // of the third row must be gone in the fourth, and the last row has a good name after four
  // refused ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pasting puts the emoji in as whole characters. What is left of that row's name is too little
    // to pass, so it gets the same message as a short name.
    paste(form->nameInput(), c.name);
    paste(form->emailInput(), c.email);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // A refused form sends nothing, so there is no request to wait for; the end of the saving
    // state is the only signal.
    ASSERT_TRUE(waitUntil([&] { return !form->provider().isSaving(); }));
    EXPECT_EQ(errorUnder(form->nameInput()), c.nameError);
    EXPECT_EQ(errorUnder(form->emailInput()), c.emailError);
  }
  // Counted after the loop, so it covers all five rows: a single request from any of them would
  // fail here.
  EXPECT_EQ(server.requestCount(QStringLiteral("users/update")), 0);
  EXPECT_EQ(auth->user().email, QStringLiteral("dono@zunaro.test"));
}

TEST_F(ProfileScreenTest, RepliesThatCannotReplaceTheUserKeepTheSession) {
  signedIn();
  zunaro::ProfilePageUserDataWidget* form = loaded();
  ASSERT_NE(form, nullptr);
  type(form->nameInput(), QStringLiteral("Ana Maria Dona"));
  // All three bodies arrive with HTTP status 200, so the save itself counts as done. What differs
  // is why the data cannot serve as the new user: it is missing, it has id 7 where the session has
  // id 1, or it is a plain text.
  struct Case {
    const char* what;
    QJsonObject body;
  } cases[] = {
      {"no data", QJsonObject{{"code", 200}, {"message", "ok"}}},
      {"another user", QJsonObject{{"code", 200}, {"data", QJsonObject{{"id", 7}, {"name", "X"}}}}},
      {"data not a map", QJsonObject{{"code", 201}, {"data", "salvo"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading the page has already asked for the user, and each round adds one more request. The
    // count is therefore taken anew each time, and the save must raise it by exactly one.
    const int me = server.requestCount(QStringLiteral("auth/me"));
    // Here the error fault is given status 200: it serves to put a chosen body in place of the
    // server's normal reply, for one request.
    server.setFault(QStringLiteral("POST users/update"),
                    standin::StandinFault::error(200, c.body).once());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
      return !form->provider().isSaving() &&
             server.requestCount(QStringLiteral("auth/me")) == me + 1;
    }));
    // The server took it: the ok toast, and the session's user comes from auth/me.
    EXPECT_EQ(toastText(), QStringLiteral("Sucesso"));
    EXPECT_TRUE(auth->isSignedIn());
    // In the row with id 7 this is the main check: a reply about somebody else must not become the
    // signed-in user.
    EXPECT_EQ(auth->user().id, 1);
    EXPECT_EQ(auth->user().company.id, 1);
    EXPECT_TRUE(store().getString(QStringLiteral("user"))->contains(QStringLiteral("dono@")));
  }
}

TEST_F(ProfileScreenTest, ARefusalListsItsErrorsAndAHungSaveSendsOnce) {
  signedIn();
  zunaro::ProfilePageUserDataWidget* form = loaded();
  ASSERT_NE(form, nullptr);
  // The manager's address is taken.
  type(form->nameInput(), QStringLiteral("Ana Maria Dona"));
  // The address differs from the seeded one only in its capitals, so the refusal also shows that
  // the clash is found regardless of case.
  type(form->emailInput(), QStringLiteral("ADMIN@zunaro.test"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  QDialog* alert = nullptr;
  // The condition stores the dialog as it finds it, so the pointer is ready to use once the wait
  // succeeds.
  ASSERT_TRUE(waitUntil([&] { return (alert = otherDialog()) != nullptr; }));
  QStringList texts;
  // The texts of all labels are joined and searched, so the check does not depend on which label
  // in the alert shows the error.
  for (QLabel* label : alert->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.join(u'\n').contains(QStringLiteral("Este e-mail já está em uso")));
  // The alert is closed before the form is used again. After the refusal the session keeps the old
  // address, while the field keeps the refused one for the user to correct.
  alert->reject();
  EXPECT_EQ(auth->user().email, QStringLiteral("dono@zunaro.test"));
  EXPECT_EQ(form->emailInput()->lineEdit()->text(), QStringLiteral("ADMIN@zunaro.test"));

  // A save that never answers: busy, and more presses send nothing more.
  server.setFault(QStringLiteral("POST users/update"), standin::StandinFault::hang());
  type(form->emailInput(), QStringLiteral("ana.maria@zunaro.test"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  // Two requests by now: the refused save and the hanging one. From here on the number must not
  // change.
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(QStringLiteral("users/update")) == 2; }));
  EXPECT_TRUE(form->saveButton()->options().isLoading);
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  // Calling the save directly goes round the button. This proves that the provider itself turns
  // away a second save while the first is running, not just the busy button.
  testing_support::drive(form->provider().save());
  // A count that must stay the same cannot be waited for, so a stray request gets 100 ms to show
  // up.
  QTest::qWait(100);
  EXPECT_EQ(server.requestCount(QStringLiteral("users/update")), 2);
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_EQ(auth->user().email, QStringLiteral("dono@zunaro.test"));
}

TEST_F(ProfileScreenTest, ThePictureIsTheNewPhotoTheThumbnailOrTheSilhouette) {
  signedIn();
  // A thumbnail that is no web address: the silhouette, nothing fetched.
  zunaro::User user = auth->user();
  // The address is put into the session's user, not into the server's. The failing load set up
  // next is what brings it to the page; a successful one would replace it with the server's
  // record.
  user.photoThumb = QStringLiteral("file:///etc/passwd");
  auth->setUser(user);
  server.setFault(QStringLiteral("GET auth/me"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}));
  zunaro::ProfilePageUserDataWidget* form = loaded();
  ASSERT_NE(form, nullptr);
  // Cleared only after the form has appeared. The fault was not limited to one request, so the
  // second load further down would fail too.
  server.clearFault(QStringLiteral("GET auth/me"));
  // auth/me refused: the stored user shows.
  EXPECT_EQ(form->provider().user()->photoThumb, user.photoThumb);
  EXPECT_FALSE(form->photoButton()->showsPicture());

  // A thumbnail on the server: downloaded and shown.
  QJsonObject row = server.store().row(QStringLiteral("users"), 1);
  row.insert(QStringLiteral("photo_thumb"), server.origin() + "/images/users/1_thumb.png");
  server.store().replaceRow(QStringLiteral("users"), row);
  testing_support::drive(form->provider().loadUser());
  // The load brings only the address of the thumbnail; the picture is downloaded afterwards, hence
  // the wait.
  ASSERT_TRUE(waitUntil([&] { return form->photoButton()->showsPicture(); }, 8000));
}

TEST_F(ProfileScreenTest, AChosenPhotoIsSentAsAJpegPartAndServedBack) {
  signedIn();
  // The provider is built by hand, without its widget, so that the photo picker can be replaced by
  // one that returns whatever the test has set last.
  zunaro::ProfilePageUserDataDeps deps;
  deps.api = &api();
  deps.auth = auth;
  std::optional<zunaro::ImageData> next;
  // The picker holds a reference to the variable, so each assignment below changes the next pick.
  // An empty value stands for a cancelled pick. The variable is declared before the provider and
  // so outlives it.
  deps.pickPhoto = [&next]() -> QCoro::Task<std::optional<zunaro::ImageData>> { co_return next; };
  zunaro::ProfilePageUserDataWidgetProvider holder(deps);
  testing_support::drive(holder.loadUser());
  // A cancelled pick and a file that is no picture change nothing.
  testing_support::drive(holder.addPhoto());
  EXPECT_FALSE(holder.photo());
  next = zunaro::ImageData{QByteArrayLiteral("not a picture")};
  testing_support::drive(holder.addPhoto());
  EXPECT_FALSE(holder.photo());
  next = zunaro::ImageData{profilePng()};
  testing_support::drive(holder.addPhoto());
  ASSERT_TRUE(holder.photo());
  holder.nameController().setText(QStringLiteral("Ana Maria Dona"));
  testing_support::drive(holder.save());
  const standin::StandinRequest sent = server.requests(QStringLiteral("users/update")).last();
  ASSERT_EQ(sent.path, QStringLiteral("users/update"));
  const QList<standin::StandinFormPart> parts = sent.formParts();
  // The three text fields read in the first test plus the photo make four parts, with the photo
  // last. The checks go by position, so a new field in the form has to be reflected here.
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[3].name, QByteArray("photo"));
  EXPECT_EQ(parts[3].fileName, QStringLiteral("image.jpg"));
  EXPECT_EQ(parts[3].contentType, QByteArray("image/jpg"));
  // These two bytes open every JPEG file. The picked data was a PNG, so the photo was converted
  // before sending, not just renamed.
  EXPECT_TRUE(parts[3].value.startsWith("\xFF\xD8"));
  ASSERT_TRUE(auth->user().photoThumb.has_value());
  // The session takes the thumbnail's address from the server's reply; nothing in the test sets
  // it.
  EXPECT_TRUE(auth->user().photoThumb->startsWith(server.origin() + "/images/users/uploaded/"));
}

TEST_F(ProfileScreenTest, WithoutASessionTheErrorPageOffersARetry) {
  // Only the API is given and nobody has signed in, so the load has no user to fall back on and
  // ends at the error page. The widget is shown on its own, without the navigator.
  zunaro::UserFormScreenDeps deps;
  deps.api = &api();
  zunaro::ProfilePageUserDataWidget form(deps);
  form.show();
  ASSERT_TRUE(waitUntil([&] { return form.currentPage() == form.errorPage(); }));
  EXPECT_EQ(form.errorPage()->messageLabel()->text(),
            QStringLiteral("Não foi possível carregar os dados. Deseja tentar novamente?"));
  ASSERT_NE(form.errorPage()->button(), nullptr);
}

// The deletion dialog.

class DeleteAccountTest : public ProfileScreenTest {
 protected:
  // Besides returning the content, this stores the dialog around it in the fixture, so it must run
  // before a test uses that member. Null means that the dialog did not appear or does not hold the
  // expected content.
  zunaro::ModalDeleteAccountWidget* openDialog(zunaro::ProfilePageUserDataWidget* form) {
    QTest::mouseClick(form->deleteAccountButton(), Qt::LeftButton);
    if (!waitUntil([&] { return shownDialog(QStringLiteral("deleteAccountDialog")) != nullptr; })) {
      return nullptr;
    }
    dialog = shownDialog(QStringLiteral("deleteAccountDialog"));
    return dialog->findChild<zunaro::ModalDeleteAccountWidget*>();
  }
  // Presses delete once and returns the text then shown under the password. The press may end in
  // two ways: a request reaches the server, or the form refuses by itself and shows an error.
  // Waiting for requests alone would run into the time-out on a blank password.
  QString pressDelete(zunaro::ModalDeleteAccountWidget* modal, const QString& password) {
    type(modal->passwordInput(), password);
    // Read before the click, so that a request which arrives quickly is still seen as new.
    const int before = server.requestCount(QStringLiteral("auth/delete"));
    QTest::mouseClick(modal->deleteButton(), Qt::LeftButton);
    waitUntil([&] {
      return !modal->provider().isLoading() && !auth->isDeleting() &&
             (server.requestCount(QStringLiteral("auth/delete")) > before ||
              !errorUnder(modal->passwordInput()).isEmpty());
    });
    return errorUnder(modal->passwordInput());
  }
  // Set by the opening helper and not reset when the dialog closes. Tests that close it keep a
  // guarded pointer beside it, because the dialog may be deleted by then.
  QDialog* dialog{};
};

TEST_F(DeleteAccountTest, ThePasswordIsRefusedOnlyWhenBlankAndSentAsTyped) {
  signedIn();
  zunaro::ProfilePageUserDataWidget* form = loaded();
  ASSERT_NE(form, nullptr);
  zunaro::ModalDeleteAccountWidget* modal = openDialog(form);
  ASSERT_NE(modal, nullptr);
  savePicture(dialog, QStringLiteral("delete_account"));
  // A press outside does not close it.
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());

  // The last row is the right password with a blank on each side. The server refuses it, which it
  // would not do had the blanks been trimmed on the way.
  struct Case {
    const char* what;
    QString typed;
    bool sent;
    QString shown;
  } cases[] = {
      {"empty", QString(), false, QStringLiteral("Senha inválida")},
      {"blanks only", QStringLiteral("    "), false, QStringLiteral("Senha inválida")},
      // Short, with blanks around: sent exactly so; the server compares it.
      {"blanks kept", QStringLiteral(" Dono123 "), true,
       QStringLiteral("Senha incorreta\nA senha informada está incorreta\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = server.requestCount(QStringLiteral("auth/delete"));
    EXPECT_EQ(pressDelete(modal, c.typed), c.shown);
    // Rows refused on the spot must leave the count as it was; the sent one raises it by exactly
    // one.
    EXPECT_EQ(server.requestCount(QStringLiteral("auth/delete")), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(server.requests(QStringLiteral("auth/delete"))
                    .last()
                    .json()
                    .toObject()
                    .value(QStringLiteral("password")),
                QJsonValue(c.typed));
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(auth->isSignedIn());
  }

  // A refusal with its own message and two errors, each on its line.
  server.setFault(
      QStringLiteral("DELETE auth/delete"),
      standin::StandinFault::error(
          422,
          QJsonObject{
              {"code", 422},
              {"message", "Não foi possível excluir"},
              {"data", QJsonObject{{"errors", QJsonArray{"Primeiro motivo", "Segundo motivo"}}}}})
          .once());
  // The password is right this time, so only the prepared reply keeps the account from being
  // deleted. The expected text is the message, a line break, then each error with its own line
  // break.
  EXPECT_EQ(pressDelete(modal, QStringLiteral("Dono123")),
            QStringLiteral("Não foi possível excluir\nPrimeiro motivo\nSegundo motivo\n"));
  // A dropped connection: the client's own text.
  server.setFault(QStringLiteral("DELETE auth/delete"), standin::StandinFault::drop().once());
  // Only the presence of a text is checked, since the wording comes from the client and not from
  // the server.
  EXPECT_FALSE(pressDelete(modal, QStringLiteral("Dono123")).isEmpty());
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_TRUE(dialog->isVisible());
  // Esc does what cancel does: it closes, the account kept.
  QPointer<QDialog> open(dialog);
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !open || !open->isVisible(); }));
  EXPECT_TRUE(auth->isSignedIn());
}

TEST_F(DeleteAccountTest, WhileDeletingBothButtonsRestAndSuccessEndsAtTheLogin) {
  signedIn();
  // The open orders' offline copy of the company exists.
  zunaro::PreferencesStore& prefs = store();
  // Both entries are written by hand so that their absence at the end proves they were erased. The
  // number in the first key is the id of the user's company, 1.
  prefs.setString(QStringLiteral("openedOrdersCache_1"), QStringLiteral("[]"));
  prefs.setString(QStringLiteral("jwtTime"), QStringLiteral("2026-01-01T00:00:00Z"));
  zunaro::ProfilePageUserDataWidget* form = loaded();
  ASSERT_NE(form, nullptr);
  zunaro::ModalDeleteAccountWidget* modal = openDialog(form);
  ASSERT_NE(modal, nullptr);
  QPointer<QDialog> shown(dialog);
  // The 400 ms delay keeps the deletion running while the presses below are made.
  server.setFault(QStringLiteral("DELETE auth/delete"), standin::StandinFault::delay(400).once());
  type(modal->passwordInput(), QStringLiteral("Dono123"));
  QTest::mouseClick(modal->deleteButton(), Qt::LeftButton);
  // Checked without a wait: the click itself must start the deletion, before control returns to
  // the test.
  ASSERT_TRUE(auth->isDeleting());
  EXPECT_TRUE(modal->deleteButton()->options().isLoading);
  EXPECT_TRUE(modal->cancelButton()->options().isDisabled);
  // Neither press may have an effect. The dialog still being visible shows it for cancel, and the
  // request count of 1 further down shows it for delete.
  QTest::mouseClick(modal->cancelButton(), Qt::LeftButton);
  QTest::mouseClick(modal->deleteButton(), Qt::LeftButton);
  // Nor does Esc while the deletion runs.
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(shown && shown->isVisible());

  // Both conditions are needed: the stored entries are examined next, and the clean-up must be
  // complete by then.
  ASSERT_TRUE(waitUntil([&] { return !auth->isSignedIn() && !auth->isDeleting(); }, 8000));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/delete")), 1);
  for (const char* key : {"jwt", "refresh", "jwtTime", "openedOrdersCache_1"}) {
    EXPECT_FALSE(prefs.containsKey(QString::fromLatin1(key))) << key;
  }
  // In the user's place, the empty user record.
  const std::optional<zunaro::Json> storedUser =
      zunaro::parseJson(prefs.getString(QStringLiteral("user")).value_or(QString()).toUtf8());
  ASSERT_TRUE(storedUser && storedUser->is_object());
  EXPECT_EQ(zunaro::Convert::valueAt(*storedUser, "id"), zunaro::Json(0));
  // The dialog closing and the login page arriving are waited for separately, so the test does not
  // depend on which comes first.
  ASSERT_TRUE(waitUntil([&] { return !shown || !shown->isVisible(); }));
  ASSERT_TRUE(waitUntil(
      [&] {
        zunaro::RoutePage* page = navigation().currentPage();
        return page && page->name() == QStringLiteral("/login");
      },
      8000));
  // The account is gone: it no longer signs in.
  signIn("dono@zunaro.test", "Dono123");
  EXPECT_FALSE(auth->isSignedIn());
}

// Needs no fixture, since the text is built by a static function from the reply alone. Without a
// list of errors the message stands alone, with no line break. With a list, a break follows the
// message and each error: "M" with "a" and "b" gives "M\na\nb\n". A missing message still leaves
// its break, so the text starts with an empty line.
TEST(ModalDeleteAccountRefusal, TheMessageThenEachErrorOnItsOwnLine) {
  struct Case {
    const char* what;
    const char* reply;
    QString text;
  } cases[] = {
      {"message only", R"({"code":422,"message":"Senha incorreta"})",
       QStringLiteral("Senha incorreta")},
      {"errors not a list", R"({"message":"M","data":{"errors":"x"}})", QStringLiteral("M")},
      {"two errors", R"({"message":"M","data":{"errors":["a","b"]}})", QStringLiteral("M\na\nb\n")},
      {"no message", R"({"data":{"errors":["a"]}})", QStringLiteral("\na\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The parsed reply is used without a check, so every row has to hold valid JSON.
    EXPECT_EQ(zunaro::ModalDeleteAccountWidgetProvider::refusalText(
                  *zunaro::parseJson(std::string_view(c.reply))),
              c.text);
  }
}

}  // namespace
}  // namespace users_test
