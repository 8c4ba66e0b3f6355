// Start-up time: from spawning the process to a painted frame. Each run
// spawns startup_bench_child, which runs the real host start-up (or, for the
// floor, a bare Qt window) and reports the monotonic clock and its peak
// memory when the frame it waits for is painted. Every child talks to the
// stand-in running in this process on 127.0.0.1, so nothing leaves the
// machine. The figures end with their ratios to the bare window measured in
// the same run, which hold on a loaded machine where the times do not.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "standin_demo.h"
#include "standin_server.h"

extern char** environ;

namespace {

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

std::string g_child;
std::string g_bare;
std::string g_signedOutHome;
std::string g_signedInHome;

// Starts a program with its standard output on a pipe. Answers the pipe's
// read end (the caller closes it), or -1 when the program did not start.
int SpawnReadingOutput(char* const argv[], pid_t* pid) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  const int rc = posix_spawn(pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFd[1]);
  if (rc != 0) {
    close(pipeFd[0]);
    return -1;
  }
  return pipeFd[0];
}

void UseHome(const std::string& home) {
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
}

// The board is timed as a signed-in start with no offline copy of the open
// orders, where the first page comes from the server: the copy that each
// board child leaves behind when it quits is dropped before the next.
void DropOfflineCopy(const std::string& home) {
  QFile file(QString::fromStdString(home) +
             QStringLiteral("/.local/share/Zunaro/zunaro_desktop/preferences.json"));
  if (!file.open(QIODevice::ReadOnly)) return;
  QJsonObject preferences = QJsonDocument::fromJson(file.readAll()).object();
  file.close();
  bool dropped = false;
  for (const QString& key : preferences.keys()) {
    if (!key.startsWith(QLatin1String("openedOrdersCache_"))) continue;
    preferences.remove(key);
    dropped = true;
  }
  if (dropped && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(QJsonDocument(preferences).toJson(QJsonDocument::Compact));
  }
}

struct ChildRun {
  long long ns{-1};
  long peakRssKb{0};
};

