// The maintenance dialog: its texts and fall-backs, the end time in local
// time, the one dialog a burst of 503s opens, and the stand-in's switch.
#include <QDir>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <ctime>
#include <vector>

#include "models/maintenance_info.h"
#include "shell_fixture.h"
#include "standin_fault.h"
#include "translations/localization_scope.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/modal_maintenance.h"

namespace shell_test {
namespace {

using standin::StandinFault;
using testing_support::waitUntil;
using zunaro::DialogService;
using zunaro::MaintenanceInfo;
using zunaro::ModalMaintenance;

// The machine's zone for a block; the previous one comes back after it
// (members go newest first: TZ restored, then re-read).
struct ZoneReread {
  // Runs tzset() once more at destruction, so the C library's time functions take up whatever TZ
  // holds by then.
  ~ZoneReread() { tzset(); }
};
class MachineZone {
 public:
  // env_ is set before the constructor's body runs, so tzset() already reads the new zone here.
  explicit MachineZone(const char* zone) : env_("TZ", QByteArray(zone)) { tzset(); }

 private:
  // Has to stay declared above env_: with the two swapped, tzset() would run while TZ still names
  // the test's zone, and later tests in the process would keep it.
  ZoneReread reread_;
  testing_support::ScopedEnv env_;
};

QString textOf(QWidget* dialog, const char* name) {
  auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

class MaintenanceModalTest : public ShellFixture {
 protected:
  // Every test gets its own window with a page stack in it. The assertion stops the setup here
  // when the base fixture failed, since the window is built on the scope that fixture prepares.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ShellFixture::SetUp());
    stack = testing_support::showNavigatorWindow(scope, window, {900, 700});
  }
  // A failed ASSERT leaves a test early with its dialog still open, and the dialog service is one
  // instance for all tests, so leftovers are closed here. The navigation then forgets the window
  // and its stack, which are destroyed with the fixture.
  void TearDown() override {
    for (QDialog* dialog : DialogService::instance().openDialogs()) dialog->reject();
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }

  // Shows the notice as the interceptor's feedback does; answers the dialog.
  ModalMaintenance* show(const MaintenanceInfo& notice) {
    // The task is kept in the fixture, so it outlives this call while the dialog is open. Null
    // comes back when no dialog opens in time or the last one is of another type; the callers
    // assert on it.
    shown.push_back(DialogService::instance().show(new ModalMaintenance(notice)));
    waitUntil([] { return !DialogService::instance().openDialogs().isEmpty(); });
    const auto open = DialogService::instance().openDialogs();
    return open.isEmpty() ? nullptr : qobject_cast<ModalMaintenance*>(open.last());
  }

  // Sends `count` calls at the same time and answers their results in the order of the calls. The
  // path is taken by value so the coroutine's own frame holds it across its suspensions.
  static QCoro::Task<std::vector<zunaro::ApiResult>> burst(zunaro::Api& api, QString path,
                                                           int count) {
    std::vector<QCoro::Task<zunaro::ApiResult>> calls;
    // A QCoro task starts running when it is created, so this loop gets all the calls under way
    // before the first one is awaited. Awaiting inside it would send them one by one, and there
    // would be no burst.
    for (int i = 0; i < count; ++i) calls.push_back(api.get(path));
    std::vector<zunaro::ApiResult> results;
    for (auto& call : calls) results.push_back(co_await std::move(call));
    co_return results;
  }

  QWidget window;
  QStackedWidget* stack{};
  std::vector<QCoro::Task<int>> shown;
};

// Each row builds a notice, shows it under its own machine zone and reads the labels back. The
// texts are compared as UTF-8, as the table holds accented letters.
TEST_F(MaintenanceModalTest, TextsAndTheEndTimeInLocalTime) {
  struct Case {
    const char* name;
    const char* zone;
    const char* title;
    const char* description;
    // nullopt leaves the notice's end time unset, while "" sets it to an empty text. Both must end
    // without the box.
    std::optional<const char*> end;
    const char* expectedTitle;
    const char* expectedDescription;
    const char* expectedEnd;  // empty: no end-time box
  };
  const char* standardTitle = "Sistema em Manutenção";
  const char* standardText =
      "Estamos realizando uma manutenção programada. Por favor, tente novamente em alguns "
      "instantes.";
  // São Paulo is at UTC-3: 17:30Z shows as 14:30, and 01:30Z as 22:30 of the day before.
  // 17:30+0100 is 16:30Z and so 13:30, while 17:30-03:00 is local time already. Kolkata is at
  // UTC+5:30, which turns 17:30Z into 23:00.
  const Case cases[] = {
      {"UTC with Z, three hours behind", "America/Sao_Paulo", "Atualização", "Banco de dados",
       "2026-12-14T17:30:00Z", "Atualização", "Banco de dados", "Previsão de retorno: 14:30"},
      {"without a zone is UTC", "America/Sao_Paulo", "T", "D", "2026-12-14 17:30:00", "T", "D",
       "Previsão de retorno: 14:30"},
      {"with fraction and Z", "America/Sao_Paulo", "T", "D", "2026-12-14T17:30:45.123456Z", "T",
       "D", "Previsão de retorno: 14:30"},
      {"with its own offset kept", "America/Sao_Paulo", "T", "D", "2026-12-14T17:30:00-03:00", "T",
       "D", "Previsão de retorno: 17:30"},
      {"with a compact offset", "America/Sao_Paulo", "T", "D", "2026-12-14T17:30:00+0100", "T", "D",
       "Previsão de retorno: 13:30"},
      {"two digits early in the day", "America/Sao_Paulo", "T", "D", "2026-12-14T03:05:00Z", "T",
       "D", "Previsão de retorno: 00:05"},
      {"back across midnight", "America/Sao_Paulo", "T", "D", "2026-12-14T01:30:00Z", "T", "D",
       "Previsão de retorno: 22:30"},
      {"half-hour zone ahead", "Asia/Kolkata", "T", "D", "2026-12-14T17:30:00Z", "T", "D",
       "Previsão de retorno: 23:00"},
      {"unreadable end", "America/Sao_Paulo", "T", "D", "amanhã cedo", "T", "D", ""},
      {"empty end", "America/Sao_Paulo", "T", "D", "", "T", "D", ""},
      {"no end", "America/Sao_Paulo", "T", "D", std::nullopt, "T", "D", ""},
      {"empty texts fall back", "America/Sao_Paulo", "", "", std::nullopt, standardTitle,
       standardText, ""},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so the zone is in force before the dialog is built and is
    // put back before the next row sets its own.
    MachineZone zone(c.zone);
    MaintenanceInfo notice(QString::fromUtf8(c.title), QString::fromUtf8(c.description));
    if (c.end) notice.timeToFinish = QString::fromUtf8(*c.end);
    ModalMaintenance* dialog = show(notice);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(textOf(dialog, "title"), QString::fromUtf8(c.expectedTitle)) << c.name;
    EXPECT_EQ(textOf(dialog, "description"), QString::fromUtf8(c.expectedDescription)) << c.name;
    // An empty expected end means that neither the box nor its label exists at all, not that they
    // are there with no text.
    if (*c.expectedEnd == 0) {
      EXPECT_EQ(dialog->findChild<QFrame*>(QStringLiteral("endTimeBox")), nullptr) << c.name;
      EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("endTime")), nullptr) << c.name;
    } else {
      EXPECT_NE(dialog->findChild<QFrame*>(QStringLiteral("endTimeBox")), nullptr) << c.name;
      EXPECT_EQ(textOf(dialog, "endTime"), QString::fromUtf8(c.expectedEnd)) << c.name;
    }
    EXPECT_EQ(textOf(dialog, "waitText"),
              QStringLiteral("Por favor, aguarde e tente novamente em alguns instantes."))
        << c.name;
    // The dialog has to be gone before the next row: show() waits only until some dialog is open,
    // and one left over would end that wait at once.
    dialog->reject();
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  }
}

