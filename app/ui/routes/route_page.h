#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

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
  RoutePage(QString name, QVariantMap arguments, QWidget* screen, QWidget* parent = nullptr);
  ~RoutePage() override;

  QString name() const { return name_; }
  QVariantMap arguments() const { return arguments_; }
  QWidget* screen() const { return screen_; }

  void setCompletion(RouteCompletion* completion) { completion_ = completion; }
  void complete(const QVariant& value);

 private:
  QString name_;
  QVariantMap arguments_;
  QPointer<QWidget> screen_;
  QPointer<RouteCompletion> completion_;
};

}  // namespace zunaro
