// The users' screens:
// - the password strength meter under typing: each keystroke of a
//   64-character password is scored, and the meter (bar, label, checklist)
//   is read anew, laid out and painted. Target: under 1 ms per keystroke;
// - the employee list paged to 1,000 employees against the stand-in: each
//   page of 45 appended to the list and painted. Target: under 16 ms a page;
// - the employee picker's select-all and confirm over 1,000 loaded users.
//   Target: under 5 ms;
// - a group's select-all in a checklist of 30 groups of 20 permissions,
//   repainted. Target: under 16 ms;
// - the user preferences save: PUT to the in-process stand-in, the
//   session's user stored and the open orders tab's quick sale button
//   following. Target: under 30 ms median.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTemporaryDir>

#include <cstdio>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/users/list_employees_screen.h"
#include "widgets/kit/record_list_body.h"
#include "provider/auth_provider.h"
#include "provider/dashboard_streams.h"
#include "provider/list_employees_screen_provider.h"
#include "provider/modal_employee_select_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/user_preferences_screen_provider.h"
#include "provider/user_permissions_register_list_widget_provider.h"
#include "service/api/api.h"
#include "service/api/token_refresher.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"
#include "utils/logging/error_logger.h"
#include "utils/password_strength_meter.h"
#include "widgets/kit/button_app.h"
#include "widgets/orders/opened_orders_widget.h"
#include "widgets/users/modal_employee_select.h"
#include "widgets/users/password_strenght_meter.h"
#include "widgets/users/user_permissions_register_list_widget.h"