// Both ways out are tried on a fresh dialog with a default notice.
TEST_F(MaintenanceModalTest, ClosesByItsButtonOrAClickOutside) {
  struct Case {
    const char* name;
    bool outside;
  };
  for (const Case& c : {Case{"close button", false}, Case{"click outside", true}}) {
    ModalMaintenance* dialog = show(MaintenanceInfo());
    ASSERT_NE(dialog, nullptr) << c.name;
    auto* close = dialog->findChild<QToolButton*>(QStringLiteral("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Fechar"));
    if (c.outside) {
      // The dialog covers the whole window and the card is a child inside it, so a point 4 pixels
      // from the corner lands beside the card.
      QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
    } else {
      QTest::mouseClick(close, Qt::LeftButton);
    }
    EXPECT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }))
        << c.name;
  }
}

// The window is wide and low on purpose: the width shows that the card stops at 600 pixels, the
// height that the text scrolls instead of pushing the card out of the window.
TEST_F(MaintenanceModalTest, ALongNoticeScrollsInAShortWindowAndStaysNarrow) {
  window.resize(1400, 320);
  QString text;
  for (int i = 0; i < 30; ++i) text += QStringLiteral("Linha %1 da explicação longa. ").arg(i);
  ModalMaintenance* dialog = show(MaintenanceInfo(QStringLiteral("Manutenção"), text));
  ASSERT_NE(dialog, nullptr);
  auto* card = dialog->findChild<QFrame*>(QStringLiteral("dialogCard"));
  ASSERT_NE(card, nullptr);
  EXPECT_LE(card->width(), 600);
  EXPECT_LE(card->height(), 320);
  auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("scroll"));
  ASSERT_NE(scroll, nullptr);
  // A scroll bar's maximum above 0 means the content is taller than the viewport, so there is
  // something to scroll.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  // The window shrinking further while it is open.
  window.resize(1400, 260);
  // The dialog follows the window's height through the event loop, hence the wait before the card
  // is measured again.
  EXPECT_TRUE(waitUntil([&] { return dialog->height() == 260; })) << dialog->height();
  EXPECT_LE(card->height(), 260);
  // The last line can be reached.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  auto* wait = dialog->findChild<QLabel*>(QStringLiteral("waitText"));
  // The label's lower edge is mapped into the viewport's coordinates. With the bar at its end it
  // must not lie below the viewport's height, or the last line would stay cut off.
  const QPoint bottom = wait->mapTo(scroll->viewport(), QPoint(0, wait->height()));
  EXPECT_LE(bottom.y(), scroll->viewport()->height());
}

