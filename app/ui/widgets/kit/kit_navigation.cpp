#include "widgets/kit/kit_navigation.h"

#include "routes/navigation_service.h"

#include <QDialog>
#include <QWidget>

namespace zunaro::kit {

namespace {

// The dialog or secondary window `from` sits in; the main window and pages
// are the navigator's.
QWidget* enclosingWindowRoute(const QWidget* from) {
  if (from == nullptr) return nullptr;
  QWidget* top = from->window();
  if (qobject_cast<QDialog*>(top) != nullptr) return top;
  if (top != nullptr && top->isWindow() && top->parentWidget() != nullptr) return top;
  return nullptr;
}

}  // namespace

QCoro::Task<QVariant> openRoute(QString name, QVariant arguments) {
  NavigationService* navigation = NavigationService::find();
  if (navigation == nullptr) co_return QVariant();
  auto pushed = navigation->push(std::move(name), std::move(arguments));
  co_return co_await pushed;
}

void showRoute(const QString& name, const QVariant& arguments) {
  if (NavigationService* navigation = NavigationService::find()) {
    navigation->navigateTo(name, arguments);
  }
}

void closeRoute(QWidget* from, const QVariant& result) {
  if (QWidget* window = enclosingWindowRoute(from)) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      dialog->reject();
    } else {
      window->close();
    }
    return;
  }
  if (NavigationService* navigation = NavigationService::find()) navigation->pop(result);
}

bool canCloseRoute(const QWidget* from) {
  if (enclosingWindowRoute(from) != nullptr) return true;
  NavigationService* navigation = NavigationService::find();
  return navigation != nullptr && navigation->pages().size() > 1;
}

}  // namespace zunaro::kit
