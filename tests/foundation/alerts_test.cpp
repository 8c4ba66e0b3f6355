/*
 * Checks alerts, toasts and link opening with real dialogs over a shown window, answered by mouse
 * clicks. An alert call hands back a task; the test waits until DialogService lists one open
 * dialog, finds its labels and buttons by object name, answers it and then drives the task to its
 * result. DialogService is shared by the whole process, so each dialog has to be closed before the
 * next one is awaited. Links end in a fake launcher that records them instead of opening them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <QFile>
#include <QTemporaryDir>

#include "interface/platform_plugins.h"
#include "interface/process_control.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "main/ui_feedback.h"
#include "models/maintenance_info.h"
#include "pages/online_menu/generate_qr_code_menu_widget.h"
#include "routes/navigation_service.h"
#include "singleton/alerts.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/modal_maintenance.h"
#include "widgets/kit/toast_overlay.h"

namespace {

using zunaro::AlertAnswer;
using zunaro::AlertOptions;
using zunaro::Alerts;
using zunaro::DialogService;

// Records each address in a list owned by the fixture, since the launcher itself is handed over to
// the registrar. It reports success, so a refused link can only come from the code in front of it.
class FakeUrlLauncher : public zunaro::UrlLauncherPlugin {
 public:
  explicit FakeUrlLauncher(QList<QUrl>* opened) : opened_(opened) {}
  bool launch(const QUrl& url) override {
    opened_->append(url);
    return true;
  }

 private:
  QList<QUrl>* opened_;
};

// The result is dereferenced without a check, so the text has to be valid JSON.
zunaro::Json parseJson(const char* text) {
  return *zunaro::parseJson(std::string_view(text));
}

class AlertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts in these tests are Brazilian Portuguese, so the language is set before
    // any dialog is built.
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    window.resize(1024, 768);
    window.show();
    // Alerts called without a window of their own appear over this one; without it they end as
    // dismissed, as NoContextShowsNothing checks.
    scope.get<zunaro::NavigationService>().setMainWindow(&window);
    registrar.registerPlugin(zunaro::UrlLauncherPlugin::kRegistrationName,
                             std::make_unique<FakeUrlLauncher>(&opened));
    scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
  }
  void TearDown() override {
    // A test that stops at a failed assertion leaves its dialog open in the shared service, where
    // it would upset the count in the next test's openAlert.
    for (QDialog* dialog : DialogService::instance().openDialogs()) dialog->reject();
  }

  // The one alert on screen, once it is there.
  QDialog* openAlert() {
    // Waits for exactly one dialog. With a leftover one still open the count would be 2 and the
    // result null, so loops over several cases wait for the list to empty between rounds.
    if (!testing_support::waitUntil(
            [] { return DialogService::instance().openDialogs().size() == 1; }))
      return nullptr;
    return DialogService::instance().openDialogs().first();
  }
  zunaro::UrlLauncherPlugin* launcher() {
    return scope.get<zunaro::PluginDirectory>().find<zunaro::UrlLauncherPlugin>();
  }
  // The card's collaborators as an opener without a session hands them in.
  zunaro::MenuCardDeps menuCard() {
    // Only the launcher and the feedback are filled in. The rest stays at its defaults, which is
    // why the poster's suggested name has no company part.
    zunaro::MenuCardDeps deps;
    deps.launcher = launcher();
    deps.feedback = &toasts;
    return deps;
  }
  // Gives null when the dialog has no child of that name and type; button() below does the same,
  // and the tests use this to check that a part is absent.
  static QLabel* label(QDialog* dialog, const char* name) {
    return dialog->findChild<QLabel*>(QString::fromLatin1(name));
  }
  static QAbstractButton* button(QDialog* dialog, const char* name) {
    return dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }

  // Declared before the toasts, which are built from its navigation service, and so destroyed
  // after them.
  zunaro::AppScope scope;
  // The card's toasts, on the toast overlay as in the application.
  zunaro::UiFeedback toasts{scope.get<zunaro::NavigationService>(),
                            zunaro::ProcessControl::instance()};
  QWidget window;
  zunaro::PluginRegistrar registrar;
  QList<QUrl> opened;
};

// The sign may be followed by a space, case does not matter, and the tag name has to be complete
// and properly ended. "<pizza>" starts with the known "p" but goes on with letters, and "<p" has
// nothing after the name, so both are plain text.
TEST(AlertsHtml, OnlyAKnownTagAfterTheSignCounts) {
  struct Case {
    const char* name;
    const char* text;
    bool html;
  };
  const Case cases[] = {
      {"paragraph", "<p>Novidades</p>", true},
      {"upper-case line break", "linha<BR>outra", true},
      {"tag with attributes", "<a href=\"x\">link</a>", true},
      {"space inside the sign", "< strong>x</strong>", true},
      {"heading", "<h3>Título</h3>", true},
      {"less-than and a word", "total < 5 itens", false},
      {"tag name glued to text", "<pizza> e <bolo", false},
      {"tag name with no end", "<p", false},
      {"unknown tag", "<table><tr>", false},
      {"plain text", "Pedido salvo", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Alerts::isHtmlContent(QString::fromUtf8(c.text)), c.html) << c.name;
  }
}

TEST_F(AlertsTest, ShowAlertDefaultsAndPlainServerText) {
  // The options are left at their defaults, which treat the text as coming from the server: the
  // "<p>" has to show as written characters, not as formatting.
  auto answer = Alerts::showAlert(QStringLiteral("<p>Texto do servidor</p>"));
  QDialog* dialog = openAlert();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(label(dialog, "title")->text(), QStringLiteral("Atenção"));
  EXPECT_EQ(label(dialog, "message")->textFormat(), Qt::PlainText);
  EXPECT_EQ(button(dialog, "confirm")->text(), QStringLiteral("Voltar"));
  // No cancel text or function was given, so the button is not created at all instead of being
  // hidden.
  EXPECT_EQ(button(dialog, "cancel"), nullptr);
  QTest::mouseClick(button(dialog, "confirm"), Qt::LeftButton);
  EXPECT_EQ(testing_support::drive(std::move(answer)), AlertAnswer::Confirmed);
}

TEST_F(AlertsTest, OwnTextThatLooksLikeHtmlIsRichText) {
  AlertOptions options;
  // Marks the text as the program's own. Together with the recognised "<p>" tag this switches the
  // label to rich text.
  options.ownText = true;
  auto answer = Alerts::showAlert(QStringLiteral("<p>Versão nova</p>"), options);
  QDialog* dialog = openAlert();
  ASSERT_NE(dialog, nullptr);
  QLabel* message = label(dialog, "message");
  EXPECT_EQ(message->textFormat(), Qt::RichText);
  // With this off, QLabel does not open a clicked link by itself but only signals it, which leaves
  // the decision to the program.
  EXPECT_FALSE(message->openExternalLinks());
  // Closing without a button gives Dismissed, a different answer from the Cancelled of the cancel
  // button.
  dialog->reject();
  EXPECT_EQ(testing_support::drive(std::move(answer)), AlertAnswer::Dismissed);
}

TEST_F(AlertsTest, CancelButtonOnlyWithTextAndFunction) {
  int cancelled = 0;
  int confirmed = 0;
  AlertOptions options;
  options.title = QStringLiteral("Excluir");
  options.titleOk = QStringLiteral("Sim");
  options.okButton = [&] { ++confirmed; };
  // The text and the function are both set here, and the button appears; the test of the defaults
  // sets neither and finds none.
  options.cancelText = QStringLiteral("Não");
  options.cancelFunction = [&] { ++cancelled; };
  auto answer = Alerts::showAlert(QStringLiteral("Excluir o pedido?"), options);
  QDialog* dialog = openAlert();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(label(dialog, "title")->text(), QStringLiteral("Excluir"));
  ASSERT_NE(button(dialog, "cancel"), nullptr);
  QTest::mouseClick(button(dialog, "cancel"), Qt::LeftButton);
  // The answer is read first: driving the task to its end makes sure that the callbacks have had
  // their turn before they are counted.
  EXPECT_EQ(testing_support::drive(std::move(answer)), AlertAnswer::Cancelled);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(AlertsTest, PreAnsweredAlertsAreNeverShown) {
  // The function answers in place of the user. Accepted comes back as Confirmed, and the okButton
  // callback still runs although no dialog appears.
  DialogService::instance().setPreAnswer(
      [](QDialog&) { return std::optional<int>(QDialog::Accepted); });
  int confirmed = 0;
  AlertOptions options;
  options.okButton = [&] { ++confirmed; };
  EXPECT_EQ(testing_support::drive(Alerts::showAlert(QStringLiteral("x"), options)),
            AlertAnswer::Confirmed);
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(DialogService::instance().openDialogs().isEmpty());
}

TEST_F(AlertsTest, ListErrorShowsEachErrorUnderTheReplysMessage) {
  // The list mixes a text and a number. Each becomes one line, so the number 42 is shown as "42"
  // under the first error.
  auto answer = Alerts::showAlertListError(parseJson(
      R"({"code":422,"message":"Dados inválidos","data":{"errors":["nome obrigatório",42]}})"));
  QDialog* dialog = openAlert();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(label(dialog, "title")->text(), QStringLiteral("Atenção"));
  EXPECT_EQ(label(dialog, "message")->text(), QStringLiteral("Dados inválidos"));
  EXPECT_EQ(label(dialog, "errors")->text(), QStringLiteral("nome obrigatório\n42"));
  EXPECT_EQ(button(dialog, "confirm")->text(), QStringLiteral("Voltar"));
  // The answer does not matter here, but the dialog is closed and the task driven to its end so
  // that nothing is left waiting.
  dialog->reject();
  testing_support::drive(std::move(answer));
}

TEST_F(AlertsTest, ListErrorWithoutAListShowsTheMessageOrTheFallback) {
  struct Case {
    const char* name;
    const char* reply;
    const char* message;
  };
  // Neither reply has a list of errors. The reply's own message is used when there is one,
  // otherwise a fixed text.
  const Case cases[] = {
      {"only a message", R"({"code":400,"message":"Produto inativo"})", "Produto inativo"},
      {"neither", R"({"code":400})", "Falha ao executar operação"},
  };
  for (const Case& c : cases) {
    auto answer = Alerts::showAlertListError(parseJson(c.reply));
    QDialog* dialog = openAlert();
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(label(dialog, "title")->text(), QStringLiteral("Atenção")) << c.name;
    EXPECT_EQ(label(dialog, "message")->text(), QString::fromUtf8(c.message)) << c.name;
    dialog->reject();
    testing_support::drive(std::move(answer));
    // openAlert accepts exactly one open dialog, so the next round starts only when this one has
    // left the list.
    ASSERT_TRUE(testing_support::waitUntil(
        [] { return DialogService::instance().openDialogs().isEmpty(); }));
  }
}

// Turns the alert's answer into an int so that alerts and DialogService::show, which already gives
// an int, fit the same function type in the cases below. The task is taken by value and so lives
// in the coroutine until it ends.
QCoro::Task<int> viaAlert(QCoro::Task<AlertAnswer> task) {
  co_return static_cast<int>(co_await std::move(task));
}

// A press on the dialog's window outside its card: where the barrier is.
void clickOutsideTheCard(QDialog* dialog) {
  // The dialog's window is larger than its card, so a point two pixels from its corner hits the
  // dialog itself and not a child of the card.
  QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

TEST_F(AlertsTest, ClickOutsideClosesOnlyWhereAllowed) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<int>()> open;
    bool closes;
  };
  const Case cases[] = {
      {"plain alert", [] { return viaAlert(Alerts::showAlert(QStringLiteral("Pedido salvo"))); },
       true},
      {"list of errors",
       [] {
         // The list of errors must be closed deliberately: a stray click outside would lose the
         // details that the user has to correct.
         return viaAlert(Alerts::showAlertListError(
             parseJson(R"({"message":"Dados inválidos","data":{"errors":["nome"]}})")));
       },
       false},
      {"maintenance notice",
       [] {
         return DialogService::instance().show(
             new zunaro::ModalMaintenance(zunaro::MaintenanceInfo{}));
       },
       true},
  };
  for (const Case& c : cases) {
    auto closed = c.open();
    QDialog* dialog = openAlert();
    ASSERT_NE(dialog, nullptr) << c.name;
    clickOutsideTheCard(dialog);
    // Taken right after the click, before other events run, so the dialog has to close within the
    // click itself.
    const bool gone = !dialog->isVisible();
    EXPECT_EQ(gone, c.closes) << c.name;
    // A dialog that stayed open still has to be answered, or its task would never end and the
    // drive below could not finish.
    if (!gone) dialog->reject();
    testing_support::drive(std::move(closed));
    ASSERT_TRUE(testing_support::waitUntil(
        [] { return DialogService::instance().openDialogs().isEmpty(); }));
  }
}

TEST_F(AlertsTest, AClickOnTheCardKeepsADismissibleAlertOpen) {
  auto answer = Alerts::showAlert(QStringLiteral("Pedido salvo"));
  QDialog* dialog = openAlert();
  ASSERT_NE(dialog, nullptr);
  QLabel* message = label(dialog, "message");
  // The message label lies inside the card, so this click must not be taken for one on the
  // barrier, even though this alert may be dismissed.
  QTest::mouseClick(message, Qt::LeftButton);
  EXPECT_EQ(DialogService::instance().openDialogs().size(), 1);
  clickOutsideTheCard(dialog);
  EXPECT_EQ(testing_support::drive(std::move(answer)), AlertAnswer::Dismissed);
}

// Answers at once with the given path, in place of a file dialog that would wait for a user.
QCoro::Task<QString> answerPath(QString path) {
  co_return path;
}

TEST_F(AlertsTest, MenuQrCardTextsAndButtons) {
  struct Case {
    const char* name;
    std::optional<QString> tableName;
    QStringList shown;
    const char* absent;
  };
  // The last field is the object name of a label that belongs to the other variant. It is checked
  // by name because the text "Cardápio digital" appears in both cards, in the top bar.
  const Case cases[] = {
      {"menu card", std::nullopt, {QStringLiteral("Cardápio digital")}, "tableName"},
      {"table card",
       QStringLiteral("Mesa 7"),
       {QStringLiteral("Mesa 7"), QStringLiteral("Peça pelo seu smartphone")},
       "menuTitle"},
  };
  const QString link = QStringLiteral("https://cardapio.example/menu/pizzaria/7");
  for (const Case& c : cases) {
    // Emptied in each round, so the size of 1 checked below counts only this card's click.
    opened.clear();
    auto closed = Alerts::alertMenuOnline(&window, menuCard(), link, c.tableName);
    QDialog* dialog = openAlert();
    ASSERT_NE(dialog, nullptr) << c.name;
    QStringList texts;
    for (QLabel* shown : dialog->findChildren<QLabel*>()) texts << shown->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Cardápio digital"))) << c.name << ": the top bar";
    for (const QString& text : c.shown)
      EXPECT_TRUE(texts.contains(text)) << c.name << ": " << text.toStdString();
    EXPECT_EQ(dialog->findChild<QLabel*>(QString::fromLatin1(c.absent)), nullptr) << c.name;
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("qrCode")), nullptr) << c.name;

    QAbstractButton* view = button(dialog, "viewLink");
    ASSERT_NE(view, nullptr) << c.name;
    EXPECT_EQ(view->toolTip(), QStringLiteral("Visualizar")) << c.name;
    QTest::mouseClick(view, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1) << c.name;
    EXPECT_EQ(opened[0], QUrl(link)) << c.name;
    EXPECT_EQ(button(dialog, "saveCard")->toolTip(), QStringLiteral("Salvar")) << c.name;

    clickOutsideTheCard(dialog);
    EXPECT_EQ(DialogService::instance().openDialogs().size(), 1)
        << c.name << ": a click outside keeps it";
    // A click outside does not close this card, so its own button is used to end the task.
    QTest::mouseClick(button(dialog, "closeCard"), Qt::LeftButton);
    testing_support::drive(std::move(closed));
    ASSERT_TRUE(testing_support::waitUntil(
        [] { return DialogService::instance().openDialogs().isEmpty(); }));
  }
}

TEST_F(AlertsTest, MenuQrCardSavesThePosterAsPng) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("cartaz.png"));
  auto closed = Alerts::alertMenuOnline(&window, menuCard(),
                                        QStringLiteral("https://cardapio.example/menu/x"));
  QDialog* dialog = openAlert();
  ASSERT_NE(dialog, nullptr);
  // The holder is found among the dialog's children, which lets the test replace its question for
  // a path before the save button is pressed.
  auto* holder = dialog->findChild<zunaro::GenerateQrCodeMenuWidgetProvider*>();
  ASSERT_NE(holder, nullptr);
  QString suggested;
  // Keeps the suggested file name for a later check and answers with a path in the temporary
  // folder, so no file dialog opens.
  holder->setAskSavePath([&suggested, path](QString name) {
    suggested = name;
    return answerPath(path);
  });
  QTest::mouseClick(button(dialog, "saveCard"), Qt::LeftButton);
  // The click only starts the saving, so the test waits for the file to appear.
  ASSERT_TRUE(testing_support::waitUntil([&] { return QFile::exists(path); }));
  EXPECT_EQ(suggested, QStringLiteral("cardapio.png")) << "no company: an empty slug";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The hex escape ends before the P, which is not a hex digit, so this compares the bytes 89 50
  // 4E 47 that open every PNG file.
  EXPECT_TRUE(file.read(8).startsWith("\x89PNG"));
  auto* toast = scope.get<zunaro::ToastOverlay>().current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), QStringLiteral("Imagem salva em: ") + path);
  dialog->reject();
  testing_support::drive(std::move(closed));
}

TEST_F(AlertsTest, MenuQrCardOverAContextNoLongerShownIsAnErrorToast) {
  // Never shown, so no card can be placed over it. The task ends by itself, without a dialog to
  // answer.
  QWidget hidden;
  testing_support::drive(
      Alerts::alertMenuOnline(&hidden, menuCard(), QStringLiteral("https://x.example")));
  EXPECT_TRUE(DialogService::instance().openDialogs().isEmpty());
  auto* toast = scope.get<zunaro::ToastOverlay>().current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), QStringLiteral("Falha ao executar operação"));
  // rgba() gives alpha, red, green and blue in that order. The same value marks the toast for a
  // refused link further down.
  EXPECT_EQ(toast->barColor().rgba(), 0xFFC42033);
}

TEST_F(AlertsTest, NoContextShowsNothing) {
  // Without a main window there is nothing to show the alert over. The call has to end by itself
  // as Dismissed, since no dialog exists that could be answered.
  scope.get<zunaro::NavigationService>().setMainWindow(nullptr);
  EXPECT_EQ(testing_support::drive(Alerts::showAlert(QStringLiteral("x"))), AlertAnswer::Dismissed);
}

TEST_F(AlertsTest, CopyToClipboardConfirmsEvenAnEmptyText) {
  // The empty text comes second, while the clipboard still holds "ABC-123", so the check shows
  // that the old content was really replaced.
  for (const QString& text : {QStringLiteral("ABC-123"), QString()}) {
    Alerts::copyToClipBoard(text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    auto* toast = scope.get<zunaro::ToastOverlay>().current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), QStringLiteral("Texto copiado para àrea de transferência."));
    EXPECT_EQ(toast->barColor().rgba(), 0xFF01D595);
  }
}

TEST(AlertsSupport, TheChatAddressKeepsOnlyThePhonesDigits) {
  // The two calls differ only in form: the base address with and without a slash at the end, and
  // the phone as bare digits or with "+", spaces, brackets and a hyphen. Both must give the same
  // address.
  const QUrl bare =
      Alerts::whatsAppUrl(QStringLiteral("https://wa.me"), QStringLiteral("5511999998888"),
                          QStringLiteral("Olá, preciso de suporte\nEmpresa: 1 & 2"));
  const QUrl written =
      Alerts::whatsAppUrl(QStringLiteral("https://wa.me/"), QStringLiteral("+55 (11) 99999-8888"),
                          QStringLiteral("Olá, preciso de suporte\nEmpresa: 1 & 2"));
  EXPECT_EQ(bare, written);
  // The "&" inside the text has to become %26, as it would otherwise end the text parameter; the
  // line break becomes %0A.
  EXPECT_EQ(
      bare.toString(QUrl::FullyEncoded),
      QStringLiteral(
          "https://wa.me/"
          "5511999998888?text=Ol%C3%A1%2C%20preciso%20de%20suporte%0AEmpresa%3A%201%20%26%202"));
}

TEST_F(AlertsTest, SupportChatOpensThroughTheUrlLauncher) {
  // The phone is set through the environment for this test. "+55 11 4000-1234" is reduced to
  // 551140001234 in the address.
  testing_support::ScopedEnv env("ZUNARO_SUPPORT_PHONE", QByteArray("+55 11 4000-1234"));
  testing_support::drive(Alerts::openWhatsAppSupport(nullptr, launcher()));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].toString().startsWith(QStringLiteral("https://wa.me/551140001234?text=")));
  // Decoded before comparing, so the line break and the accent can be written plainly. The text
  // after "Versão: " is left open.
  EXPECT_TRUE(
      opened[0].query(QUrl::FullyDecoded).contains(QStringLiteral("Sistema: Windows\nVersão: ")));
}

TEST_F(AlertsTest, OnlyWebLinksFromDataAreOpened) {
  struct Case {
    const char* name;
    const char* url;
    bool opens;
  };
  // Only http and https may pass. An address without a scheme is refused as well, not completed to
  // a web address.
  const Case cases[] = {
      {"https", "https://youtube.com/watch?v=1", true},
      {"http", "http://cardapio.example/loja", true},
      {"file", "file:///etc/passwd", false},
      {"javascript", "javascript:alert(1)", false},
      {"custom scheme", "zunaroonline://abrir", false},
      {"no scheme", "www.example.com", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(Alerts::openExternalLink(launcher(), QUrl(QString::fromUtf8(c.url))), c.opens)
        << c.name;
    // A refused address must not reach the launcher at all; the return value alone would not show
    // that.
    EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.name;
    if (!c.opens) {
      auto* toast = scope.get<zunaro::ToastOverlay>().current();
      ASSERT_NE(toast, nullptr) << c.name;
      EXPECT_EQ(toast->barColor().rgba(), 0xFFC42033) << c.name;
    }
  }
}

}  // namespace

namespace {

TEST(DialogServiceLifetime, ADialogDestroyedWithItsWindowEndsTheWait) {
  zunaro::AppScope scope;
  // Created on the heap because the test deletes it while the dialog is still waiting.
  auto* window = new QWidget;
  window->show();
  scope.get<zunaro::NavigationService>().setMainWindow(window);
  auto shown = DialogService::instance().show(new QDialog);
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return DialogService::instance().openDialogs().size() == 1; }));
  delete window;
  // Nobody answered the dialog, yet the wait has to end, with the same result as a rejected one.
  // Otherwise the caller's coroutine would stay suspended for good.
  EXPECT_EQ(testing_support::drive(std::move(shown), 2000), QDialog::Rejected);
}

}  // namespace
