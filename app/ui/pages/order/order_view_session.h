#pragma once

#include <QString>

#include <functional>

#include "provider/order_line_session.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
class NotifierDefault;
class UrlLauncherPlugin;

// What the order view reads of the session: the permission check, the
// company's kitchen display switch, and who tells when either changes.
struct OrderViewSession {
  std::function<bool(const QString& alias)> can{};
  std::function<bool()> useKds{};
  NotifierDefault* notifier{};  // may be null
  // What the line cards read of the session; worked out from `can` and
  // `useKds` when unset.
  std::function<OrderLineSession()> lineSession{};
  Api* api{};  // the accept panel's request
  Feedback* feedback{};
  UrlLauncherPlugin* launcher{};  // the narrow page's store links
  // The signed-in session: the totals' service line, the payment dialogs'
  // company (may be null).
  const AuthProvider* auth{};
  ToolbarDeps toolbar{};  // what the top bar follows

  // Whether the user holds the permission; false without a check.
  bool allows(const QString& alias) const { return can && can(alias); }
  // Whether the company uses the kitchen display; false without a switch.
  bool kds() const { return useKds && useKds(); }
};

}  // namespace zunaro
