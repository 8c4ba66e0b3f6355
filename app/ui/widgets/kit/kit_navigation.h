#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

class QWidget;

namespace zunaro::kit {

// The kit's way to the root navigator (NavigationService of the current
// scope). Without a navigator every call does nothing and answers nothing.

// Opens a named route on top of the current pages and completes with the
// value it closes with.
[[nodiscard]] QCoro::Task<QVariant> openRoute(QString name, QVariant arguments = {});
// Opens a named route without waiting for it.
void showRoute(const QString& name, const QVariant& arguments = {});

// Puts a named route in place of the navigator's top page, which closes
// with `replacedResult`.
void replaceRoute(const QString& name, const QVariant& arguments = {},
                  const QVariant& replacedResult = {});

// Closes the route `from` stands in: the dialog or secondary window holding
// it, otherwise the navigator's top page, handing `result` to its opener.
void closeRoute(QWidget* from, const QVariant& result = {});
// Whether closeRoute(from) has a route to close.
bool canCloseRoute(const QWidget* from);

}  // namespace zunaro::kit