// mode "bare" runs the floor, a program of its own.
ChildRun RunChildOnce(const char* mode, const std::string& home) {
  UseHome(home);
  if (std::strcmp(mode, "board") == 0) DropOfflineCopy(home);
  const bool bare = std::strcmp(mode, "bare") == 0;
  char* argv[] = {bare ? g_bare.data() : g_child.data(), const_cast<char*>(mode), nullptr};
  const long long start = MonotonicNs();
  pid_t pid = 0;
  const int output = SpawnReadingOutput(argv, &pid);
  if (output < 0) return {};
  std::string out;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(output, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(output);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto pos = out.find("FIRST_PAINT ");
  if (pos == std::string::npos) return {};
  ChildRun run;
  size_t used = 0;
  run.ns = std::stoll(out.substr(pos + 12), &used) - start;
  run.peakRssKb = std::stol(out.substr(pos + 12 + used));
  return run;
}

// Every child's figures by case, for the ratios at the end.
std::map<std::string, std::vector<double>> g_ms;
std::map<std::string, std::vector<double>> g_rssMb;

void RunCase(benchmark::State& state, const char* key, const char* mode, const std::string& home) {
  for (auto _ : state) {
    const ChildRun run = RunChildOnce(mode, home);
    if (run.ns < 0) {
      state.SkipWithError("the child did not report its frame");
      return;
    }
    g_ms[key].push_back(double(run.ns) / 1e6);
    g_rssMb[key].push_back(double(run.peakRssKb) / 1024.0);
    state.SetIterationTime(double(run.ns) / 1e9);
  }
  state.counters["peak_rss_MB"] = g_rssMb[key].back();
}

// The floor: a bare Qt window spawned and painted once.
void BM_BareQtWindowFirstPaint(benchmark::State& state) {
  RunCase(state, "bare", "bare", g_signedOutHome);
}
// The host's first frame (process start to anything painted).
void BM_ProcessStartToFirstPaint(benchmark::State& state) {
  RunCase(state, "first", "first", g_signedOutHome);
}
// Signed out: the login screen painted.
void BM_ProcessStartToLoginPainted(benchmark::State& state) {
  RunCase(state, "login", "login", g_signedOutHome);
}
// Signed in (a stored session): the board's first page of cards painted.
void BM_ProcessStartToBoardPainted(benchmark::State& state) {
  if (g_ms.count("signin") == 0) {
    const ChildRun run = RunChildOnce("signin", g_signedInHome);
    if (run.ns < 0) {
      state.SkipWithError("signing in did not reach the board");
      return;
    }
    g_ms["signin"].push_back(double(run.ns) / 1e6);
  }
  RunCase(state, "board", "board", g_signedInHome);
}

#define ZUNARO_STARTUP_CASE(fn)       \
  BENCHMARK(fn)                       \
      ->UseManualTime()               \
      ->Unit(benchmark::kMillisecond) \
      ->Iterations(15)                \
      ->Repetitions(3)                \
      ->ReportAggregatesOnly(true)
ZUNARO_STARTUP_CASE(BM_BareQtWindowFirstPaint);
ZUNARO_STARTUP_CASE(BM_ProcessStartToFirstPaint);
ZUNARO_STARTUP_CASE(BM_ProcessStartToLoginPainted);
ZUNARO_STARTUP_CASE(BM_ProcessStartToBoardPainted);

// The ratios: rounds of the bare window, the first frame, the login and the
// board spawned one right after the other, each figure divided by its own
// round's floor. The cases above run one after another, so a change in the
// machine's load between them would show up in their ratios; within a round
// it mostly cancels out.
std::map<std::string, std::vector<double>> g_ratio;
void BM_RatiosToBareWindowInRounds(benchmark::State& state) {
  if (g_ms.count("signin") == 0 && RunChildOnce("signin", g_signedInHome).ns < 0) {
    state.SkipWithError("signing in did not reach the board");
    return;
  }
  g_ms["signin"].push_back(0);
  for (auto _ : state) {
    const ChildRun bare = RunChildOnce("bare", g_signedOutHome);
    const ChildRun first = RunChildOnce("first", g_signedOutHome);
    const ChildRun login = RunChildOnce("login", g_signedOutHome);
    const ChildRun board = RunChildOnce("board", g_signedInHome);
    if (bare.ns <= 0 || first.ns < 0 || login.ns < 0 || board.ns < 0) {
      state.SkipWithError("a child did not report its frame");
      return;
    }
    g_ratio["first"].push_back(double(first.ns) / double(bare.ns));
    g_ratio["login"].push_back(double(login.ns) / double(bare.ns));
    g_ratio["board"].push_back(double(board.ns) / double(bare.ns));
    if (bare.peakRssKb > 0) g_ratio["rss"].push_back(double(first.peakRssKb) / bare.peakRssKb);
    state.SetIterationTime(double(bare.ns + first.ns + login.ns + board.ns) / 1e9);
  }
}
BENCHMARK(BM_RatiosToBareWindowInRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// scripts/run.sh's build check when nothing changed since its last build
// (the first call, outside the timing, builds what is missing). The same
// check as the script runs, in the checkout this benchmark was built from.
void BM_RunScriptNoOpBuildCheck(benchmark::State& state) {
  const std::string command = std::string("cd '") + ZUNARO_SOURCE_DIR +
                              "' && ZUNARO_BUILD_OUTPUTS='bin/zunaro_desktop bin/data/app.so "
                              "bin/standin_server' bash scripts/build_if_changed.sh "
                              "zunaro_desktop app_module standin_server >/dev/null";
  if (std::system(command.c_str()) != 0) {
    state.SkipWithError("the build failed");
    return;
  }
  for (auto _ : state) {
    const long long start = MonotonicNs();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the check failed");
      return;
    }
    state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
  }
}
BENCHMARK(BM_RunScriptNoOpBuildCheck)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void PrintRatios() {
  const double floor = Median(g_ms["bare"]);
  const double floorRss = Median(g_rssMb["bare"]);
  if (floor > 0) {
    std::printf("\nMedians of the cases:\n");
    std::printf("  bare window         %7.1f ms  peak RSS %6.1f MB\n", floor, floorRss);
    const struct {
      const char* key;
      const char* label;
    } cases[] = {{"first", "first frame"}, {"login", "login painted"}, {"board", "board painted"}};
    for (const auto& row : cases) {
      if (g_ms[row.key].empty()) continue;
      std::printf("  %-19s %7.1f ms\n", row.label, Median(g_ms[row.key]));
    }
    if (!g_rssMb["first"].empty()) {
      std::printf("  peak RSS at first frame %.1f MB\n", Median(g_rssMb["first"]));
    }
  }
  if (!g_ratio["first"].empty()) {
    std::printf("\nRatios to the bare Qt window, median over %zu rounds (goal):\n",
                g_ratio["first"].size());
    const struct {
      const char* key;
      const char* label;
      double goal;
    } rows[] = {{"first", "first frame", 1.3},
                {"login", "login painted", 1.3},
                {"board", "board painted", 2.0},
                {"rss", "peak RSS at first frame", 1.5}};
    for (const auto& row : rows) {
      if (g_ratio[row.key].empty()) continue;
      std::printf("  %-24s %.2f x (%.1f x)\n", row.label, Median(g_ratio[row.key]), row.goal);
    }
  }
  std::fflush(stdout);
}

// The stand-in on its own thread of this process, for as long as the
// benchmark runs: the children's every request goes to it.
class InProcessStandin {
 public:
  bool start() {
    thread_.start();
    context_.moveToThread(&thread_);
    QMetaObject::invokeMethod(
        &context_,
        [this] {
          // The demo's data, so the board's first page is the one the demo
          // run shows.
          server_ = new standin::StandinServer;
          standin::seedDemo(*server_);
          if (!server_->listen(0)) return;
          standin::brandDemoCompany(*server_);
          origin_ = server_->origin().toStdString();
        },
        Qt::BlockingQueuedConnection);
    return !origin_.empty();
  }
  ~InProcessStandin() {
    QMetaObject::invokeMethod(
        &context_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  const std::string& origin() const { return origin_; }

 private:
  QThread thread_;
  QObject context_;
  standin::StandinServer* server_{nullptr};
  std::string origin_;
};

std::string MakeHome() {
  char home[] = "/tmp/zunaro_bench_XXXXXX";
  if (mkdtemp(home) == nullptr) return {};
  return home;
}

}  // namespace

int main(int argc, char** argv) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  const std::string self_path(self, static_cast<size_t>(n));
  const std::string bin = self_path.substr(0, self_path.rfind('/'));
  g_child = bin + "/startup_bench_child";
  g_bare = bin + "/startup_bench_bare";
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  // Private home folders: the children write their logs and preferences
  // there; nobody is signed in in the first, the second keeps a session.
  g_signedOutHome = MakeHome();
  g_signedInHome = MakeHome();
  if (g_signedOutHome.empty() || g_signedInHome.empty()) return 1;
  QCoreApplication app(argc, argv);
  InProcessStandin standin;
  if (!standin.start()) {
    std::fprintf(stderr, "startup_bench: the stand-in did not start\n");
    return 1;
  }
  // Every child's every request: the API, the update check (which would
  // otherwise follow a ZUNARO_UPDATE_ORIGIN of the caller's environment) and
  // the live channel, which follows the API's origin.
  setenv("ZUNARO_API_ORIGIN", standin.origin().c_str(), 1);
  setenv("ZUNARO_UPDATE_ORIGIN", standin.origin().c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}
