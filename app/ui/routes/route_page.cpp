#include "routes/route_page.h"

#include <QVBoxLayout>

namespace zunaro {

void RouteCompletion::complete(const QVariant& value) {
  if (value_) return;
  value_ = value;
  Q_EMIT completed();
}

RoutePage::RoutePage(QString name, QVariantMap arguments, QWidget* screen, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), arguments_(std::move(arguments)), screen_(screen) {
  setObjectName(QStringLiteral("routePage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (screen) layout->addWidget(screen);
}

RoutePage::~RoutePage() {
  complete(QVariant());
}

void RoutePage::complete(const QVariant& value) {
  if (completion_) completion_->complete(value);
  completion_ = nullptr;
}

RoutePage* RoutePage::enclosing(QWidget* widget) {
  for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    if (auto* page = qobject_cast<RoutePage*>(at)) return page;
  }
  return nullptr;
}

QCoro::Task<bool> RoutePage::mayLeave() {
  if (!leaveGuard_) co_return true;
  QCoro::Task<bool> asked = leaveGuard_();
  co_return co_await std::move(asked);
}

}  // namespace zunaro
