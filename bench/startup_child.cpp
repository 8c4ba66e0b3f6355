// The child of startup_bench: runs the real host start-up (or, for the
// floor, a bare Qt window) and prints the monotonic clock and its peak
// memory when the frame it waits for is painted. A program of its own, so
// that it loads only the libraries zunaro_desktop loads. Built a second time
// with ZUNARO_STARTUP_BARE as startup_bench_bare, the floor, which links Qt
// Widgets alone, as a bare Qt program does.
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifndef ZUNARO_STARTUP_BARE
#include "host_main.h"
#endif

namespace {

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Peak resident memory of this process so far, in kB.
long PeakRssKb() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kb;
}

// What the child waits for.
enum class Wanted { AnyFrame, LoginScreen, Board, SignIn };
Wanted g_wanted = Wanted::AnyFrame;
bool g_child = false;

bool Within(const QWidget* widget, const char* objectName) {
  for (const QObject* o = widget; o != nullptr; o = o->parent()) {
    if (o->objectName() == QLatin1String(objectName)) return true;
  }
  return false;
}

// A painted card of the open orders' grid.
bool IsBoardCard(const QWidget* widget) {
  auto* view = qobject_cast<const QAbstractItemView*>(widget->parentWidget());
  return view != nullptr && view->inherits("zunaro::OrderGridView") && view->model() != nullptr &&
         view->model()->rowCount() > 0 && widget == view->viewport();
}

// With ZUNARO_STARTUP_SMAPS naming a file, the process's memory map with
// what each mapping holds resident is copied there when the frame comes, to
// see where the memory goes.
void SaveMemoryMap() {
  const char* target = std::getenv("ZUNARO_STARTUP_SMAPS");
  if (target == nullptr || *target == '\0') return;
  FILE* in = std::fopen("/proc/self/smaps", "r");
  FILE* out = std::fopen(target, "w");
  char buffer[8192];
  size_t n = 0;
  while (in != nullptr && out != nullptr && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    std::fwrite(buffer, 1, n, out);
  }
  if (in != nullptr) std::fclose(in);
  if (out != nullptr) std::fclose(out);
}

void Report(long long at) {
  const long rss = PeakRssKb();
  SaveMemoryMap();
  QMetaObject::invokeMethod(
      qApp,
      [at, rss] {
        std::printf("FIRST_PAINT %lld %ld\n", at, rss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
}

// Signs in on the login screen as a user would: types the e-mail and the
// password key by key (the fields take what the user edits, not text set
// from outside), then Enter.
void TypeInto(QLineEdit* field, const QString& text) {
  for (const QChar c : text) {
    QCoreApplication::postEvent(
        field, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(
        field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c)));
  }
}

void TypeCredentials(QWidget* login) {
  const QList<QLineEdit*> fields = login->findChildren<QLineEdit*>();
  if (fields.size() < 2) return;
  TypeInto(fields[0], QStringLiteral("dono@zunaro.test"));
  TypeInto(fields[1], QStringLiteral("Dono123"));
  QCoreApplication::postEvent(fields[1],
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  QCoreApplication::postEvent(fields[1],
                              new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
}

class FirstPaintWatcher : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (done_ || event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isVisible()) return false;
    switch (g_wanted) {
      case Wanted::AnyFrame:
        break;
      case Wanted::LoginScreen:
        if (!Within(widget, "LoginScreen")) return false;
        break;
      case Wanted::Board:
        if (!IsBoardCard(widget)) return false;
        break;
      case Wanted::SignIn:
        if (!typed_ && Within(widget, "LoginScreen")) {
          typed_ = true;
          QWidget* login = widget;
          while (login->objectName() != QLatin1String("LoginScreen")) login = login->parentWidget();
          QMetaObject::invokeMethod(
              qApp, [login] { TypeCredentials(login); }, Qt::QueuedConnection);
        }
        if (!Within(widget, "DashboardScreen")) return false;
        break;
    }
    done_ = true;
    Report(MonotonicNs());
    return false;
  }

 private:
  bool done_{false};
  bool typed_{false};
};

void InstallWatcher() {
  if (g_child) qApp->installEventFilter(new FirstPaintWatcher);
}
Q_COREAPP_STARTUP_FUNCTION(InstallWatcher)

#ifdef ZUNARO_STARTUP_BARE
// The floor: a bare Qt Widgets window of the app's size that paints once.
int RunBareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(1100, 700);
  window.show();
  return QApplication::exec();
}
#endif

}  // namespace

#ifdef ZUNARO_STARTUP_BARE
//   startup_bench_bare
int main(int, char** argv) {
  g_child = true;
  return RunBareWindow(1, argv);
}
#else
//   startup_bench_child first|login|board|signin
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const struct {
    const char* name;
    Wanted wanted;
  } modes[] = {{"first", Wanted::AnyFrame},
               {"login", Wanted::LoginScreen},
               {"board", Wanted::Board},
               {"signin", Wanted::SignIn}};
  g_child = true;
  for (const auto& mode : modes) {
    if (std::strcmp(argv[1], mode.name) == 0) {
      g_wanted = mode.wanted;
      return zunaro::host::RunHost(1, argv);
    }
  }
  return 2;
}
#endif
