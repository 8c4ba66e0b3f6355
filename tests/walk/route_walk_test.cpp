// Every route of the table, opened in the assembled application as the
// owner and as the waiter, with each screen's main actions pressed once:
// search, print (to the fake network printer), export (to a temporary
// folder) and save on a form left empty. A route fails on an error toast or
// alert that the stand-in's normal answers do not call for, a load-failure
// view, a printout without the company or the user, a form that takes an
// empty save, an entry in the error log, a warning of a missing
// collaborator, or a translation key on screen.
#include <QDir>
#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

#include <iostream>

#include "models/cash_register.h"
#include "models/client.h"
#include "pages/reports/report_page.h"
#include "routes/routes_generator.h"
#include "support/shown_texts.h"
#include "support/wrapped_texts.h"
#include "translations/translation_catalog.h"
#include "walk_app.h"

namespace walk_test {
namespace {

using zunaro::RouteGenerator;
using zunaro::RouteRow;

// Forms that open filled with stored data: their save writes what is there.
const QSet<QString> kFilledForms{
    QStringLiteral("/settings"),
    QStringLiteral("/settings/user-preferences"),
    QStringLiteral("/company/myCompany"),
    QStringLiteral("/user/profile"),
};

// The routes whose screen needs what a caller hands it: the stand-in's
// seeded records.
QVariantMap argumentsFor(const QString& route, WalkApp& app) {
  const QVariant client = QVariant::fromValue(zunaro::Client::fromMap(app.seededClient(3)));
  const QVariant shift = QVariant::fromValue(zunaro::CashRegister::fromMap(app.closedShift()));
  if (route == QStringLiteral("/order")) {
    return {{QStringLiteral("id"), QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101")}};
  }
  if (route == QStringLiteral("clients/profile")) {
    return {{QStringLiteral("clientUuid"), QStringLiteral("7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03")}};
  }
  if (route.startsWith(QStringLiteral("/clients/"))) {
    return {{QStringLiteral("client"), client}, {QStringLiteral("balance"), 80.0}};
  }
  if (route.startsWith(QStringLiteral("/cash-flow/register/"))) {
    return {{QStringLiteral("register"), shift}};
  }
  return {};
}

// The labels shown under `root`, but for the toast's: what a toast says is
// checked where it is told.
QStringList visibleLabels(QWidget* root) {
  QStringList texts;
  if (!root) return texts;
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
    bool inToast = false;
    for (QWidget* up = label; up && !inToast; up = up->parentWidget()) {
      inToast = qobject_cast<zunaro::ToastOverlayBody*>(up) != nullptr;
    }
    if (!inToast) texts << label->text().trimmed();
  }
  return texts;
}

struct WalkCase {
  int row;
  Role role;
};

class RouteWalk : public ::testing::TestWithParam<WalkCase> {
 protected:
  static void SetUpTestSuite() {
    for (const QString& locale : zunaro::TranslationCatalog::builtIn().localeTexts()) {
      if (const auto* table = zunaro::TranslationCatalog::builtIn().table(locale)) {
        for (auto it = table->begin(); it != table->end(); ++it) keys_.insert(it.key());
      }
    }
  }
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    if (!app_) app_ = std::make_unique<WalkApp>();
    app().signInAs(GetParam().role);
    app().backToBoard();
    // What sign-in and the board told is the board's own route's business.
    app().told.clear();
    app().newErrorLog();
    WarningLog::instance().take();
  }
  void TearDown() override {
    if (app_) app().backToBoard();
  }

  WalkApp& app() { return *app_; }
  QWidget* screen() { return app().screen(); }

  // A key whose text in this language is something else (a key may read
  // as itself).
  static bool isRawKey(const QString& text) {
    return keys_.contains(text) && zunaro::Translations::tr(text) != text;
  }

  // The texts of the failure views and messages: the tables' "erro_…" and
  // "falha…" entries in the language shown.
  static bool isFailureText(const QString& text) {
    static QSet<QString> failures;
    static QString language;
    const QString now = tr("appname") + tr("erro_nao_foi_possivel_carregar");
    if (failures.isEmpty() || language != now) {
      failures.clear();
      language = now;
      for (const QString& key : keys_) {
        if (!key.startsWith(QStringLiteral("erro")) && !key.startsWith(QStringLiteral("falha"))) {
          continue;
        }
        const QString shown = zunaro::Translations::tr(key).section(u'#', 0, 0).trimmed();
        if (shown.size() > 6 && shown != key) failures.insert(shown);
      }
    }
    for (const QString& failure : failures) {
      if (text.startsWith(failure)) return true;
    }
    return false;
  }

  // Everything that may not have happened during `step`.
  void check(const QString& step, bool refusalExpected = false) {
    app().settle();
    const QString where =
        QStringLiteral("%1 (%2)").arg(step, QString::fromLatin1(roleName(GetParam().role)));
    for (const Told& told : app().told) {
      const bool refusal = refusalExpected;
      if (told.kind == Told::Kind::errorToast && !refusal) {
        ADD_FAILURE() << where.toStdString() << ": error toast \"" << told.text.toStdString()
                      << '"';
      }
      if (told.kind == Told::Kind::alert && !refusal) {
        ADD_FAILURE() << where.toStdString() << ": alert \"" << told.text.toStdString() << '"';
      }
    }
    if (const QString log = app().newErrorLog(); !log.trimmed().isEmpty()) {
      ADD_FAILURE() << where.toStdString() << ": error log\n" << log.toStdString();
    }
    static const QRegularExpression missing(
        QStringLiteral("nullptr|null (sender|receiver|parameter)|not built yet"));
    for (const QString& warning : WarningLog::instance().take()) {
      if (missing.match(warning).hasMatch()) {
        ADD_FAILURE() << where.toStdString() << ": missing collaborator: " << warning.toStdString();
      }
    }
    checkScreens(where);
  }

  // The shown windows: no failure view, no translation key.
  void checkScreens(const QString& where) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9_]*_[A-Za-z0-9_]+"));
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      for (const QString& label : visibleLabels(top)) {
        if (isFailureText(label)) {
          ADD_FAILURE() << where.toStdString() << ": shows \"" << label.toStdString() << '"';
        }
      }
      const QStringList shown = testing_support::shownTexts(top);
      for (qsizetype at = 0; at < shown.size(); ++at) {
        const QString text = shown.at(at).trimmed();
        if (text.isEmpty()) continue;
        QStringList found;
        if (isRawKey(text) &&
            !(at > 0 && testing_support::endsWrappedText(shown.at(at - 1).trimmed(), text))) {
          found << text;
        }
        for (auto m = word.globalMatch(text); m.hasNext();) {
          const QString candidate = m.next().captured(0);
          if (candidate != text && isRawKey(candidate)) found << candidate;
        }
        for (const QString& key : found) {
          ADD_FAILURE() << where.toStdString() << ": shows the key \"" << key.toStdString() << '"';
        }
      }
    }
  }

  void press(QAbstractButton* button) {
    if (qEnvironmentVariableIsSet("ZUNARO_WALK_TRACE")) {
      std::cout << "[walk] " << route().toStdString() << " presses "
                << labelOf(button).toStdString() << std::endl;
    }
    app().told.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  // Presses every visible "buscar" of the screen.
  void search() {
    const QList<QAbstractButton*> buttons = buttonsLabelled(screen(), {tr("buscar")});
    for (QAbstractButton* button : buttons) {
      press(button);
      check(QStringLiteral("search on ") + route());
    }
  }

  // "imprimir": the printout names the company and, where it has a user
  // line, the user.
  void print() {
    const QList<QAbstractButton*> buttons = buttonsLabelled(screen(), {tr("imprimir")});
    if (buttons.isEmpty()) return;
    std::string why;
    if (qEnvironmentVariableIsSet("ZUNARO_WALK_TRACE")) {
      std::cout << "[walk] " << route().toStdString() << " prints" << std::endl;
    }
    const std::optional<QStringList> lines = app().print(buttons.first(), &why);
    check(QStringLiteral("print on ") + route());
    ASSERT_TRUE(lines) << route().toStdString() << ": " << why;
    const std::string all = lines->join(u'\n').toStdString();
    EXPECT_TRUE(lines->join(u'\n').contains(kPrintedCompany))
        << route().toStdString() << ": printout without the company\n"
        << all;
    for (const QString& line : *lines) {
      if (!line.startsWith(QStringLiteral("USUARIO:"))) continue;
      EXPECT_EQ(line, QStringLiteral("USUARIO: ") +
                          QString::fromLatin1(accountOf(GetParam().role).printedName))
          << route().toStdString() << "\n"
          << all;
    }
  }

  // "exportar" (and a report's "salvar"): a file lands in the folder the
  // save dialog answered.
  void exportFile(const QStringList& labels) {
    const QList<QAbstractButton*> buttons = buttonsLabelled(screen(), labels);
    if (buttons.isEmpty()) return;
    QDir folder(app().exportDir.path());
    for (const QString& name : folder.entryList(QDir::Files)) folder.remove(name);
    const size_t asked = app().saves->asked.size();
    press(buttons.first());
    // "Salvar relatório": the export asks first.
    testing_support::waitUntil(
        [&] { return app().confirmQuestion() || app().saves->asked.size() > asked; });
    const bool saved = testing_support::waitUntil(
        [&] {
          return !folder.entryList(QDir::Files).isEmpty() && app().saves->asked.size() > asked;
        },
        8000);
    check(QStringLiteral("export on ") + route());
    EXPECT_TRUE(saved) << route().toStdString() << ": nothing exported";
  }

  // "salvar" on the form as it opened. A form that opens empty refuses it
  // with a message and sends nothing; one filled with stored data saves.
  void saveEmpty() {
    const QList<QAbstractButton*> buttons =
        buttonsLabelled(screen(), {tr("salvar"), tr("salvar_alteracoes"), tr("cadastrar"),
                                   tr("adicionar_credito"), tr("debitar_saldo")});
    if (buttons.isEmpty()) return;
    const bool filled = kFilledForms.contains(route());
    const QStringList before = visibleLabels(screen());
    const qsizetype requests = app().server.requests().size();
    zunaro::RoutePage* page = app().navigation().currentPage();
    press(buttons.first());
    app().settle();
    const QStringList writes = app().writesSince(requests);
    // A button of that name that leads to another screen is no save.
    if (filled || app().navigation().currentPage() != page) {
      check(QStringLiteral("save on ") + route());
      return;
    }
    QStringList fresh;
    for (const QString& text : visibleLabels(screen())) {
      if (!before.contains(text)) fresh << text;
    }
    bool told = false;
    for (const Told& message : app().told) {
      told = told || message.kind == Told::Kind::toast || message.kind == Told::Kind::errorToast ||
             message.kind == Told::Kind::alert;
    }
    EXPECT_TRUE(writes.isEmpty()) << route().toStdString() << ": an empty form was sent: "
                                  << writes.join(u',').toStdString();
    EXPECT_TRUE(told || !fresh.isEmpty())
        << route().toStdString() << ": an empty save was refused without a message";
    check(QStringLiteral("empty save on ") + route(), true);
  }

  QString route() const { return RouteGenerator::table()[size_t(GetParam().row)].name; }

  // With ZUNARO_WALK_SHOTS set: the opened screen at the three window sizes
  // users have, to look at (not a check).
  void shots() {
    const QString folder = qEnvironmentVariable("ZUNARO_WALK_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QWidget& window = app().window;
    const QSize before = window.size();
    const QSize minimum = window.minimumSize();
    window.setMinimumSize(0, 0);
    QString name = route();
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
      window.resize(size);
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      window.grab().save(
          QDir(folder).filePath(QStringLiteral("%1%2_%3.png")
                                    .arg(QLatin1String(roleName(GetParam().role)), name)
                                    .arg(size.width())));
    }
    window.setMinimumSize(minimum);
    window.resize(before);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  static inline std::unique_ptr<WalkApp> app_;
  static inline QSet<QString> keys_;
};

TEST_P(RouteWalk, OpensAndTakesItsMainActions) {
  const RouteRow& row = RouteGenerator::table()[size_t(GetParam().row)];
  const QVariantMap arguments = argumentsFor(row.name, app());
  // The guard's answer for this user: the route itself, or the page that
  // refuses it.
  const QString expected =
      RouteGenerator::decide(zunaro::RouteSettings{row.name, arguments}).pageName;
  // A laptop's window: a screen that needs more makes the window taller
  // than the screen, its lower part out of reach.
  const QSize laptop(1100, 700);
  app().window.resize(laptop);
  app().navigation().navigateTo(row.name, arguments);
  check(QStringLiteral("open ") + row.name);
  if (HasFailure()) return;
  EXPECT_EQ(app().window.size(), laptop) << row.name.toStdString() << " grows the window";
  const QString shown = app().navigation().currentRouteName();
  if (row.name.isEmpty() || row.name == QStringLiteral("/login")) {
    // The start and sign-in screens move a signed-in user on to the board.
    EXPECT_TRUE(shown == expected || shown == QStringLiteral("/dashboard")) << shown.toStdString();
    return;
  }
  ASSERT_EQ(shown, expected);
  if (expected != row.name) return;  // refused as the guard says
  // A route handed what it needs shows its own screen.
  if (row.name != QStringLiteral("/not-found")) {
    ASSERT_STRNE(app().navigation().currentPage()->screen()->metaObject()->className(),
                 "zunaro::NotFoundScreen");
  }

  shots();
  // The update screen would download and start an installer.
  if (row.name == QStringLiteral("/update")) return;
  search();
  print();
  exportFile({tr("exportar")});
  if (qobject_cast<QWidget*>(screen()) && screen()->findChild<zunaro::ReportPage*>()) {
    exportFile({tr("salvar")});
  } else {
    saveEmpty();
  }
}

std::vector<WalkCase> walkCases() {
  std::vector<WalkCase> cases;
  for (Role role : {Role::owner, Role::waiter}) {
    for (size_t row = 0; row < RouteGenerator::table().size(); ++row) {
      cases.push_back({int(row), role});
    }
  }
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<WalkCase>& info) {
  QString name = RouteGenerator::table()[size_t(info.param.row)].name;
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
  if (name.isEmpty() || name == QStringLiteral("_")) name = QStringLiteral("start");
  return std::string(roleName(info.param.role)) + "_" + std::to_string(info.param.row) +
         name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, RouteWalk, ::testing::ValuesIn(walkCases()), caseName);

}  // namespace
}  // namespace walk_test
