#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace zunaro {

// The host's application object catches every exception that escapes a slot
// or an event handler during event dispatch, so one faulty handler never ends
// the program. The application says where such an error goes.
class EventDispatchGuard {
 public:
  // The error and where it escaped (event type and receiver's class).
  using Handler = std::function<void(const std::exception_ptr& error, const QString& where)>;

  virtual ~EventDispatchGuard() = default;
  // Replaces the handler; an empty one sends errors to the console only.
  virtual void setUncaughtHandler(Handler handler) = 0;
};

}  // namespace zunaro
