#include <QObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "interface/engine_api.h"
#include "main/app_scope.h"
#include "main/app_startup.h"
#include "main/my_app.h"
#include "utils/error_hooks.h"
#include "utils/fire_and_forget.h"

namespace {

// Ties the application's scope to the engine's view: when the view goes, the
// root app goes first, then the services and holders it used.
class AppHost : public QObject {
 public:
  explicit AppHost(QWidget* view) : QObject(view), scope_(std::make_unique<zunaro::AppScope>()) {}
  ~AppHost() override {
    delete app_.data();
    scope_.reset();
  }

  zunaro::AppScope& scope() { return *scope_; }

  QCoro::Task<void> start(zunaro::StartupOptions options) {
    QPointer<AppHost> self(this);
    auto startup = zunaro::AppStartup::run(*scope_, std::move(options));
    zunaro::MyApp* app = co_await startup;
    if (self) app_ = app;
  }

 private:
  std::unique_ptr<zunaro::AppScope> scope_;
  QPointer<zunaro::MyApp> app_;
};

}  // namespace

// The application's one entry point, called by the host once the main window
// and the plug-ins exist. The command-line arguments are not read.
extern "C" Q_DECL_EXPORT bool zunaro_app_main(const zunaro::EngineStart* start) {
  if (start == nullptr || start->view == nullptr) return false;
  // First, so nothing the start-up's handlers throw can end the program.
  zunaro::ErrorHooks::attachTo(start->dispatchGuard);
  if (start->view->layout() == nullptr) {
    auto* layout = new QVBoxLayout(start->view);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  auto* host = new AppHost(start->view);
  zunaro::StartupOptions options;
  options.view = start->view;
  options.window = start->window;
  options.registrar = start->registrar;
  zunaro::fireAndForget(host->start(std::move(options)));
  return true;
}
