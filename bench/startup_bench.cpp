// Start-up time: from spawning the process to the first frame the main
// window paints. The benchmark re-runs itself as the child ("--child"), which
// runs the real host start-up and reports the monotonic clock at the first
// paint of the main window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host_main.h"

extern char** environ;

namespace {

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The child waits for the root app's first paint instead of the window's.
bool g_waitForMyApp = false;

class FirstPaintWatcher : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(object);
      const bool wanted = g_waitForMyApp
                              ? widget != nullptr && widget->objectName() == QLatin1String("MyApp")
                              : widget != nullptr;  // anything in the first frame
      if (wanted && widget->isVisible()) {
        done_ = true;
        const long long at = MonotonicNs();
        // Report once the paint has been handled, then leave.
        QMetaObject::invokeMethod(
            qApp,
            [at] {
              std::printf("FIRST_PAINT %lld\n", at);
              std::fflush(stdout);
              QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  bool done_{false};
};

bool g_child = false;

void InstallWatcher() {
  if (g_child) qApp->installEventFilter(new FirstPaintWatcher);
}
Q_COREAPP_STARTUP_FUNCTION(InstallWatcher)

std::string g_self;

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

long long RunChildOnce(const char* mode = "--child") {
  char* argv[] = {g_self.data(), const_cast<char*>(mode), nullptr};
  const long long start = MonotonicNs();
  pid_t pid = 0;
  const int output = SpawnReadingOutput(argv, &pid);
  if (output < 0) return -1;
  std::string out;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(output, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(output);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto pos = out.find("FIRST_PAINT ");
  if (pos == std::string::npos) return -1;
  return std::stoll(out.substr(pos + 12)) - start;
}

void BM_ProcessStartToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    const long long ns = RunChildOnce();
    if (ns < 0) {
      state.SkipWithError("the child did not report a first paint");
      return;
    }
    state.SetIterationTime(static_cast<double>(ns) / 1e9);
  }
}
BENCHMARK(BM_ProcessStartToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The stand-in server as a separate process, for the root app's start.
struct StandinProcess {
  pid_t pid{0};
  std::string origin;

  bool start(const std::string& binary) {
    char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("--port"),
                    const_cast<char*>("0"), nullptr};
    const int output = SpawnReadingOutput(argv, &pid);
    if (output < 0) return false;
    // The first line is the port.
    std::string line;
    char c = 0;
    while (read(output, &c, 1) == 1 && c != '\n') line.push_back(c);
    close(output);
    if (line.empty()) return false;
    origin = "http://127.0.0.1:" + line;
    return true;
  }
  ~StandinProcess() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Process start to the root app's first painted frame, signed out (a fresh
// home folder) with the stand-in running.
void BM_ProcessStartToMyAppFirstPaint(benchmark::State& state) {
  const std::string folder = g_self.substr(0, g_self.rfind('/'));
  StandinProcess standin;
  if (!standin.start(folder + "/standin_server")) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  setenv("ZUNARO_API_ORIGIN", standin.origin.c_str(), 1);
  for (auto _ : state) {
    const long long ns = RunChildOnce("--child-myapp");
    if (ns < 0) {
      state.SkipWithError("the child did not report the root app's first paint");
      return;
    }
    state.SetIterationTime(static_cast<double>(ns) / 1e9);
  }
}
BENCHMARK(BM_ProcessStartToMyAppFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// scripts/run.sh's build check when nothing changed since its last build
// (the first call, outside the timing, builds what is missing). The same
// check as the script runs, in the checkout this benchmark was built from.
void BM_RunScriptNoOpBuildCheck(benchmark::State& state) {
  const std::string command = std::string("cd '") + ZUNARO_SOURCE_DIR +
                              "' && ZUNARO_BUILD_OUTPUTS='bin/zunaro_desktop bin/data/app.so "
                              "bin/standin_server' bash scripts/build_if_changed.sh "
                              "zunaro_desktop app standin_server >/dev/null";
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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
    g_child = true;
    return zunaro::host::RunHost(1, argv);
  }
  if (argc > 1 && std::strcmp(argv[1], "--child-myapp") == 0) {
    g_child = true;
    g_waitForMyApp = true;
    return zunaro::host::RunHost(1, argv);
  }
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  g_self.assign(self, static_cast<size_t>(n));
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  // A private home folder: the children write their logs and preferences
  // there, and nobody is signed in.
  char home[] = "/tmp/zunaro_bench_XXXXXX";
  if (mkdtemp(home) == nullptr) return 1;
  setenv("HOME", home, 1);
  setenv("XDG_DATA_HOME", (std::string(home) + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