// Five calls fail at the same time and a sixth after them; all six answers carry the same notice,
// and one dialog may be open at the end.
TEST_F(MaintenanceModalTest, ABurstOf503sShowsOneDialogWithTheNotice) {
  MachineZone zone("America/Sao_Paulo");
  const QJsonObject notice{
      {QStringLiteral("title"), QStringLiteral("Migração")},
      {QStringLiteral("description"), QStringLiteral("Volta já")},
      {QStringLiteral("timeToFinish"), QStringLiteral("2026-12-14T20:00:00Z")}};
  // The fault matches every path and is not limited to one use, so it answers the burst and also
  // the later auth/me call.
  server.setFault(QStringLiteral("*"), standin::maintenanceFault(notice));
  const auto results = testing_support::drive(burst(api(), QStringLiteral("companies/update"), 5));
  for (const zunaro::ApiResult& result : results) {
    EXPECT_EQ(result.outcome, zunaro::ApiOutcome::Rejected);
    // Each of the five results must be marked as handled, not just the one whose answer opened the
    // dialog.
    EXPECT_TRUE(result.handled);
  }
  ASSERT_TRUE(waitUntil([] { return !DialogService::instance().openDialogs().isEmpty(); }));
  // Another failing call while it is open adds nothing.
  testing_support::drive(api().get(QStringLiteral("auth/me")));
  // Lets events already queued run, so that a second dialog on its way would be counted below.
  QTest::qWait(0);
  const auto open = DialogService::instance().openDialogs();
  ASSERT_EQ(open.size(), 1);
  EXPECT_EQ(textOf(open.first(), "title"), QStringLiteral("Migração"));
  // 20:00Z is 17:00 in São Paulo, the zone set at the top of the test.
  EXPECT_EQ(textOf(open.first(), "endTime"), QStringLiteral("Previsão de retorno: 17:00"));
}

// A 503 opens the dialog whatever its body is. The title stays the standard one in every row; the
// description comes from the body's message when there is one, even if "data" beside it is a list.
TEST_F(MaintenanceModalTest, BodiesThatCarryNoNoticeShowTheStandardTexts) {
  struct Case {
    const char* name;
    const char* body;
    const char* contentType;
    const char* expectedDescription;
  };
  const char* standardText =
      "Estamos realizando uma manutenção programada. Por favor, tente novamente em alguns "
      "instantes.";
  const Case cases[] = {
      {"a list", R"([1, 2, 3])", "application/json", standardText},
      {"a text", R"("manutenção")", "application/json", standardText},
      {"plain text", "Service Unavailable", "text/plain", standardText},
      {"empty", "", "text/plain", standardText},
      {"only a message", R"({"code":503,"message":"Voltamos às 15h"})", "application/json",
       "Voltamos às 15h"},
      {"data is not a map", R"({"code":503,"message":"Aguarde","data":[1]})", "application/json",
       "Aguarde"},
  };
  for (const Case& c : cases) {
    server.setFault(QStringLiteral("*"), StandinFault::error(503, c.body, c.contentType));
    const zunaro::ApiResult result = testing_support::drive(api().get(QStringLiteral("auth/me")));
    EXPECT_EQ(result.outcome, zunaro::ApiOutcome::Rejected) << c.name;
    // Exactly one dialog: the row before must have closed its own, and this answer must have
    // opened one.
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }))
        << c.name;
    QDialog* dialog = DialogService::instance().openDialogs().first();
    EXPECT_EQ(textOf(dialog, "title"), QStringLiteral("Sistema em Manutenção")) << c.name;
    EXPECT_EQ(textOf(dialog, "description"), QString::fromUtf8(c.expectedDescription)) << c.name;
    // None of these bodies holds an end time, so the box must be absent in every row.
    EXPECT_EQ(dialog->findChild<QFrame*>(QStringLiteral("endTimeBox")), nullptr) << c.name;
    dialog->reject();
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  }
}

