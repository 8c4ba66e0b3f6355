#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zunaro {

// The end of a pushed route: the value it was closed with.
class RouteCompletion : public QObject {
  Q_OBJECT

 public:
  bool isDone() const { return value_.has_value(); }
  QVariant value() const { return value_.value_or(QVariant()); }
  // The first completion wins.
  void complete(const QVariant& value);

 Q_SIGNALS:
  void completed();

 private:
  std::optional<QVariant> value_;
};

// A full-screen page on the root navigator: the route's name and arguments
// and its screen. Whatever it is closed with goes to whoever pushed it; a
// page removed or destroyed without a value hands back nothing.
class RoutePage : public QWidget {
  Q_OBJECT

 public:
  // Asked before the back arrow or the back action closes the page: true to
  // leave, false to stay.
  using LeaveGuard = std::function<QCoro::Task<bool>()>;

  RoutePage(QString name, QVariantMap arguments, QWidget* screen, QWidget* parent = nullptr);
  ~RoutePage() override;

  QString name() const { return name_; }
  QVariantMap arguments() const { return arguments_; }
  QWidget* screen() const { return screen_; }

  void setCompletion(RouteCompletion* completion) { completion_ = completion; }
  void complete(const QVariant& value);

  // The page `widget` stands in, or null outside the navigator.
  static RoutePage* enclosing(QWidget* widget);
  void setLeaveGuard(LeaveGuard guard) { leaveGuard_ = std::move(guard); }
  bool hasLeaveGuard() const { return bool(leaveGuard_); }
  // The guard's answer; true without a guard.
  [[nodiscard]] QCoro::Task<bool> mayLeave();

 private:
  LeaveGuard leaveGuard_;
  QString name_;
  QVariantMap arguments_;
  QPointer<QWidget> screen_;
  QPointer<RouteCompletion> completion_;
};

// Sets `guard` on the page `widget` stands in as soon as it stands in one
// (the navigator takes a screen after it is made): looked for each time the
// widget is shown or moved to another parent, until found.
void guardLeaving(QWidget* widget, RoutePage::LeaveGuard guard);

// The guard that asks `ask` of `holder`; once the holder has gone, the page
// may be left.
template <typename Holder>
void guardLeaving(QWidget* widget, Holder* holder, QCoro::Task<bool> (Holder::*ask)()) {
  QPointer<Holder> held(holder);
  guardLeaving(widget, [held, ask]() -> QCoro::Task<bool> {
    if (!held) return []() -> QCoro::Task<bool> { co_return true; }();
    return (held.data()->*ask)();
  });
}

}  // namespace zunaro
