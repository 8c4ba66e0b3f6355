// The password change dialog's holder against the stand-in, signed in as the
// demo owner (password "Dono123").
#include <QJsonObject>

#include "provider/change_password_widget_provider.h"
#include "standin_fault.h"
#include "users_fixture.h"

namespace users_test {
namespace {

using zunaro::ChangePasswordWidgetProvider;

// Each test drives a holder from make(): feedback records the alerts and toasts, and closes counts
// the calls that would close the dialog.
class ChangePasswordTest : public UsersFixture {
 protected:
  void SetUp() override {
    UsersFixture::SetUp();
    // User 1 is also the row that storedPassword() reads, so the account signed in is the one
    // checked.
    signInAs(1);
  }

  std::unique_ptr<ChangePasswordWidgetProvider> make() {
    // The holder gets bare pointers to the client and feedback, and its callback captures this, so
    // it must not outlive the fixture.
    return std::make_unique<ChangePasswordWidgetProvider>(api.get(), &feedback,
                                                          [this] { ++closes; });
  }

  QString storedPassword() {
    return server.store()
        .row(QStringLiteral("users"), 1)
        .value(QStringLiteral("password"))
        .toString();
  }

  int closes{0};
};

TEST_F(ChangePasswordTest, LocalChecksSendNothing) {
  struct Case {
    const char* name;
    QString current;
    QString next;
    const char* currentError;
    const char* nextError;
  } cases[] = {
      {"both empty: only the current password's error", QString(), QString(), "informe_senha_atual",
       ""},
      {"current of blanks counts as empty", QStringLiteral("    "), QStringLiteral("Nova1234"),
       "informe_senha_atual", ""},
      {"new empty", QStringLiteral("Dono123"), QString(), "", "informe_nova_senha"},
      {"new of blanks", QStringLiteral("Dono123"), QStringLiteral("     "), "",
       "informe_nova_senha"},
      {"new too weak for the rule", QStringLiteral("Dono123"), QStringLiteral("abcdef"), "",
       "informe_uma_senha_valida"},
      {"new short once trimmed", QStringLiteral("Dono123"), QStringLiteral("  Ab1  "), "",
       "informe_uma_senha_valida"},
  };
  // A new holder for each row keeps one row's errors out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto holder = make();
    holder->currentPassword().controller.setText(c.current);
    holder->newPassword().controller.setText(c.next);
    run(holder->changePassword());
    // Both errors are compared in each row, and "" means none. With both fields empty only the
    // current password's key is set, so the checks stop at the first failure.
    EXPECT_EQ(holder->currentPassword().error, QString::fromLatin1(c.currentError));
    EXPECT_EQ(holder->newPassword().error, QString::fromLatin1(c.nextError));
    EXPECT_FALSE(holder->isLoading());
    // The texts stay as typed: "  Ab1  " is judged trimmed but keeps its blanks in the field.
    EXPECT_EQ(holder->currentPassword().controller.text(), c.current);
    EXPECT_EQ(holder->newPassword().controller.text(), c.next);
  }
  // Counted after the loop, so the zero covers all the rows.
  EXPECT_EQ(server.requestCount(QStringLiteral("users/change-password")), 0);
  EXPECT_EQ(closes, 0);
}

TEST_F(ChangePasswordTest, SendsTheCurrentAsTypedAndTheNewTrimmed) {
  struct Case {
    const char* name;
    QString current;
    QString next;
    bool accepted;
  } cases[] = {
      {"plain change", QStringLiteral("Dono123"), QStringLiteral("  Nova1234 "), true},
      // The same as the current one: the server decides.
      {"new equal to the current", QStringLiteral("Nova1234"), QStringLiteral("Nova1234"), true},
      // Blanks around the current one are part of it: the stored password
      // has none, so the server refuses.
      {"current with blanks around it", QStringLiteral(" Nova1234 "), QStringLiteral("Outra123"),
       false},
      {"wrong current", QStringLiteral("Errada123"), QStringLiteral("Outra123"), false},
  };
  // The rows share one server, so their order matters: the first turns Dono123 into Nova1234, and
  // the others start from Nova1234.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that the counts below belong to this row alone.
    server.clearRequests();
    feedback.errorAlerts.clear();
    feedback.toasts.clear();
    closes = 0;
    const QString before = storedPassword();
    auto holder = make();
    holder->currentPassword().controller.setText(c.current);
    holder->newPassword().controller.setText(c.next);
    run(holder->changePassword());
    ASSERT_EQ(server.requestCount(QStringLiteral("users/change-password")), 1);
    const QJsonObject body = server.lastRequest().json().toObject();
    // QJsonObject gives its keys sorted, so the order sent doesn't matter, but an extra key fails.
    EXPECT_EQ(body.keys(),
              (QStringList{QStringLiteral("current_password"), QStringLiteral("new_password")}));
    EXPECT_EQ(body.value(QStringLiteral("current_password")).toString(), c.current);
    EXPECT_EQ(body.value(QStringLiteral("new_password")).toString(), c.next.trimmed());
    EXPECT_FALSE(holder->isLoading());
    if (c.accepted) {
      EXPECT_EQ(closes, 1);
      ASSERT_FALSE(feedback.toasts.empty());
      EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("senha_alterada_com_sucesso"));
      EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::ok);
      EXPECT_EQ(storedPassword(), c.next.trimmed());
    } else {
      EXPECT_EQ(closes, 0);
      EXPECT_EQ(feedback.errorAlerts.size(), 1u);
      EXPECT_EQ(storedPassword(), before);
      // The dialog keeps both texts for another try.
      EXPECT_EQ(holder->currentPassword().controller.text(), c.current);
      EXPECT_EQ(holder->newPassword().controller.text(), c.next);
    }
  }
}

TEST_F(ChangePasswordTest, AHungRequestTimesOutAndTheLogHoldsNeitherPassword) {
  // Far below the 8000 ms given to run(), so the client's own time-out ends the task before
  // drive() would throw.
  api->setTimeouts({400ms, 400ms, 400ms});
  server.setFault(QStringLiteral("POST users/change-password"), standin::StandinFault::hang());
  auto holder = make();
  // The log is searched for just "Dono123", so a copy cut short after that part is found too.
  const QString current = QStringLiteral("Dono123 secreta");
  const QString next = QStringLiteral("NovaSecreta987");
  holder->currentPassword().controller.setText(current);
  holder->newPassword().controller.setText(next);
  run(holder->changePassword(), 8000);
  server.releaseHung();
  EXPECT_FALSE(holder->isLoading());
  EXPECT_EQ(closes, 0);
  ASSERT_EQ(feedback.errorAlerts.size(), 1u);
  const QString log = logText();
  // The path must be in the log first; otherwise the two checks after it would also pass on an
  // empty log.
  EXPECT_TRUE(log.contains(QStringLiteral("users/change-password"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("Dono123"))) << log.toStdString();
  EXPECT_FALSE(log.contains(next)) << log.toStdString();
  EXPECT_EQ(holder->newPassword().controller.text(), next);
}

}  // namespace
}  // namespace users_test