namespace {

// Mixed classes, accents and an emoji pair, as a long passphrase can be.
QString longPassword() {
  const QString piece = QStringLiteral(u"Açaí-na-Praia#2026 pão&café ");
  QString text;
  while (text.size() < 64) text += piece;
  return text.left(64);
}

void BM_Score64(benchmark::State& state) {
  const QString password = longPassword();
  for (auto _ : state) {
    benchmark::DoNotOptimize(zunaro::PasswordStrengthMeter().calculate(password));
  }
}
BENCHMARK(BM_Score64)->Unit(benchmark::kMicrosecond);

// One keystroke: the text grows (or, at 64, starts over) by one character,
// the meter is handed it, lays out and paints.
void BM_KeystrokeRelayoutAndPaint64(benchmark::State& state) {
  const QString password = longPassword();
  zunaro::PasswordStrenghtMeter meter;
  meter.resize(420, meter.heightForWidth(420));
  meter.show();
  QImage canvas(meter.size(), QImage::Format_ARGB32_Premultiplied);
  qsizetype typed = 48;
  for (auto _ : state) {
    typed = typed >= password.size() ? 1 : typed + 1;
    const QString text = password.left(typed);
    meter.setPassword(text, text);
    meter.finishAnimation();
    QApplication::sendPostedEvents();
    if (QLayout* layout = meter.layout()) layout->activate();
    canvas.fill(Qt::white);
    meter.render(&canvas);
  }
}
BENCHMARK(BM_KeystrokeRelayoutAndPaint64)->Unit(benchmark::kMicrosecond);

zunaro::Api* g_api = nullptr;
standin::StandinServer* g_server = nullptr;

// One page: the next page asked for over loopback, its 45 rows appended to
// the list, laid out and the list painted. The time includes the stand-in's
// reply, so the view's own share is smaller.
void BM_EmployeeListPageAppendAndPaint(benchmark::State& state) {
  bench::SilentFeedback feedback;
  zunaro::ListEmployeesScreen::Deps deps;
  deps.api = g_api;
  deps.feedback = &feedback;
  std::unique_ptr<zunaro::ListEmployeesScreen> screen;
  QImage canvas;
  int pages = 0;
  for (auto _ : state) {
    if (!screen || screen->rows().size() >= 1000) {
      state.PauseTiming();
      screen = std::make_unique<zunaro::ListEmployeesScreen>(deps);
      screen->resize(1100, 760);
      screen->show();
      bench::spinUntil([&] { return screen->rows().size() == 45; });
      canvas = QImage(screen->size(), QImage::Format_ARGB32_Premultiplied);
      state.ResumeTiming();
    }
    const qsizetype before = screen->rows().size();
    screen->provider().loadMore();
    bench::spinUntil([&] { return screen->rows().size() > before; });
    if (QLayout* layout = screen->body()->scrollArea()->widget()->layout()) layout->activate();
    screen->body()->scrollArea()->verticalScrollBar()->setValue(
        screen->body()->scrollArea()->verticalScrollBar()->maximum());
    canvas.fill(Qt::white);
    screen->render(&canvas);
    ++pages;
  }
  state.counters["rows"] = screen ? double(screen->rows().size()) : 0;
}
BENCHMARK(BM_EmployeeListPageAppendAndPaint)->Unit(benchmark::kMillisecond)->Iterations(44);

// The view's share of a page: 45 rows made and appended to a list that
// grows to 1,000, laid out, and the visible list painted.
void BM_EmployeeRowsPageAppendAndPaint(benchmark::State& state) {
  QList<zunaro::User> page;
  for (int i = 0; i < 45; ++i) {
    zunaro::User user;
    user.id = 100 + i;
    user.name = QStringLiteral("Funcionário %1").arg(i);
    user.email = QStringLiteral("f%1@zunaro.test").arg(i);
    user.type = i % 4 == 0 ? QStringLiteral("admin") : QStringLiteral("waiter");
    user.status = i % 9 == 0 ? 2 : 1;
    page << user;
  }
  const QStringList menu{QStringLiteral("update"), QStringLiteral("inactivate"),
                         QStringLiteral("delete")};
  std::unique_ptr<QScrollArea> scroll;
  QVBoxLayout* rows = nullptr;
  int count = 0;
  QImage canvas(QSize(1100, 760), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    if (!scroll || count >= 1000) {
      state.PauseTiming();
      scroll = std::make_unique<QScrollArea>();
      scroll->setWidgetResizable(true);
      auto* holder = new QWidget;
      rows = new QVBoxLayout(holder);
      rows->addStretch(1);
      scroll->setWidget(holder);
      scroll->resize(1100, 760);
      scroll->show();
      count = 0;
      state.ResumeTiming();
    }
    for (const zunaro::User& user : page) {
      rows->insertWidget(count++, new zunaro::EmployeeCardList(user, false, menu));
    }
    rows->activate();
    canvas.fill(Qt::white);
    scroll->render(&canvas);
  }
}
BENCHMARK(BM_EmployeeRowsPageAppendAndPaint)->Unit(benchmark::kMillisecond)->Iterations(44);

void BM_PickerSelectAllAndConfirm1000(benchmark::State& state) {
  bench::SilentFeedback feedback;
  int confirmed = 0;
  auto* provider = new zunaro::ModalEmployeeSelectProvider(
      g_api, &feedback, [&](const QList<zunaro::User>& users) { confirmed += int(users.size()); },
      QStringLiteral("selectMultiItem"), {});
  zunaro::ModalEmployeeSelect picker(provider, 1);
  picker.resize(600, 700);
  picker.show();
  bench::spinUntil([&] { return !provider->isLoading(); });
  while (provider->users().size() < 1000) {
    const qsizetype before = provider->users().size();
    provider->loadMore();
    if (!bench::spinUntil([&] { return provider->users().size() > before; })) break;
  }
  QApplication::sendPostedEvents();
  for (auto _ : state) {
    provider->toggleAll();  // all on (every other run: all off, then on)
    if (!provider->allSelected()) provider->toggleAll();
    benchmark::DoNotOptimize(provider->getSelectedUsers());
  }
  state.counters["users"] = double(provider->users().size());
}
BENCHMARK(BM_PickerSelectAllAndConfirm1000)->Unit(benchmark::kMillisecond);

void BM_ChecklistGroupSelectAllRepaint(benchmark::State& state) {
  QJsonArray groups;
  for (int g = 1; g <= 30; ++g) {
    QJsonArray permissions;
    for (int p = 1; p <= 20; ++p) {
      permissions.append(QJsonObject{{"id", g * 100 + p},
                                     {"title", QStringLiteral("Permissão %1.%2").arg(g).arg(p)},
                                     {"description", QStringLiteral("O que ela libera")},
                                     {"alias", QStringLiteral("alias_%1_%2").arg(g).arg(p)}});
    }
    groups.append(QJsonObject{{"id", g},
                              {"description", QStringLiteral("Grupo %1").arg(g)},
                              {"permissions", permissions}});
  }
  g_server->setFault(
      QStringLiteral("POST permission-groups/list-with-my-permissions"),
      standin::StandinFault::error(
          200, QJsonObject{{"code", 200},
                           {"data", QJsonObject{{"data", groups}, {"pagination", QJsonObject{}}}}})
          .once());
  bench::SilentFeedback feedback;
  zunaro::UserPermissionsRegisterListWidgetProvider provider(g_api, &feedback, {}, std::nullopt);
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  // The scroll area owns the checklist.
  auto* checklistWidget = new zunaro::UserPermissionsRegisterListWidget(&provider);
  zunaro::UserPermissionsRegisterListWidget& checklist = *checklistWidget;
  scroll.setWidget(checklistWidget);
  scroll.resize(640, 800);
  scroll.show();
  bench::spinUntil([&] { return provider.isLoaded(); });
  QApplication::sendPostedEvents();
  zunaro::UserPermissionCardGroupList* card = checklist.cards().at(0);
  card->setExpanded(true);
  card->finishAnimations();
  QImage canvas(scroll.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    provider.toggleGroup(0);
    card->finishAnimations();
    canvas.fill(Qt::white);
    scroll.render(&canvas);
  }
  state.counters["groups"] = double(checklist.cards().size());
}
BENCHMARK(BM_ChecklistGroupSelectAllRepaint)->Unit(benchmark::kMillisecond);

struct PreferencesBench {
  zunaro::Api* api{};
  zunaro::AuthProvider* auth{};
  zunaro::OpenedOrdersWidget* tab{};
  bench::SilentFeedback* feedback{};
};
PreferencesBench g_preferences;

QCoro::Task<bool> saveOnce(zunaro::UserPreferencesScreenProvider* holder) {
  co_await holder->save();
  co_return true;
}

// One save from the preferences screen's holder, the quick sale switch
// flipped each time, until the open orders tab shows the new state.
void BM_PreferencesSaveRoundTrip(benchmark::State& state) {
  if (g_preferences.auth == nullptr) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    zunaro::UserPreferencesScreenProvider holder(g_preferences.api, g_preferences.auth,
                                                 g_preferences.feedback);
    const bool hide = !g_preferences.auth->user().preferences.hideQuickSaleButton;
    holder.hideQuickSaleButton(hide);
    bench::await(saveOnce(&holder));
    if (g_preferences.tab->quickSaleButton()->isHidden() != hide) {
      state.SkipWithError("the quick sale button did not follow");
      break;
    }
  }
}
BENCHMARK(BM_PreferencesSaveRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "users_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_server = &server;
  // The demo company grows to 1,000 employees.
  standin::StandinStore& store = server.store();
  for (int n = 0; n < 940; ++n) {
    const qint64 id = store.nextId(QStringLiteral("users"));
    store.insertRow(QStringLiteral("users"),
                    QJsonObject{{"id", id},
                                {"name", QStringLiteral("Funcionário extra %1").arg(n)},
                                {"email", QStringLiteral("extra%1@zunaro.test").arg(n)},
                                {"company_id", 1},
                                {"type", n % 4 == 0 ? "admin" : "waiter"},
                                {"status", n % 9 == 0 ? 2 : 1},
                                {"permissions", QJsonArray()}});
  }
  bench::SignedInClient client(server, dir.path());
  zunaro::Api& api = client.api();
  zunaro::PreferencesStore& prefs = client.store();
  zunaro::ErrorLogger& logger = client.logger();
  g_api = &api;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The owner signed in with the open orders tab on screen.
  bench::SilentFeedback feedback;
  zunaro::TokenRefresher refresher(api, prefs, feedback);
  zunaro::AuthProvider auth(api, prefs, logger, feedback, refresher);
  zunaro::JsonObject credentials;
  credentials["email"] = "dono@zunaro.test";
  credentials["password"] = "Dono123";
  bench::await([](zunaro::AuthProvider* session, zunaro::Json body) -> QCoro::Task<bool> {
    co_await session->login(std::move(body));
    co_return true;
  }(&auth, zunaro::Json(credentials)));
  zunaro::DashboardStreams streams;
  auto* holder = new zunaro::OpenedOrdersWidgetProvider(
      zunaro::OpenedOrdersDeps{api, prefs, streams, feedback, {}, {}, nullptr});
  zunaro::OrderBoardDeps board;
  board.api = &api;
  board.feedback = &feedback;
  board.session = &auth;
  zunaro::OpenedOrdersWidget tab(holder, board);
  tab.resize(1400, 900);
  tab.show();
  if (auth.isSignedIn()) g_preferences = {&api, &auth, &tab, &feedback};

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
