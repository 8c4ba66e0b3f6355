#include "host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "engine.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "plugins/platform_plugins.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace zunaro::host {
namespace {

// The icon as raw 64 × 64 ARGB32 pixels (app_icon.png scaled down): reading
// a PNG goes through Qt's image reader, whose first use looks through every
// image-format plug-in installed, at a cost the first frame should not pay.
QIcon WindowIcon() {
  constexpr int kSide = 64;
  QFile file(QStringLiteral(":/host/app_icon_64.argb32"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray pixels = file.readAll();
  if (pixels.size() != kSide * kSide * 4) return {};
  const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), kSide, kSide,
                     QImage::Format_ARGB32);
  return QIcon(QPixmap::fromImage(image.copy()));
}

}  // namespace

HostWindow::HostWindow(EngineProject project, QWidget* parent)
    : QWidget(parent), project_(std::move(project)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

HostWindow::~HostWindow() {
  teardown();
}

bool HostWindow::open(const QString& title, QPoint origin, QSize size) {
  teardown();
  setWindowTitle(title);
  setWindowIcon(WindowIcon());
  // Qt places and sizes in logical pixels and scales for the monitor itself.
  setGeometry(QRect(origin, size));
#ifdef Q_OS_WIN
  platform::ApplyTitleBarTheme(reinterpret_cast<void*>(winId()));
#endif

  engine_ =
      std::make_unique<Engine>(project_, QString::fromStdString(platform::ExecutableFolder()));
  if (!engine_->load()) {
    engine_.reset();
    return false;
  }
  RegisterPlatformPlugins(engine_->registrar(), this);
  attachContent(engine_->view());
  if (!engine_->run(this)) {
    engine_.reset();
    return false;
  }
  // Shown in the normal state once the application has built its first
  // frame: the next turn of the event loop.
  QTimer::singleShot(0, this, [this] {
    if (engine_ != nullptr) showNormal();
  });
  return true;
}

void HostWindow::attachContent(QWidget* child) {
  layout()->addWidget(child);
  child->setFocus();
}

void HostWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  teardown();
  if (quitWhenDestroyed_) QCoreApplication::exit(0);
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#ifdef Q_OS_WIN
  if (eventType == "windows_generic_MSG") {
    const auto* msg = static_cast<const MSG*>(message);
    platform::FollowAppThemeChange(msg->hwnd, msg->message, msg->lParam);
  }
#endif
  return QWidget::nativeEvent(eventType, message, result);
}

void HostWindow::teardown() {
  engine_.reset();
}

}  // namespace zunaro::host