// The switch is set through the same API client as any other call. It has to answer while
// maintenance is on too, or the second and third settings below could not succeed.
TEST_F(MaintenanceModalTest, TheStandinSwitchTurnsMaintenanceOnAndOff) {
  const auto post = [&](const char* json) {
    zunaro::Json body = zunaro::parseJson(QByteArray(json)).value_or(zunaro::Json());
    return testing_support::drive(api().post(QStringLiteral("_test/maintenance"), body));
  };
  // A route open to everyone, so the switch alone decides the answer.
  const auto forgot = [&] {
    // Builds a new call each time and hands back its task; the caller drives it to its end.
    zunaro::JsonObject body;
    body["email"] = "ana@exemplo.com";
    return api().post(QStringLiteral("users/forgot-password"), zunaro::Json(body));
  };
  EXPECT_TRUE(post(R"({"on":true,"notice":{"title":"Parada"}})").isSuccess());
  zunaro::ApiResult me = testing_support::drive(forgot());
  EXPECT_EQ(me.httpStatus, 503);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  EXPECT_EQ(textOf(DialogService::instance().openDialogs().first(), "title"),
            QStringLiteral("Parada"));
  // Closed before the next step, so the next wait for one dialog sees the new one and not this
  // one.
  DialogService::instance().openDialogs().first()->reject();
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  // Without a notice: the message only.
  EXPECT_TRUE(post(R"({"on":true,"message":"Volte logo"})").isSuccess());
  me = testing_support::drive(forgot());
  EXPECT_EQ(me.httpStatus, 503);
  EXPECT_EQ(me.message(), QStringLiteral("Volte logo"));
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  DialogService::instance().openDialogs().first()->reject();
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  EXPECT_TRUE(post(R"({"on":false})").isSuccess());
  me = testing_support::drive(forgot());
  // Only the 503 has to be gone. What the route answers otherwise does not matter here.
  EXPECT_NE(me.httpStatus, 503);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// Writes the picture only when the variable names a folder, creating the folder if needed. In an
// ordinary run it does nothing, and no check depends on it.
void keepMaintenanceShot(const QImage& image, const char* name) {
  const QString folder = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  image.save(QDir(folder).filePath(QString::fromLatin1(name)));
}

TEST_F(MaintenanceModalTest, DrawsTheSignAndTheHighlightedEndTime) {
  MachineZone zone("America/Sao_Paulo");
  ModalMaintenance* dialog =
      show(MaintenanceInfo(QStringLiteral("Manutenção programada"),
                           QStringLiteral("Estamos atualizando os servidores para deixar o "
                                          "sistema mais rápido."),
                           std::nullopt, QStringLiteral("2026-12-14T17:30:00Z")));
  ASSERT_NE(dialog, nullptr);
  // Pending layout and paint events run first, so the picture shows the dialog in its settled
  // shape.
  QTest::qWait(0);
  const QImage image = dialog->grab().toImage();
  keepMaintenanceShot(image, "maintenance.png");
  auto* box = dialog->findChild<QFrame*>(QStringLiteral("endTimeBox"));
  ASSERT_NE(box, nullptr);
  // Six pixels in from the box's left edge at half its height, where its background is seen rather
  // than its text.
  const QPoint inside = box->mapTo(dialog, QPoint(6, box->height() / 2));
  // The picture is in device pixels while widget positions are logical ones, hence the factor: at
  // a ratio of 2 the point (6, 20) is read at (12, 40).
  EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), QColor(0xFF, 0xF3, 0xE0));
  // The construction sign is orange.
  auto* sign = dialog->findChild<QLabel*>(QStringLiteral("sign"));
  // Middle of the sign, 85 percent of the way down: in a sign 100 pixels high that is row 85.
  const QPoint base = sign->mapTo(dialog, QPoint(sign->width() / 2, sign->height() * 85 / 100));
  const QColor orange = image.pixelColor(base * image.devicePixelRatio());
  // Bounds instead of one exact colour: strong red with little blue leaves room for differences in
  // how the sign is drawn.
  EXPECT_GT(orange.red(), 200) << orange.name().toStdString();
  EXPECT_LT(orange.blue(), 80) << orange.name().toStdString();
  dialog->reject();
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));

  // The dialog with the standard texts is drawn for its picture only; it is still open at the end
  // and TearDown closes it.
  ModalMaintenance* standard = show(MaintenanceInfo());
  ASSERT_NE(standard, nullptr);
  QTest::qWait(0);
  keepMaintenanceShot(standard->grab().toImage(), "maintenance_standard.png");
}

}  // namespace
}  // namespace shell_test
